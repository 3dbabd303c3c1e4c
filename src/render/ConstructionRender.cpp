/*
 * Draws the cobweb construction by running its window in a headless session and working its menu
 * and dialogs. The settings are split between the parameter record and the start values, steps and
 * iterate kept here; the window's thread starts with a copy of the record, and drive then feeds in
 * the rest and waits. Settings must therefore be applied before the window is started. Whether the
 * steps were made is found by computing every orbit again here and comparing it with the window's
 * job.
 */
#include "render/ConstructionRender.h"

#include <chrono>
#include <thread>

#include "calc/common/LogisticMap.h"
#include "calc/construction/ConstructionData.h"
#include "calc/construction/GraphicConstructionWindow.h"
#include "dialogs/FieldText.h"
#include "dialogs/StandardBounds.h"
#include "platform/dos/DosApi.h"
#include "platform/win/DialogApi.h"
#include "plot/PlotPicture.h"
#include "render/HeadlessSession.h"
#include "plot/RecordSettings.h"
#include "resources/dlg.h"

namespace {

// What the start value dialog and the iterate dialog accept; the steps are
// the renderer's own, bounded so that the animation, one step per cycle of
// about 15 ms, ends within minutes.
constexpr FieldBounds kStepBounds = closedRange(0.0L, 10000.0L);
constexpr FieldBounds kIterateBounds = closedRange(1.0L, 99999.0L);

// Polls a condition every millisecond for at most a minute and `extra`.
template <typename Condition>
bool eventually(Condition condition, std::chrono::milliseconds extra = std::chrono::milliseconds(0))
{
    // The condition is tested before the clock, so one that comes true during the last sleep still
    // counts. With the 50 ms a step that drive adds, 10 steps may take 60.5 seconds in all and
    // 10000 steps 560.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60) + extra;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

class ConstructionRender : public RenderAnalysis {
public:
    ConstructionRender() : settings_(graphicConstructionFields()) {}

    const char* name() const override { return "construction"; }

    std::string apply(const std::vector<FieldSetting>& settings) override
    {
        // Fields the record does not own are read on the spot, the others collected for one call
        // to settings_.apply. A refusal in this loop returns before record_ is touched, but steps
        // or start values read earlier in the list keep their new values.
        std::vector<FieldSetting> recordSettings;
        for (const FieldSetting& setting : settings) {
            std::string refusal;
            if (setting.field == "startValues")
                refusal = readStartValues(setting);
            else if (setting.field == "steps")
                refusal = readInteger(setting, kStepBounds, steps_);
            else if (setting.field == "iterateN")
                refusal = readInteger(setting, kIterateBounds, iterateN_);
            else
                recordSettings.push_back(setting);
            if (!refusal.empty())
                return refusal;
        }
        return settings_.apply(recordSettings, record_);
    }

    TID startWindow() override
    {
        // The thread gets its own copy, so it does not depend on record_ or on this object's
        // lifetime. If no thread was started nobody has taken the copy, and it is freed here.
        auto* record = new GraphicConstructionParams(record_);
        TID thread = beginThread(GraphicConstructionWindow::runWindowThread, 128000, record);
        if (thread == 0)
            delete record;
        return thread;
    }

    std::string drive(HeadlessSession& session) override;

    bool writeData(PlotWindow& window, std::FILE* file) override
    {
        // The cast is unchecked: the window must be the one startWindow made. Without a current
        // job nothing is written and the result is false.
        const GraphicConstructionJob* job = static_cast<GraphicConstructionWindow&>(window).currentJob();
        return job && GraphicConstructionTraits::writeData(*job, file);
    }

    std::string fieldHelp() const override
    {
        const auto integer = [](const FieldBounds& bounds) {
            return record_settings::describeField(FieldKind::Integer, bounds, FieldReading::OwnProcedure);
        };
        // Help is built from a default record, not record_, so it shows the same defaults whatever
        // was applied. The 10 and 1 in the texts below are typed by hand and must follow the
        // initial values of steps_ and iterateN_.
        return settings_.help(GraphicConstructionParams{}) +
            "    startValues=  (comma-separated reals, each at least 0 and at most 1, in decimals without "
            "exponent)\n"
            "    steps=10  (" +
            integer(kStepBounds) +
            ": cobweb steps of every start value, about 15 ms each)\n"
            "    iterateN=1  (" +
            integer(kIterateBounds) + ": the iterate of f drawn)\n";
    }

    // The record, then the start values as given, the steps and the iterate.
    std::string caption() const override
    {
        std::string starts;
        for (const std::string& text : startTexts_)
            starts += (starts.empty() ? "" : ",") + text;
        return settings_.caption(record_) + (starts.empty() ? "" : " startValues=" + starts) +
            " steps=" + std::to_string(steps_) + " iterateN=" + std::to_string(iterateN_);
    }

private:
    std::string readStartValues(const FieldSetting& setting)
    {
        // A startValues given twice replaces the earlier list instead of adding to it.
        starts_.clear();
        startTexts_.clear();
        std::size_t begin = 0;
        // For "0.1,0.5" the first comma is at 3, giving "0.1" and begin 4; no further comma is
        // found, so the end, 7, is used, giving "0.5" and begin 8, which stops the loop. The <=
        // matters for a trailing comma: the empty text after it is still passed to readFieldText
        // rather than dropped unseen.
        while (begin <= setting.value.size()) {
            const std::size_t comma = std::min(setting.value.find(',', begin), setting.value.size());
            const std::string text = setting.value.substr(begin, comma - begin);
            long double value = 0.0L;
            if (!readFieldText(text, FieldKind::Real, UNIT_CLOSED, FieldReading::OwnProcedure, value))
                return "startValues=" + setting.value + " is refused: startValues takes " +
                    "comma-separated reals, each at least 0 and at most 1, in decimals without exponent";
            starts_.push_back(value);
            startTexts_.push_back(text);
            begin = comma + 1;
        }
        return {};
    }

    // Reads an integer the way the iterate dialog does.
    static std::string readInteger(const FieldSetting& setting, const FieldBounds& bounds, std::int32_t& value)
    {
        long double read = 0.0L;
        if (!readFieldText(setting.value, FieldKind::Integer, bounds, FieldReading::OwnProcedure, read))
            return setting.field + "=" + setting.value + " is refused: " + setting.field + " takes " +
                record_settings::describeField(FieldKind::Integer, bounds, FieldReading::OwnProcedure);
        // Reached only for an accepted number, so a refused one leaves the old value. The bounds
        // apply passes end at 10000 and 99999, well within std::int32_t.
        value = static_cast<std::int32_t>(read);
        return {};
    }

    // Every orbit stepped `steps_` times: what cobwebStep leaves in it.
    bool allStepped(const GraphicConstructionJob& job) const
    {
        // Values are matched by position, so the job must list the orbits in the order drive typed
        // them.
        const std::vector<StartValue> values = job.startValues.values();
        if (values.size() != starts_.size())
            return false;
        for (std::size_t i = 0; i < values.size(); ++i) {
            long double previous = starts_[i];
            long double current = starts_[i];
            for (std::int32_t step = 0; step < steps_; ++step) {
                previous = current;
                current = logisticStep(job.lambda, current);
            }
            // The comparison is exact, which works only while the window steps with the same
            // logisticStep and lambda in long double. An orbit resting on a fixed point can match
            // after fewer steps, so drive also asks that no key press is left.
            if (values[i].previous != previous || values[i].current != current)
                return false;
        }
        return true;
    }

    RecordSettings<GraphicConstructionParams> settings_;
    GraphicConstructionParams record_{};
    // Entry i of starts_ and of startTexts_ is the same start value: the number serves the check
    // in allStepped, the text is typed into the dialog and shown in the caption.
    std::vector<long double> starts_;
    std::vector<std::string> startTexts_;
    std::int32_t steps_ = 10;
    std::int32_t iterateN_ = 1;
};

// Paused, the window gets its iterate, the key-press delay and its start
// values; the steps after the first wait as key presses; resumed, it steps
// until every press is taken and every orbit has its steps, and Clear >
// Calculation ends the picture.
std::string ConstructionRender::drive(HeadlessSession& session)
{
    auto* window = static_cast<GraphicConstructionWindow*>(session.plotWindow());
    if (!window || !eventually([&] { return window->picture->live == 1; }))
        return "the construction did not start";
    GraphicConstructionJob& job = *window->currentJob();
    if (!session.choosePopupItem(IDM_GC_PAUSE))
        return "the construction could not be paused";
    // An iterate of 1 opens no dialog and relies on the window drawing that one unasked. A dialog
    // still open after OK means the entry was not accepted.
    if (iterateN_ != 1 &&
        !(session.choosePopupItem(IDM_GC_ITERATE) && session.typeIntoDialog(IDC_IT_N, std::to_string(iterateN_)) &&
          session.pressInDialog(DID_OK) && session.activeDialog() == NULLHANDLE))
        return "the iterate was not taken";
    if (!(session.choosePopupItem(IDM_GC_DELAY) && session.pressInDialog(IDC_DL_KEY) && session.pressInDialog(DID_OK)))
        return "the key-press delay was not taken";
    for (const std::string& text : startTexts_) {
        if (!(session.choosePopupItem(IDM_GC_START_VALUE) && session.clickClient(0, 10) &&
              session.typeIntoDialog(IDC_SV_X0, text) && session.pressInDialog(DID_OK) &&
              session.activeDialog() == NULLHANDLE))
            return "the start value " + text + " was not taken";
    }
    // Without start values or steps there is nothing to wait for: the window stays paused and the
    // calculation is ended straight away. The test also keeps the key count below from becoming
    // -1.
    if (!starts_.empty() && steps_ > 0) {
        // Sent while still paused, so the presses are waiting when the animation resumes: 10 steps
        // need 9 presses, 1 step none.
        if (!session.keys('a', steps_ - 1))
            return "the construction did not take its steps";
        if (!session.choosePopupItem(IDM_GC_PAUSE))
            return "the construction could not be resumed";
        // A step takes one animation cycle; 50 ms leaves room for a busy machine.
        if (!eventually([&] { return job.keyPresses == 0 && allStepped(job); }, std::chrono::milliseconds(50) * steps_))
            return "the construction did not make its steps";
    }
    if (!session.choosePopupItem(IDM_GC_CLEAR_CALCULATION))
        return "the construction could not be ended";
    return {};
}

} // namespace

std::unique_ptr<RenderAnalysis> makeConstructionRender()
{
    return std::make_unique<ConstructionRender>();
}

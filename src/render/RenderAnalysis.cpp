#include "render/RenderAnalysis.h"

#include <algorithm>
#include <functional>
#include <type_traits>
#include <string>
#include <utility>
#include <vector>

#include "calc/autocorrelation/AutocorrelationWindow.h"
#include "calc/bifurcation/LogisticMapWindow.h"
#include "calc/density/InvariantDensityWindow.h"
#include "calc/liapunov/LiapunovWindow.h"
#include "calc/mandelbrot/MandelbrotWindow.h"
#include "calc/spectrum/PowerSpectrumWindow.h"
#include "platform/dos/DosApi.h"
#include "render/ConstructionRender.h"
#include "plot/RecordSettings.h"

namespace {

constexpr ULONG kWindowStack = 128000;

// An analysis over a window class, its record and its job: the record's
// table fills the record, the window's thread routine takes a copy, and the
// data comes from the job the window confirmed.
template <typename Window, typename Record, typename Job>
class AnalysisOf : public RenderAnalysis {
public:
    AnalysisOf(const char* name, const FieldTable<Record>& table, ULONG stackSize)
        : name_(name), settings_(table), stackSize_(stackSize)
    {
    }

    const char* name() const override { return name_; }

    std::string apply(const std::vector<FieldSetting>& settings) override { return settings_.apply(settings, record_); }

    TID startWindow() override
    {
        auto* record = new Record(record_);
        TID thread = beginThread(Window::runWindowThread, stackSize_, record);
        if (thread == 0)
            delete record;
        return thread;
    }

    bool writeData(PlotWindow& window, std::FILE* file) override
    {
        const Job* job = static_cast<Window&>(window).currentJob();
        return job && Window::writeJobData(*job, file);
    }

    std::string fieldHelp() const override { return settings_.help(Record{}); }

    std::string caption() const override { return settings_.caption(record_); }

    std::optional<long double> fieldValue(const std::string& field) const override
    {
        return settings_.value(field, record_);
    }

protected:
    Record record_{};

private:
    const char* name_;
    RecordSettings<Record> settings_;
    ULONG stackSize_;
};

// A choice an analysis takes beside its record's table, FIELD=NAME: the
// enum member of the record whose values count NAMES from 0, the first
// name its default; NOTE ends the choice's line of the field help.
template <typename Record, typename Choice>
struct NamedChoice {
    const char* field;
    std::vector<const char*> names;
    const char* note;
    Choice Record::*member;
};

// An analysis whose record also takes one named choice: a refused name is
// said as the table's fields are, the caption names a choice other than
// the default.
template <typename Window, typename Record, typename Job, typename Choice>
class AnalysisWithChoice : public AnalysisOf<Window, Record, Job> {
public:
    AnalysisWithChoice(const char* name, const FieldTable<Record>& table, NamedChoice<Record, Choice> choice)
        : AnalysisOf<Window, Record, Job>(name, table, kWindowStack), choice_(std::move(choice))
    {
    }

    std::string apply(const std::vector<FieldSetting>& settings) override
    {
        std::vector<FieldSetting> fields;
        for (const FieldSetting& setting : settings) {
            if (setting.field != choice_.field) {
                fields.push_back(setting);
                continue;
            }
            const auto found = std::find(choice_.names.begin(), choice_.names.end(), setting.value);
            if (found == choice_.names.end())
                return std::string(choice_.field) + "=" + setting.value + " is refused: " + choice_.field +
                    " takes one of " + namesList();
            this->record_.*choice_.member = static_cast<Choice>(found - choice_.names.begin());
        }
        return AnalysisOf<Window, Record, Job>::apply(fields);
    }

    std::string fieldHelp() const override
    {
        return AnalysisOf<Window, Record, Job>::fieldHelp() + "    " + choice_.field + "=" + choice_.names.front() +
            "  (one of " + namesList() + "; " + choice_.note + ")\n";
    }

    std::string caption() const override
    {
        const auto index = static_cast<std::size_t>(this->record_.*choice_.member);
        return AnalysisOf<Window, Record, Job>::caption() +
            (index == 0 ? std::string() : std::string(" ") + choice_.field + "=" + choice_.names[index]);
    }

private:
    std::string namesList() const
    {
        std::string list;
        for (const char* name : choice_.names)
            list += (list.empty() ? "" : " ") + std::string(name);
        return list;
    }

    NamedChoice<Record, Choice> choice_;
};

// The bifurcation diagram, which also takes shade=density: the picture's
// grey levels from how often the orbit visited each pel, rendered from the
// record as the popup's "Shade by density" computes it.
std::unique_ptr<RenderAnalysis> makeBifurcationRender()
{
    static_assert(static_cast<int>(BifurcationShade::Density) == 1, "a name for every shade, in its order");
    return std::make_unique<AnalysisWithChoice<LogisticMapWindow, LogisticMapParams, LogisticMapJob, BifurcationShade>>(
        "bifurcation", logisticMapFields(),
        NamedChoice<LogisticMapParams, BifurcationShade>{"shade",
                                                         {"none", "density"},
                                                         "density: grey levels, PNG only",
                                                         &LogisticMapParams::shade});
}

// The Mandelbrot set, which also takes palette=fire|ocean|grey: the smooth
// colouring in that palette, as the popup's "Palette" items compute it.
std::unique_ptr<RenderAnalysis> makeMandelbrotRender()
{
    static_assert(static_cast<int>(SmoothPalette::Grey) == 3, "a name for every palette, in its order");
    return std::make_unique<AnalysisWithChoice<MandelbrotWindow, MandelbrotParams, MandelbrotJob, SmoothPalette>>(
        "mandelbrot", mandelbrotFields(),
        NamedChoice<MandelbrotParams, SmoothPalette>{"palette",
                                                     {"none", "fire", "ocean", "grey"},
                                                     "smooth colour instead of colorMode, PNG only",
                                                     &MandelbrotParams::palette});
}

template <typename Window, typename Record>
std::unique_ptr<RenderAnalysis> analysis(const char* name, const FieldTable<Record>& table, ULONG stackSize)
{
    using Job = std::remove_pointer_t<decltype(std::declval<Window&>().currentJob())>;
    return std::make_unique<AnalysisOf<Window, Record, Job>>(name, table, stackSize);
}

struct NamedAnalysis {
    const char* name;
    std::function<std::unique_ptr<RenderAnalysis>()> make;
};

const std::vector<NamedAnalysis>& catalog()
{
    static const std::vector<NamedAnalysis> analyses{
        {"bifurcation", makeBifurcationRender},
        {"liapunov", [] { return analysis<LiapunovWindow>("liapunov", liapunovFields(), kWindowStack); }},
        {"spectrum",
         [] {
             return analysis<PowerSpectrumWindow>("spectrum", powerSpectrumFields(), PowerSpectrumWindow::WINDOW_STACK);
         }},
        {"density", [] { return analysis<InvariantDensityWindow>("density", invariantDensityFields(), kWindowStack); }},
        {"autocorrelation",
         [] { return analysis<AutocorrelationWindow>("autocorrelation", autocorrelationFields(), kWindowStack); }},
        {"mandelbrot", makeMandelbrotRender},
        {"construction", makeConstructionRender},
    };
    return analyses;
}

} // namespace

std::vector<std::string> renderAnalysisNames()
{
    std::vector<std::string> names;
    for (const NamedAnalysis& entry : catalog())
        names.push_back(entry.name);
    return names;
}

std::unique_ptr<RenderAnalysis> makeRenderAnalysis(const std::string& name)
{
    for (const NamedAnalysis& entry : catalog()) {
        if (name == entry.name)
            return entry.make();
    }
    return nullptr;
}

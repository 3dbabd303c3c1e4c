#include "render/RenderAnalysis.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <type_traits>
#include <utility>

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

// The bifurcation diagram, which also takes shade=density: the picture's
// grey levels from how often the orbit visited each pel, rendered from the
// record as the popup's "Shade by density" computes it.
class BifurcationAnalysis : public AnalysisOf<LogisticMapWindow, LogisticMapParams, LogisticMapJob> {
public:
    BifurcationAnalysis() : AnalysisOf("bifurcation", logisticMapFields(), kWindowStack) {}

    std::string apply(const std::vector<FieldSetting>& settings) override
    {
        std::vector<FieldSetting> fields;
        for (const FieldSetting& setting : settings) {
            if (setting.field != "shade") {
                fields.push_back(setting);
            } else if (setting.value == "density" || setting.value == "none") {
                record_.shade = setting.value == "density" ? BifurcationShade::Density : BifurcationShade::None;
            } else {
                return "shade=" + setting.value + " is refused: shade takes one of none density";
            }
        }
        return AnalysisOf::apply(fields);
    }

    std::string fieldHelp() const override
    {
        return AnalysisOf::fieldHelp() + "    shade=none  (one of none density; density: grey levels, PNG only)\n";
    }

    std::string caption() const override
    {
        return AnalysisOf::caption() + (record_.shade == BifurcationShade::Density ? " shade=density" : "");
    }
};

// The names of the smooth palettes, in the order of SmoothPalette, none
// first for Off.
constexpr const char* kPaletteNames[] = {"none", "fire", "ocean", "grey"};
static_assert(static_cast<int>(SmoothPalette::Grey) == 3, "a name for every palette, in its order");

// The Mandelbrot set, which also takes palette=fire|ocean|grey: the smooth
// colouring in that palette, as the popup's "Palette" items compute it.
class MandelbrotAnalysis : public AnalysisOf<MandelbrotWindow, MandelbrotParams, MandelbrotJob> {
public:
    MandelbrotAnalysis() : AnalysisOf("mandelbrot", mandelbrotFields(), kWindowStack) {}

    std::string apply(const std::vector<FieldSetting>& settings) override
    {
        std::vector<FieldSetting> fields;
        for (const FieldSetting& setting : settings) {
            if (setting.field != "palette") {
                fields.push_back(setting);
                continue;
            }
            const auto* found = std::find(std::begin(kPaletteNames), std::end(kPaletteNames), setting.value);
            if (found == std::end(kPaletteNames))
                return "palette=" + setting.value + " is refused: palette takes one of none fire ocean grey";
            record_.palette = static_cast<SmoothPalette>(found - std::begin(kPaletteNames));
        }
        return AnalysisOf::apply(fields);
    }

    std::string fieldHelp() const override
    {
        return AnalysisOf::fieldHelp() +
            "    palette=none  (one of none fire ocean grey; smooth colour instead of colorMode, PNG only)\n";
    }

    std::string caption() const override
    {
        const auto index = static_cast<std::size_t>(record_.palette);
        return AnalysisOf::caption() +
            (record_.palette == SmoothPalette::Off ? "" : std::string(" palette=") + kPaletteNames[index]);
    }
};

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
        {"bifurcation", [] { return std::make_unique<BifurcationAnalysis>(); }},
        {"liapunov", [] { return analysis<LiapunovWindow>("liapunov", liapunovFields(), kWindowStack); }},
        {"spectrum",
         [] {
             return analysis<PowerSpectrumWindow>("spectrum", powerSpectrumFields(), PowerSpectrumWindow::WINDOW_STACK);
         }},
        {"density", [] { return analysis<InvariantDensityWindow>("density", invariantDensityFields(), kWindowStack); }},
        {"autocorrelation",
         [] { return analysis<AutocorrelationWindow>("autocorrelation", autocorrelationFields(), kWindowStack); }},
        {"mandelbrot", [] { return std::make_unique<MandelbrotAnalysis>(); }},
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

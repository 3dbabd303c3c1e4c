#include "render/RenderAnalysis.h"

#include <functional>

#include "calc/autocorrelation/AutocorrelationData.h"
#include "calc/autocorrelation/AutocorrelationWindow.h"
#include "calc/bifurcation/BifurcationData.h"
#include "calc/bifurcation/LogisticMapWindow.h"
#include "calc/density/DensityData.h"
#include "calc/density/InvariantDensityWindow.h"
#include "calc/liapunov/LiapunovData.h"
#include "calc/liapunov/LiapunovWindow.h"
#include "calc/mandelbrot/MandelbrotData.h"
#include "calc/mandelbrot/MandelbrotWindow.h"
#include "calc/spectrum/PowerSpectrumWindow.h"
#include "calc/spectrum/SpectrumData.h"
#include "platform/dos/DosApi.h"
#include "render/RecordSettings.h"

namespace {

// An analysis over a window class, its record and its job: the record's
// table fills the record, the window's thread routine takes a copy, and the
// data comes from the job the window confirmed.
template <typename Window, typename Record, typename Job>
class AnalysisOf : public RenderAnalysis {
public:
    using DataWriter = bool (*)(const Job& job, std::FILE* file);

    AnalysisOf(const char* name, const FieldTable<Record>& table, ULONG stackSize, DataWriter writer)
        : name_(name), settings_(table), stackSize_(stackSize), writer_(writer)
    {
    }

    const char* name() const override { return name_; }

    std::string apply(const std::vector<FieldSetting>& settings) override
    {
        return settings_.apply(settings, record_);
    }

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
        return job && writer_(*job, file);
    }

    std::string fieldHelp() const override { return settings_.help(Record{}); }

private:
    const char* name_;
    RecordSettings<Record> settings_;
    ULONG stackSize_;
    DataWriter writer_;
    Record record_{};
};

template <typename Window, typename Record, typename Job>
std::unique_ptr<RenderAnalysis> analysis(const char* name, const FieldTable<Record>& table, ULONG stackSize,
                                         bool (*writer)(const Job&, std::FILE*))
{
    return std::make_unique<AnalysisOf<Window, Record, Job>>(name, table, stackSize, writer);
}

constexpr ULONG kWindowStack = 128000;

struct NamedAnalysis {
    const char* name;
    std::function<std::unique_ptr<RenderAnalysis>()> make;
};

const std::vector<NamedAnalysis>& catalog()
{
    static const std::vector<NamedAnalysis> analyses{
        {"bifurcation",
         [] {
             return analysis<LogisticMapWindow>("bifurcation", logisticMapFields(), kWindowStack,
                                                +[](const LogisticMapJob& job, std::FILE* file) {
                                                    return writeBifurcationData(job.input, file);
                                                });
         }},
        {"liapunov",
         [] {
             return analysis<LiapunovWindow>("liapunov", liapunovFields(), kWindowStack,
                                             +[](const LiapunovJob& job, std::FILE* file) {
                                                 return writeLiapunovData(job.input, file);
                                             });
         }},
        {"spectrum",
         [] {
             return analysis<PowerSpectrumWindow>("spectrum", powerSpectrumFields(), PowerSpectrumWindow::WINDOW_STACK,
                                                  +[](const PowerSpectrumJob& job, std::FILE* file) {
                                                      return writeSpectrumData(job.input, file);
                                                  });
         }},
        {"density",
         [] {
             return analysis<InvariantDensityWindow>("density", invariantDensityFields(), kWindowStack,
                                                     +[](const InvariantDensityJob& job, std::FILE* file) {
                                                         return writeDensityData(job.input, file);
                                                     });
         }},
        {"autocorrelation",
         [] {
             return analysis<AutocorrelationWindow>("autocorrelation", autocorrelationFields(), kWindowStack,
                                                    +[](const AutocorrelationJob& job, std::FILE* file) {
                                                        return writeAutocorrelationData(job.input, file);
                                                    });
         }},
        {"mandelbrot",
         [] {
             return analysis<MandelbrotWindow>("mandelbrot", mandelbrotFields(), kWindowStack,
                                               +[](const MandelbrotJob& job, std::FILE* file) {
                                                   return writeMandelbrotData(job.viewport, job.colorMode, file);
                                               });
         }},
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

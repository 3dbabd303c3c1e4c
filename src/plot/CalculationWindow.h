// The shared pattern of every calculation window: the popup menu with
// "~Info", Copy and Write, the job start with its stack size, and the stop
// by polling the finished flag or by waiting for the thread. A window class
// adds its record, its job, its dialog and its calculation routine.
#pragma once

#include <cstdio>
#include <optional>

#include "platform/dos/DosApi.h"
#include "plot/CalculationJob.h"
#include "plot/ExportFile.h"
#include "plot/PlotWindow.h"
#include "platform/win/FrameRulers.h"

// How the window waits for a stopped calculation to end.
enum class StopWait { PollFinished, WaitForThread };

// What a calculation window class is made of.
struct CalculationStyle {
    const char* title;
    ULONG popupMenuId;
    void (*routine)(void* job);
    ULONG stackSize;
    StopWait stopWait;
};

class CalculationWindow : public PlotWindow {
public:
    int startCalculation() override;
    int stopCalculation() override;
    int showPopupMenu(MPARAM pointerPos, MPARAM flags) override;
    int updatePopupMenu() override;
    int handleMessage(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) override;

    CalculationJob* currentJob() { return static_cast<CalculationJob*>(job); }

protected:
    explicit CalculationWindow(const CalculationStyle& style);

    // Runs the parameter dialog on a copy of the window's record; on OK the
    // confirmed job (not started yet), on Cancel null.
    virtual CalculationJob* confirmJob() = 0;
    // "~Info": the running calculation's parameters, read-only.
    virtual void showInfo() = 0;
    // "Export data…": the numbers behind the finished picture as CSV.
    virtual void exportData() = 0;
    // A job of the record last confirmed in this window, without its
    // dialog (not started yet); null before the first.
    virtual CalculationJob* jobOfConfirmedRecord() = 0;

    // Computes the record last confirmed here again in this window: the
    // running calculation stops, its picture goes and the new one is drawn
    // in its place. 0 when no record was confirmed yet.
    int recomputeInPlace();

private:
    // Starts the calculation thread of a confirmed job; 1 also when the
    // thread could not be had (the picture then counts as finished).
    int launch(CalculationJob* confirmed);
    void threadNotStarted(CalculationJob* confirmed);

    CalculationStyle style_;
};

// A calculation window over parameter record `Record` and job `Job`. The
// class's `Traits` give the dialog functions and the copies between record
// and job:
//   static LONG edit(Record&); static LONG show(Record&, const char* caption);
//   static void fillJob(const Record&, Job&); static Record describe(const Job&);
// and the status line's readout of a picture pel in the job's units:
//   static std::string readout(const Job&, std::int32_t x, std::int32_t y);
// and the rulers of a WIDTH × HEIGHT picture in the same units:
//   static FrameRulers rulers(const Job&, LONG width, LONG height);
// and, for "Export data…", the numbers behind the picture as a table, false
// when the file fails:
//   static bool writeData(const Job&, std::FILE*);
template <typename Record, typename Job, typename Traits>
class CalculationWindowOf : public CalculationWindow {
public:
    using CalculationWindow::CalculationWindow;

    Job* currentJob() { return static_cast<Job*>(job); }

    // The record last confirmed in this window; null before the first.
    Record* confirmedRecord() { return confirmed_ ? &*confirmed_ : nullptr; }

    // The running or finished calculation's readout of the pel; empty
    // without a job.
    std::string readout(POINTL pel) override
    {
        const Job* current = currentJob();
        return current ? Traits::readout(*current, pel.x, pel.y) : std::string();
    }

    // The rulers of the running or finished calculation's picture.
    bool rulers(FrameRulers& out) override
    {
        const Job* current = currentJob();
        if (!current || !picture)
            return false;
        out = Traits::rulers(*current, picture->width, picture->height);
        return true;
    }

    // Runs a window of class Window in the calling thread: record is a
    // Record made with new (released when the window ends) or null for the
    // defaults.
    // The numbers behind a confirmed calculation's picture, as its window
    // exports them.
    static bool writeJobData(const Job& job, std::FILE* file) { return Traits::writeData(job, file); }

    template <typename Window>
    static void runWindowThreadOf(void* record)
    {
        runPlotWindowThread<Window, Record>(record);
        delete static_cast<Record*>(record);
    }

protected:
    CalculationJob* confirmJob() override
    {
        Record confirmed = *static_cast<Record*>(params);
        confirmed.dialogOwner = clientWindow;
        if (Traits::edit(confirmed) != 1)
            return nullptr;
        confirmed_ = confirmed;
        return jobOfConfirmedRecord();
    }

    CalculationJob* jobOfConfirmedRecord() override
    {
        if (!confirmed_)
            return nullptr;
        auto* confirmedJob = new Job();
        Traits::fillJob(*confirmed_, *confirmedJob);
        return confirmedJob;
    }

    void showInfo() override
    {
        Job* current = currentJob();
        if (!current)
            return;
        Record shown = Traits::describe(*current);
        shown.dialogOwner = clientWindow;
        Traits::show(shown, "Einstellungen der Parameter");
    }

    // A class whose traits give no table has nothing to export.
    void exportData() override
    {
        if constexpr (requires(const Job& job, std::FILE* file) { Traits::writeData(job, file); }) {
            if (const Job* current = currentJob())
                exportDataFile([current](std::FILE* file) { return Traits::writeData(*current, file); });
        } else {
            DosBeep(60, 100);
        }
    }

private:
    std::optional<Record> confirmed_;
};

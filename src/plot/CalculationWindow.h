// The shared pattern of every calculation window: the popup menu with
// "~Info", Copy and Write, the job start with its stack size, and the stop
// by polling the finished flag or by waiting for the thread. A window class
// adds its record, its job, its dialog and its calculation routine.
#pragma once

#include <cmath>
#include <cstdio>
#include <optional>

#include "platform/dos/DosApi.h"
#include "plot/CalculationJob.h"
#include "plot/ExportFile.h"
#include "plot/PlotPopupMenu.h"
#include "plot/PlotWindow.h"
#include "plot/RecordHistory.h"
#include "plot/ZoomAxes.h"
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
    // Ctrl + wheel: 2x in (forward) or out per notch around the pel under
    // the pointer, in place.
    int onWheel(MPARAM pointerPos, MPARAM turn) override;

    CalculationJob* currentJob() { return static_cast<CalculationJob*>(job); }

    // The history of the records shown, zoom out and new parameters, all
    // recomputing this window; false when there is nothing to do.
    virtual bool moveInHistory(HistoryMove move) = 0;
    virtual bool zoomOut() = 0;
    virtual bool editParameters() = 0;
    // Zooms by 2^NOTCHES keeping the value at picture pel PEL in place.
    virtual bool zoomAroundPel(POINTL pel, int notches) = 0;

protected:
    explicit CalculationWindow(const CalculationStyle& style);

    // Stops the window's calculation and starts CONFIRMED in its place.
    void restartWith(CalculationJob* confirmed);
    enum class ItemState { Enabled, Disabled };
    static ItemState stateOf(bool enabled) { return enabled ? ItemState::Enabled : ItemState::Disabled; }
    // Enables or disables an item of the popup.
    void setItemState(USHORT id, ItemState state);
    // The popup's history, zoom and parameter commands; 1 when handled.
    int recordCommand(USHORT command);
    // Alt+Left and Alt+Right; 1 when the key was one of them.
    int historyKey(MPARAM mp1, MPARAM mp2);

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
    // Starts the calculation thread for a confirmed job.
    void launch(CalculationJob* confirmed);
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
// and, for "Zoom out" and zooming with the wheel, the record's ranges along
// the picture's axes:
//   static ZoomAxes<Record> zoomAxes();
// and, where a record's zoom needs more than its ranges' long doubles, the
// zooms themselves in place of zoomedOut and zoomedToPels over zoomAxes:
//   static Record zoomedOut(const Record&);
//   static Record zoomedToPels(const Record&, long double left, long double bottom, long double right,
//                              long double top, long double width, long double height);
template <typename Record, typename Job, typename Traits>
class CalculationWindowOf : public CalculationWindow {
public:
    using CalculationWindow::CalculationWindow;

    Job* currentJob() { return static_cast<Job*>(job); }

    // The record the window shows, to change in place before
    // recomputeInPlace; null before the first.
    Record* confirmedRecord() { return history_.current(); }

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

    // Recomputes this window for RECORD, a new entry of its history.
    void showRecord(const Record& record)
    {
        history_.add(record);
        restartWith(jobFor(record));
    }

    // The record the window shows; null before the first calculation.
    const Record* shownRecord() const { return history_.current(); }

    bool moveInHistory(HistoryMove move) override
    {
        const Record* record = history_.move(move);
        if (!record)
            return false;
        restartWith(jobFor(*record));
        return true;
    }

    bool zoomOut() override
    {
        if constexpr (hasZoomAxes) {
            if (const Record* shown = history_.current()) {
                if constexpr (requires { Traits::zoomedOut(*shown); })
                    showRecord(Traits::zoomedOut(*shown));
                else
                    showRecord(zoomedOut(*shown, Traits::zoomAxes()));
                return true;
            }
        }
        return false;
    }

    // The box of picture pels [LEFT, RIGHT] x [BOTTOM, TOP] (it may reach
    // outside the picture) recomputed in this window.
    bool zoomToPels(long double left, long double bottom, long double right, long double top)
    {
        if constexpr (hasZoomAxes) {
            const Record* shown = history_.current();
            const Job* current = currentJob();
            if (shown && current && current->pictureWidth > 0 && current->pictureHeight > 0) {
                const long double width = current->pictureWidth.load();
                const long double height = current->pictureHeight.load();
                if constexpr (requires { Traits::zoomedToPels(*shown, left, bottom, right, top, width, height); })
                    showRecord(Traits::zoomedToPels(*shown, left, bottom, right, top, width, height));
                else
                    showRecord(zoomedToPels(*shown, Traits::zoomAxes(), left, bottom, right, top, width, height));
                return true;
            }
        }
        return false;
    }

    bool zoomAroundPel(POINTL pel, int notches) override
    {
        const Job* current = currentJob();
        if (!current || notches == 0)
            return false;
        const long double w = current->pictureWidth.load();
        const long double h = current->pictureHeight.load();
        const long double x = pel.x;
        const long double y = pel.y;
        const long double factor = std::ldexp(1.0L, notches);
        return zoomToPels(x - x / factor, y - y / factor, x + (w - x) / factor, y + (h - y) / factor);
    }

    bool editParameters() override
    {
        const Record* shown = history_.current();
        if (!shown)
            return false;
        Record edited = *shown;
        edited.dialogOwner = clientWindow;
        if (Traits::edit(edited) != 1)
            return false;
        showRecord(edited);
        return true;
    }

    int updatePopupMenu() override
    {
        CalculationWindow::updatePopupMenu();
        updateRecordItems();
        return 1;
    }

protected:
    static constexpr bool hasZoomAxes = requires { Traits::zoomAxes(); };

    // The history, zoom and parameter items as the record history stands.
    void updateRecordItems()
    {
        const bool shown = history_.current() != nullptr;
        setItemState(IDM_POPUP_BACK, stateOf(history_.canMove(HistoryMove::Back)));
        setItemState(IDM_POPUP_FORWARD, stateOf(history_.canMove(HistoryMove::Forward)));
        setItemState(IDM_POPUP_ZOOM_OUT, stateOf(shown && hasZoomAxes));
        setItemState(IDM_POPUP_PARAMETERS, stateOf(shown));
    }

    CalculationJob* confirmJob() override
    {
        Record confirmed = *static_cast<Record*>(params);
        confirmed.dialogOwner = clientWindow;
        if (Traits::edit(confirmed) != 1)
            return nullptr;
        history_.add(confirmed);
        return jobFor(confirmed);
    }

    CalculationJob* jobOfConfirmedRecord() override
    {
        const Record* shown = history_.current();
        return shown ? jobFor(*shown) : nullptr;
    }

    static Job* jobFor(const Record& record)
    {
        auto* confirmedJob = new Job();
        Traits::fillJob(record, *confirmedJob);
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
    RecordHistory<Record> history_;
};

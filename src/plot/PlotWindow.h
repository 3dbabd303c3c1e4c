// The base of every calculation window: a frame and client window inside
// the main window, owned by a thread of its own with its own message queue,
// a picture drawn by a calculation thread, and the virtual operations that
// the client window procedure routes messages into.
#pragma once

#include <cstdint>
#include <string>

#include "platform/win/WinTypes.h"

struct FrameRulers;
#include "plot/PlotBitmap.h"
#include "plot/PlotPicture.h"
#include "plot/PlotView.h"
#include "plot/TrackerSelections.h"

// Frame creation flags of every plot window.
constexpr ULONG PLOT_FRAME_FLAGS = FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER | FCF_MINBUTTON | FCF_MAXBUTTON |
                                   FCF_VERTSCROLL | FCF_HORZSCROLL | FCF_NOBYTEALIGN;

// Class name of the plot client windows.
inline constexpr const char* PLOT_CLIENT_CLASS = "My_First_Window";

class PlotWindow {
public:
    PlotWindow();
    virtual ~PlotWindow();

    PlotWindow(const PlotWindow&) = delete;
    PlotWindow& operator=(const PlotWindow&) = delete;

    // Slot 0: asks the parameters and starts the calculation; 0 on Cancel.
    virtual int startCalculation();
    // Slot 1: stops the calculation and releases its job; 0 when none ran.
    virtual int stopCalculation();
    // Slot 2: both scroll bars to position 1 in the range 1..1, thumb 1 of 1.
    virtual void resetScrollBars();
    // Slot 3: a double click on the client.
    virtual int onDoubleClick(MPARAM pointerPos, MPARAM flags);
    // Slot 4: the context menu request.
    virtual int showPopupMenu(MPARAM pointerPos, MPARAM flags);
    // Slot 5: popup items enabled by the picture's state.
    virtual int updatePopupMenu();
    // Slot 6: messages of the derived class; nonzero when handled.
    virtual int handleMessage(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
    // Slot 7: the window's parameter record.
    virtual void setParameters(void* record);
    // What the status line says of the pointer over picture pel PEL (picture
    // coordinates, origin lower left, scroll position included; inside the
    // picture): the pel's place in the picture's own units, or empty.
    virtual std::string readout(POINTL pel);
    // The rulers of the picture in the readout's units; false for none.
    virtual bool rulers(FrameRulers& out);
    // Hands the frame the rulers of the current job and picture state (when
    // these have changed since the last call, or always: at the end of a
    // calculation, whose last values a ruler may read) and the picture pel
    // the client shows at its origin.
    enum class RulerRefresh { WhenChanged, Always };
    void publishRulers(RulerRefresh refresh = RulerRefresh::WhenChanged);

    // The pointer trackers, from a start point packed as in a mouse message
    // (window coordinates). True when a selection was made; only then is
    // the out-record written.
    bool trackBox(MPARAM start, BoxSelection& out);
    bool trackRange(MPARAM start, RangeSelection& out);
    bool trackColumn(MPARAM start, ColumnSelection& out);

    // Sets the frame's title text.
    void showTitle(const char* text);
    // Sends UM_ATTACH to the frame, shows the title and loads the popup
    // menu: the common part of the derived constructors.
    void attachAndShow(const char* baseTitle, ULONG popupMenuId);
    // Destroys the client window's presentation space, if it has one.
    void releasePresentationSpace();
    // Releases an ended calculation's bitmap and job; the window then holds
    // no job.
    template <typename Job>
    void releaseJob(Job* ended)
    {
        delete ended->plotBitmap;
        delete ended;
        job = nullptr;
        noJob = 1;
    }

    char title[100] = {};
    HMQ messageQueue = NULLHANDLE;
    HWND clientWindow = NULLHANDLE;
    HWND frameWindow = NULLHANDLE;
    QMSG queueMessage{};
    PlotView* view = nullptr;
    PlotPicture* picture = nullptr;
    void* job = nullptr;
    std::int32_t constructionFailed = 1;
    void* params = nullptr;
    std::int32_t noJob = 1;
    HWND popupMenu = NULLHANDLE;

private:
    // What the rulers were last made from.
    const void* rulersJob_ = nullptr;
    std::int32_t rulersFinished_ = -1;
    SIZEL rulersSize_{-1, -1};

    bool createFrame();
    void destroyPopupMenu();
    void destroyFrame();
    void destroyQueue();
};

// Runs a plot window's life in the calling thread: the body that every
// window thread routine repeats. `Params` is the class's parameter record;
// `record` the starter's record or null for the class's defaults.
template <typename Window, typename Params>
void runPlotWindowThread(void* record);

// Shows the error box of a plot window that could not be opened.
void showOpenWindowFailure();
// Runs the message loop of a plot window until the quit message.
void runPlotMessageLoop(PlotWindow& window);

template <typename Window, typename Params>
void runPlotWindowThread(void* record)
{
    Params defaults{};
    Params* params = record ? static_cast<Params*>(record) : &defaults;
    Window* window = new Window();
    window->setParameters(params);
    if (window->constructionFailed == 1) {
        showOpenWindowFailure();
        delete window;
        return;
    }
    runPlotMessageLoop(*window);
    delete window;
}

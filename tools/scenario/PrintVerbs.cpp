/*
 * Writes what the driver, the inspector, the beep recorder and the C library report at the moment
 * to the scenario's output, as indented lines. One handler waits for the application to become
 * idle, picks a printer by the line's single word and flushes afterwards. The printers compare
 * nothing with an expectation, so a part with nothing to show gets a line such as "no beeps"
 * instead of failing the scenario. They keep no state of their own; window lists and handles are
 * fetched afresh on each call.
 */
#include "scenario/PrintVerbs.h"

#include <malloc.h>
#include <unistd.h>

#include <fstream>

#include "platform/dos/BeepRecorder.h"
#include "platform/gpi/GpiApi.h"
#include "scenario/ScenarioContext.h"
#include "scenario/ScenarioText.h"

void PrintVerbs::addTo(VerbTable& table)
{
    // One argument at least and at most, so the runner has checked the count before print reads
    // args[0]; the Started timing makes the runner start the application first if it isn't up yet.
    table.add({"print", "titles|windows|dialog|beeps|clipboard|memory", 1, 1, VerbTiming::Started, print});
}

VerbResult PrintVerbs::print(ScenarioContext& context, const VerbArguments& args)
{
    const std::string& what = args[0];
    // Comes before anything is read, so that the lines show the state after the application has
    // dealt with the preceding verbs, not one halfway through.
    context.driver().waitIdle();
    if (what == "titles")
        printTitles(context);
    else if (what == "windows")
        printWindows(context);
    else if (what == "dialog")
        printDialog(context);
    else if (what == "beeps")
        printBeeps(context);
    else if (what == "clipboard")
        printClipboard(context);
    else if (what == "memory")
        printMemory(context);
    else
        return args.wrongArguments();
    context.out().flush();
    return VerbResult::pass();
}

void PrintVerbs::printTitles(ScenarioContext& context)
{
    HeadlessDriver& driver = context.driver();
    HWND mainFrame = driver.mainFrame();
    if (mainFrame)
        context.out() << "  main " << ScenarioText::quoted(driver.text(mainFrame)) << "\n";
    // The whole list goes to nameOf along with each window, so the names in one printout all come
    // from the same snapshot.
    std::vector<PlotWindowInfo> windows = context.inspector().plotWindows();
    for (const PlotWindowInfo& window : windows)
        context.out() << "  " << AppInspector::nameOf(window, windows) << " "
                      << ScenarioText::quoted(driver.text(window.frame)) << "\n";
}

void PrintVerbs::printWindows(ScenarioContext& context)
{
    AppInspector& inspector = context.inspector();
    std::vector<PlotWindowInfo> windows = inspector.plotWindows();
    if (windows.empty())
        context.out() << "  no plot windows\n";
    for (const PlotWindowInfo& window : windows) {
        // A box or picture the inspector can't give is replaced by a default-constructed one, so
        // the window still gets its line and an empty optional is never read.
        WindowBox frame = inspector.box(window.frame).value_or(WindowBox{});
        WindowBox client = inspector.box(window.client).value_or(WindowBox{});
        PictureInfo picture = inspector.picture(window.frame).value_or(PictureInfo{});
        // Finished is tested before live, so a picture with both flags prints only "finished", and
        // one with neither prints just its size, as in "picture 320 x 200".
        context.out() << "  " << AppInspector::nameOf(window, windows) << " frame "
                      << ScenarioText::numbers({frame.x, frame.y, frame.cx, frame.cy}) << " client "
                      << ScenarioText::numbers({client.cx, client.cy}) << " picture " << picture.width << " x "
                      << picture.height << (picture.finished ? " finished" : picture.live ? " live" : "")
                      << " scrollbars " << (inspector.barShown(window.frame, window.horzScrollBar) ? 1 : 0) << " "
                      << (inspector.barShown(window.frame, window.vertScrollBar) ? 1 : 0) << "\n";
    }
}

// Every open dialog, newest (the active one) first, with its controls; then
// the file dialog and the message boxes.
void PrintVerbs::printDialog(ScenarioContext& context)
{
    HeadlessDriver& driver = context.driver();
    std::vector<HWND> dialogs = driver.openDialogs();
    USHORT focusId = driver.focusId();
    // Only the front dialog is given the real focus id. The others get 0, which printItemDialog
    // takes as no focus, so a control there that happens to have the same id isn't marked.
    for (HWND dialog : dialogs)
        printItemDialog(context, dialog, dialog == dialogs.front() ? focusId : 0);
    HWND fileDialog = driver.fileDialog();
    if (fileDialog)
        context.out() << "  file dialog " << ScenarioText::quoted(driver.text(fileDialog)) << "\n";
    std::vector<HWND> boxes = driver.messageBoxes();
    for (HWND box : boxes)
        context.out() << "  message box " << ScenarioText::quoted(driver.messageBoxText(box)) << " "
                      << ScenarioText::quoted(driver.messageBoxCaption(box)) << "\n";
    if (dialogs.empty() && !fileDialog && boxes.empty())
        context.out() << "  no dialog\n";
}

// One line per control: its id, its text, and its check state, read-only
// state, slider position and focus where they apply.
void PrintVerbs::printItemDialog(ScenarioContext& context, HWND dialog, USHORT focusId)
{
    context.out() << "  dialog " << ScenarioText::quoted(context.driver().text(dialog)) << "\n";
    for (const DialogControlInfo& control : context.inspector().dialogControls(dialog)) {
        context.out() << "    " << control.id << " " << ScenarioText::quoted(control.text);
        if (control.checkable)
            context.out() << " check " << control.checkState;
        if (control.readOnly)
            context.out() << " read-only";
        if (control.slider)
            context.out() << " slider " << control.sliderPosition;
        if (focusId != 0 && control.id == focusId)
            context.out() << " focus";
        context.out() << "\n";
    }
}

void PrintVerbs::printBeeps(ScenarioContext& context)
{
    // Reads the recorder without touching the context's beepsExpected, so printing beeps doesn't
    // change what a later expect-beeps counts.
    std::vector<BeepRecord> beeps = BeepRecorder::instance().beeps();
    if (beeps.empty())
        context.out() << "  no beeps\n";
    for (const BeepRecord& beep : beeps)
        context.out() << "  " << beep.frequency << " Hz " << beep.duration << " ms\n";
}

void PrintVerbs::printClipboard(ScenarioContext& context)
{
    HBITMAP bitmap = context.driver().clipboardBitmap();
    LONG cx = 0, cy = 0, planes = 0, bitCount = 0;
    // The size is asked for only when there is a handle; an empty clipboard and a bitmap whose
    // size can't be had give the same line.
    if (!bitmap || !gpiBitmapSize(bitmap, &cx, &cy, &planes, &bitCount)) {
        context.out() << "  no bitmap\n";
        return;
    }
    context.out() << "  bitmap " << cx << " x " << cy << " planes " << planes << " bits " << bitCount << "\n";
}

// The process's resident size (from /proc/self/statm) and what the heap
// hands out now, both in KiB: a resident size that grows while the heap in
// use stays flat is memory the allocator holds, not the program.
void PrintVerbs::printMemory(ScenarioContext& context)
{
    long long totalPages = 0;
    long long residentPages = 0;
    std::ifstream statm("/proc/self/statm");
    // The resident count is the second field, so the total is read only to get past it. If the
    // file can't be read, the count stays 0 and 0 KiB is printed.
    statm >> totalPages >> residentPages;
    // Multiplies before dividing: 2500 pages of 4096 bytes give 10000 KiB.
    const long long residentKiB = residentPages * sysconf(_SC_PAGESIZE) / 1024;
    const struct mallinfo2 heap = mallinfo2();
    // Large blocks that malloc maps separately are counted in hblkhd, not in uordblks, so both are
    // needed for the total.
    context.out() << "  resident " << residentKiB << " KiB heap in use " << (heap.uordblks + heap.hblkhd) / 1024
                  << " KiB\n";
}

#include "scenario/PrintVerbs.h"

#include "platform/dos/BeepRecorder.h"
#include "scenario/ScenarioContext.h"
#include "scenario/ScenarioText.h"

void PrintVerbs::addTo(VerbTable& table)
{
    table.add({"print", "titles|windows|dialog|beeps|clipboard", 1, 1, VerbTiming::Started, print});
}

VerbResult PrintVerbs::print(ScenarioContext& context, const VerbArguments& args)
{
    const std::string& what = args[0];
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
        return VerbResult::fail("print clipboard is not yet available");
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
        WindowBox frame = inspector.box(window.frame).value_or(WindowBox{});
        WindowBox client = inspector.box(window.client).value_or(WindowBox{});
        PictureInfo picture = inspector.picture(window.frame).value_or(PictureInfo{});
        context.out() << "  " << AppInspector::nameOf(window, windows) << " frame "
                      << ScenarioText::numbers({frame.x, frame.y, frame.cx, frame.cy}) << " client "
                      << ScenarioText::numbers({client.cx, client.cy}) << " picture " << picture.width << " x "
                      << picture.height << (picture.finished ? " finished" : picture.live ? " live" : "")
                      << " scrollbars " << (inspector.barShown(window.frame, window.horzScrollBar) ? 1 : 0) << " "
                      << (inspector.barShown(window.frame, window.vertScrollBar) ? 1 : 0) << "\n";
    }
}

void PrintVerbs::printDialog(ScenarioContext& context)
{
    HeadlessDriver& driver = context.driver();
    std::vector<HWND> boxes = driver.messageBoxes();
    if (boxes.empty())
        context.out() << "  no dialog\n";
    for (HWND box : boxes)
        context.out() << "  message box " << ScenarioText::quoted(driver.messageBoxText(box)) << " "
                      << ScenarioText::quoted(driver.messageBoxCaption(box)) << "\n";
}

void PrintVerbs::printBeeps(ScenarioContext& context)
{
    std::vector<BeepRecord> beeps = BeepRecorder::instance().beeps();
    if (beeps.empty())
        context.out() << "  no beeps\n";
    for (const BeepRecord& beep : beeps)
        context.out() << "  " << beep.frequency << " Hz " << beep.duration << " ms\n";
}

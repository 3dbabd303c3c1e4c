/*
 * Builds the table by which an open line's class name reaches the thread function that runs that
 * window. Each entry joins a name to a RecordStarter, which ties the function to its parameter
 * record type. The table is built afresh on each call and returned by value.
 */
#include "tools/ScenarioTestClasses.h"

#include "scenario/RecordStarter.h"
#include "support/TestPatternWindow.h"
#include "tools/DialogProbeWindow.h"
#include "tools/InputProbeWindow.h"

ScenarioWindowClasses ScenarioTestClasses::make()
{
    ScenarioWindowClasses classes;
    // DeletedByThread leaves the record to the window thread, so a function registered this way
    // has to delete it.
    RecordStarter<TestPatternParams> pattern(TestPatternWindow::runWindowThread, 128000,
                                             RecordLifetime::DeletedByThread);
    // These strings are the keys scenario lines write, as in "open TestPattern stepDelayMs=5";
    // renaming one breaks such lines.
    pattern.field("width", &TestPatternParams::width)
        .field("height", &TestPatternParams::height)
        .field("steps", &TestPatternParams::steps)
        .field("stepDelayMs", &TestPatternParams::stepDelayMs)
        .field("runUntilStopped", &TestPatternParams::runUntilStopped)
        .field("cancel", &TestPatternParams::cancel)
        .field("colour", &TestPatternParams::colour)
        .field("endDelayMs", &TestPatternParams::endDelayMs);
    classes.add("TestPattern", pattern);
    classes.add("InputProbe", RecordStarter<InputProbeParams>(InputProbeWindow::runWindowThread, 128000,
                                                              RecordLifetime::DeletedByThread));
    // Shares InputProbe's record type; only the thread function differs.
    classes.add("LingeringProbe", RecordStarter<InputProbeParams>(InputProbeWindow::runLingeringThread, 128000,
                                                                  RecordLifetime::DeletedByThread));
    classes.add("DialogProbe", RecordStarter<DialogProbeParams>(DialogProbeWindow::runWindowThread, 128000,
                                                                RecordLifetime::DeletedByThread));
    return classes;
}

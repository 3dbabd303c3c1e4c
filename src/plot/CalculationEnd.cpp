/*
 * Ends a calculation; the client handle arrives by value, so the last post reads nothing from the
 * job after its flag is set.
 */
#include "plot/CalculationEnd.h"

#include "platform/win/WinApi.h"
#include "plot/PlotPicture.h"
#include "plot/UserMessages.h"

void endCalculation(PlotPicture& picture, std::atomic<std::int32_t>& jobFinished, HWND client, CalculationEnd end)
{
    if (end == CalculationEnd::Completed)
        waitForPostsHandled();
    picture.finished = 1;
    jobFinished = 1;
    if (end == CalculationEnd::Completed)
        WinPostMsg(client, UM_CALCDONE, nullptr, nullptr);
}

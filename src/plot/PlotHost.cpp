/*
 * Builds the host on the first call and returns that same object afterwards.
 */
#include "plot/PlotHost.h"

PlotHost& plotHost()
{
    static PlotHost host;
    return host;
}

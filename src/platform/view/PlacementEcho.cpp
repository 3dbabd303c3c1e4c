/*
 * Compares the time since the last placement, or since construction, with ECHO_MS.
 */
#include "platform/view/PlacementEcho.h"

PlacementEcho::PlacementEcho()
{
    sincePlaced_.start();
}

void PlacementEcho::placed()
{
    sincePlaced_.restart();
}

bool PlacementEcho::pending() const
{
    return sincePlaced_.elapsed() <= ECHO_MS;
}

// Where the plot windows go inside the main client: a new window opens one
// step (a title bar and a border) to the right of and below the one before
// it, starting at (100, 100) and starting again at the top of the client
// when it would leave it, moved left and down as far as it takes to keep
// its title bar in the client; Tile shares the client out among the
// windows that are not minimised, above the row of minimised ones; Cascade
// stacks them one step apart from the top left corner, the newest on top.
#pragma once

#include <vector>

#include "platform/win/WinTypes.h"

class WindowArrangement {
public:
    // The lower-left corner for a new frame of CX x CY in the main client:
    // the first place of the cascade that no other frame there holds.
    static POINTL newFramePosition(HWND frame, LONG cx, LONG cy);
    static void tile(HWND mainClient);
    static void cascade(HWND mainClient);

    // The place after P in the cascade of new windows, in a client of
    // AREA pels.
    static POINTL nextCascadePlace(POINTL p, LONG cx, LONG cy, SIZEL area);
    // P moved left and down where a frame of CX x CY there would reach
    // past the client's right or top edge: never left of the client, its
    // top at the client's top when it is taller than the client.
    static POINTL keptInClient(POINTL p, LONG cx, LONG cy, SIZEL area);

private:
    // The open plot frames to arrange, oldest first; minimised ones apart.
    static std::vector<HWND> arrangedFrames(HWND mainClient);
    // The height of the band at the client's bottom that minimised frames use.
    static LONG minimisedBand(HWND mainClient);
    static LONG cascadeStep();
    // Places a frame in a cell of the tiling, by the cell's top left corner.
    static void placeInCell(HWND frame, LONG x, LONG top, SIZEL cell);
};

#include "shell/WindowArrangement.h"

#include <algorithm>
#include <cmath>

#include "platform/win/FrameRulers.h"
#include "platform/win/WinApi.h"
#include "shell/PlotWindowList.h"

namespace {

constexpr POINTL FIRST_PLACE{100, 100};
// Places of the cascade tried before a new frame takes the first one.
constexpr int CASCADE_PLACES = 64;

SIZEL clientSize(HWND client)
{
    RECTL rect{};
    WinQueryWindowRect(client, &rect);
    return SIZEL{rect.xRight, rect.yTop};
}

std::vector<HWND> childFrames(HWND mainClient)
{
    std::vector<HWND> frames;
    HENUM henum = WinBeginEnumWindows(mainClient);
    while (HWND child = WinGetNextWindow(henum))
        frames.push_back(child);
    WinEndEnumWindows(henum);
    return frames;
}

bool holds(HWND frame, POINTL place)
{
    SWP swp{};
    return WinQueryWindowPos(frame, &swp) && !(swp.fl & SWP_MINIMIZE) && (swp.fl & SWP_SHOW) && swp.x == place.x &&
        swp.y == place.y;
}

} // namespace

LONG WindowArrangement::cascadeStep()
{
    return WinQuerySysValue(HWND_DESKTOP, SV_CYTITLEBAR) + WinQuerySysValue(HWND_DESKTOP, SV_CYSIZEBORDER);
}

POINTL WindowArrangement::nextCascadePlace(POINTL p, LONG cx, LONG cy, SIZEL area)
{
    const LONG step = cascadeStep();
    POINTL next{p.x + step, p.y - step};
    if (next.y >= 0 && next.x + cx <= area.cx)
        return next;
    // From the top again, still one step further right; from the left
    // edge once that would leave the client too.
    LONG x = next.x + cx <= area.cx ? next.x : 0;
    return POINTL{x, std::max<LONG>(area.cy - cy, 0)};
}

POINTL WindowArrangement::keptInClient(POINTL p, LONG cx, LONG cy, SIZEL area)
{
    return POINTL{std::max<LONG>(std::min<LONG>(p.x, area.cx - cx), 0), std::min<LONG>(p.y, area.cy - cy)};
}

POINTL WindowArrangement::newFramePosition(HWND frame, LONG cx, LONG cy)
{
    HWND mainClient = WinQueryWindow(frame, QW_PARENT);
    SIZEL area = clientSize(mainClient);
    std::vector<HWND> others = childFrames(mainClient);
    others.erase(std::remove(others.begin(), others.end(), frame), others.end());
    POINTL place = FIRST_PLACE;
    for (int i = 0; i < CASCADE_PLACES; ++i) {
        POINTL kept = keptInClient(place, cx, cy, area);
        if (std::none_of(others.begin(), others.end(), [&](HWND other) { return holds(other, kept); }))
            return kept;
        place = nextCascadePlace(place, cx, cy, area);
    }
    return keptInClient(FIRST_PLACE, cx, cy, area);
}

std::vector<HWND> WindowArrangement::arrangedFrames(HWND mainClient)
{
    std::vector<HWND> children = childFrames(mainClient);
    std::vector<HWND> frames;
    for (const PlotWindowEntry& entry : PlotWindowList::entries()) {
        SWP swp{};
        bool child = std::find(children.begin(), children.end(), entry.frame) != children.end();
        if (child && WinQueryWindowPos(entry.frame, &swp) && (swp.fl & SWP_SHOW) && !(swp.fl & SWP_MINIMIZE))
            frames.push_back(entry.frame);
    }
    return frames;
}

LONG WindowArrangement::minimisedBand(HWND mainClient)
{
    LONG band = 0;
    for (HWND frame : childFrames(mainClient)) {
        SWP swp{};
        if (WinQueryWindowPos(frame, &swp) && (swp.fl & SWP_MINIMIZE))
            band = std::max(band, swp.y + swp.cy);
    }
    return band;
}

// A grid of as many columns as the square root of the count, rounded up,
// filled row by row from the top left, oldest window first.
void WindowArrangement::tile(HWND mainClient)
{
    std::vector<HWND> frames = arrangedFrames(mainClient);
    if (frames.empty())
        return;
    SIZEL area = clientSize(mainClient);
    LONG band = minimisedBand(mainClient);
    LONG count = static_cast<LONG>(frames.size());
    LONG columns = static_cast<LONG>(std::ceil(std::sqrt(static_cast<double>(count))));
    LONG rows = (count + columns - 1) / columns;
    LONG cellCx = area.cx / columns;
    LONG cellCy = std::max<LONG>(area.cy - band, 0) / rows;
    for (LONG i = 0; i < count; ++i) {
        LONG row = i / columns;
        LONG column = i % columns;
        placeInCell(frames[static_cast<std::size_t>(i)], column * cellCx, band + (rows - row) * cellCy,
                    SIZEL{cellCx, cellCy});
    }
}

// A plot window may make itself smaller than its cell (never larger than
// its picture); it keeps the cell's top left corner all the same. The
// rulers' room beside it (right of the cell's left edge, above its bottom)
// stays inside the cell.
void WindowArrangement::placeInCell(HWND frame, LONG x, LONG top, SIZEL cell)
{
    const SIZEL room = WinQueryRulerRoom(frame);
    cell = SIZEL{std::max<LONG>(cell.cx - room.cx, 0), std::max<LONG>(cell.cy - room.cy, 0)};
    WinSetWindowPos(frame, NULLHANDLE, x, top - cell.cy, cell.cx, cell.cy, SWP_MOVE | SWP_SIZE | SWP_RESTORE);
    SWP swp{};
    if (WinQueryWindowPos(frame, &swp) && swp.cy != cell.cy)
        WinSetWindowPos(frame, NULLHANDLE, x, top - swp.cy, 0, 0, SWP_MOVE);
}

// Each window keeps its size; one step right and down from the one before,
// from the top left corner, starting there again when a window would leave
// the client (with the rulers' room beside it). A window taller than the
// client has its top at the client's and reaches below it. The newest ends
// on top and active.
void WindowArrangement::cascade(HWND mainClient)
{
    std::vector<HWND> frames = arrangedFrames(mainClient);
    SIZEL area = clientSize(mainClient);
    const LONG step = cascadeStep();
    LONG offset = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SWP swp{};
        WinQueryWindowPos(frames[i], &swp);
        if (swp.fl & SWP_MAXIMIZE) {
            WinSetWindowPos(frames[i], NULLHANDLE, 0, 0, 0, 0, SWP_RESTORE);
            WinQueryWindowPos(frames[i], &swp);
        }
        const SIZEL room = WinQueryRulerRoom(frames[i]);
        if (offset > 0 && (offset + swp.cx + room.cx > area.cx || area.cy - offset - swp.cy - room.cy < 0))
            offset = 0;
        ULONG flags = SWP_MOVE | SWP_ZORDER | (i + 1 == frames.size() ? SWP_ACTIVATE : 0);
        WinSetWindowPos(frames[i], HWND_TOP, offset, area.cy - offset - swp.cy, 0, 0, flags);
        offset += step;
    }
}

#include "calc/construction/ConstructionAnimation.h"

#include <optional>

#include "platform/dos/DosApi.h"
#include "platform/gpi/GpiApi.h"
#include "platform/win/WinApi.h"
#include "plot/PlotPicture.h"
#include "plot/UserMessages.h"

namespace {

constexpr ULONG AFTER_CYCLE_MS = 15;
constexpr ULONG IDLE_MS = 250;
constexpr ULONG PAUSE_POLL_MS = 300;
constexpr ULONG KEY_POLL_MS = 100;

} // namespace

void ConstructionAnimation::run()
{
    const std::optional<HPS> bitmapPS =
        thread_.beginPicture(job_.pictureWidth, job_.pictureHeight, PictureColours::Most);
    if (!bitmapPS)
        return;
    PlotPicture& picture = *job_.picture;
    picture.live = 1;
    WinPostMsg(job_.clientWindow, UM_FITWINDOW, nullptr, nullptr);
    DosSleep(1);
    ConstructionSurfaces surfaces(*bitmapPS, **picture.viewLink);
    std::int32_t n = redraw(surfaces);
    // n is the iterate the curve on show was drawn for; cycle compares the job's value with it.
    while (!thread_.stopRequested()) {
        if (cycle(surfaces, n) == CycleEnd::Redraw)
            n = redraw(surfaces);
    }
    thread_.end(CalculationEnd::Completed);
}

std::int32_t ConstructionAnimation::redraw(ConstructionSurfaces& surfaces)
{
    // Read once, so that a change made during the drawing still differs from the returned n and
    // causes another redraw.
    const std::int32_t n = job_.iterateN;
    const std::int32_t width = job_.picture->width;
    const std::int32_t height = job_.picture->height;
    surfaces.erase();
    surfaces.setColour(CLR_BLACK);
    iterateCurvePoints(job_.lambda, width, height, n, curve_);
    for (PixelPoint p : curve_)
        surfaces.point(p);
    surfaces.segment(diagonalSegment(width, height));
    surfaces.setWindowLineAttributes();
    // Stays set after the return: the cobweb segments of the following cycles are drawn in it.
    surfaces.setColour(CLR_RED);
    return n;
}

ConstructionAnimation::CycleEnd ConstructionAnimation::cycle(ConstructionSurfaces& surfaces, std::int32_t n)
{
    if (job_.redrawRequested == 1) {
        job_.redrawRequested = 0;
        return CycleEnd::Redraw;
    }
    if (job_.iterateN != n)
        return CycleEnd::Redraw;
    if (job_.paused == 1) {
        // A redraw or a new iterate asked for while paused is drawn before
        // the next step, which would otherwise be drawn and erased.
        waitWhilePaused();
        return CycleEnd::Next;
    }
    advance(surfaces);
    DosSleep(AFTER_CYCLE_MS);
    return CycleEnd::Next;
}

void ConstructionAnimation::advance(ConstructionSurfaces& surfaces)
{
    if (job_.startValues.empty()) {
        DosSleep(IDLE_MS);
        return;
    }
    stepAll(surfaces);
    delay();
}

// Polls until the animation is resumed or asked to stop.
void ConstructionAnimation::waitWhilePaused()
{
    do
        DosSleep(PAUSE_POLL_MS);
    while (job_.paused == 1 && !thread_.stopRequested());
}

// The list stays locked while its values are stepped and drawn.
void ConstructionAnimation::stepAll(ConstructionSurfaces& surfaces)
{
    const std::int32_t width = job_.picture->width;
    const std::int32_t height = job_.picture->height;
    job_.startValues.stepAll([&](StartValue& value) {
        const CobwebSegments step = cobwebStep(job_.lambda, width, height, value);
        surfaces.segment(step.horizontal);
        surfaces.segment(step.vertical);
    });
}

void ConstructionAnimation::delay()
{
    // Any other mode adds no wait here, leaving just the short sleep after each cycle.
    const std::int32_t mode = job_.delayMode;
    if (mode == DELAY_TIME)
        DosSleep(static_cast<ULONG>(job_.delayMs.load()));
    else if (mode == DELAY_KEY_PRESS)
        waitForKey();
}

// Only a pending press ends the wait by taking it; no start values left,
// the stop request or a switch to the time delay end it without one.
void ConstructionAnimation::waitForKey()
{
    for (;;) {
        if (job_.startValues.empty() || thread_.stopRequested())
            return;
        if (job_.keyPresses > 0) {
            // One press pays for one step of all the values, so three pending presses let three
            // cycles through without waiting.
            job_.keyPresses.fetch_sub(1);
            return;
        }
        DosSleep(KEY_POLL_MS);
        if (!job_.startValues.empty() && job_.delayMode != DELAY_KEY_PRESS)
            return;
    }
}

#include "platform/win/SliderWindow.h"

#include <algorithm>

#include "platform/win/ControlTypes.h"
#include "platform/win/ControlWindow.h"
#include "platform/win/Desktop.h"
#include "platform/win/WinApi.h"

void SliderWindow::create(HWND slider, const void* controlData)
{
    const auto* data = static_cast<const SLDCDATA*>(controlData);
    SHORT increments = data ? static_cast<SHORT>(std::max<USHORT>(data->usScale1Increments, 1)) : 1;
    ControlWindow::update(slider, [&](Window& w) { w.control.sliderIncrements = increments; });
}

// Only the arm position counted in increments is kept by the model.
bool SliderWindow::armInIncrements(MPARAM mp1)
{
    return SHORT1FROMMP(mp1) == SMA_SLIDERARMPOSITION && SHORT2FROMMP(mp1) == SMA_INCREMENTVALUE;
}

// Puts the arm on the position, held to the scale; returns where it went.
SHORT SliderWindow::place(HWND slider, LONG position)
{
    SHORT placed = 0;
    ControlWindow::update(slider, [&](Window& w) {
        placed = static_cast<SHORT>(std::clamp<LONG>(position, 0, w.control.sliderIncrements - 1));
        w.control.sliderPosition = placed;
    });
    return placed;
}

// The user drags the arm: the slider takes the focus, the arm follows, the
// owner hears the tracking and then the change.
void SliderWindow::userMove(HWND slider, LONG position)
{
    ControlWindow::takeFocus(slider);
    SHORT placed = place(slider, position);
    ControlWindow::notifyOwner(slider, SLN_SLIDERTRACK, MPFROMLONG(placed));
    ControlWindow::notifyOwner(slider, SLN_CHANGE, MPFROMLONG(placed));
}

MRESULT SliderWindow::proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_CREATE:
        create(hwnd, mp1);
        return nullptr;
    case SLM_SETSLIDERINFO:
        if (!armInIncrements(mp1))
            return MRFROMLONG(FALSE);
        place(hwnd, static_cast<LONG>(LONGFROMMP(mp2)));
        return MRFROMLONG(TRUE);
    case SLM_QUERYSLIDERINFO:
        if (!armInIncrements(mp1))
            return nullptr;
        return MRFROMLONG(ControlWindow::state(hwnd).sliderPosition);
    case WMP_SLIDERMOVE:
        userMove(hwnd, static_cast<SHORT>(SHORT1FROMMP(mp1)));
        return nullptr;
    case WMP_FOCUSCONTROL:
        ControlWindow::takeFocus(hwnd);
        return nullptr;
    case WM_CHAR:
        return ControlWindow::passKey(hwnd, mp1, mp2);
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

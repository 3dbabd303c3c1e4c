// Sliders: an arm on a primary scale of a given number of positions (from
// the SLDCDATA creation data). The program moves the arm silently with
// SLM_SETSLIDERINFO; when the user drags it the owner gets SLN_SLIDERTRACK
// and then SLN_CHANGE, each with the new position in mp2.
#pragma once

#include "platform/win/WinTypes.h"

class SliderWindow {
public:
    static MRESULT proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

private:
    static void create(HWND slider, const void* controlData);
    static bool armInIncrements(MPARAM mp1);
    static SHORT place(HWND slider, LONG position);
    static void userMove(HWND slider, LONG position);
};

// Dialog 3 "Verzögerung": how the running construction waits between
// cycles, a time in milliseconds (radio button, slider of 250 positions
// of 10 ms, entry field) or a key press. Every change reaches the
// animation at once through the caller's setter; a key that nothing in the
// dialog uses is passed on to the construction window.
#pragma once

#include <cstdint>
#include <functional>

#include "calc/construction/GraphicConstructionJob.h"
#include "platform/win/WinTypes.h"

// Takes every change of the delay settings (mode, milliseconds) while the
// dialog is open. The dialog holds no job: the window may close, and free
// its job, inside the dialog's message loop.
using DelaySetter = std::function<void(std::int32_t delayMode, std::int32_t delayMs)>;

// Runs dialog 3 over the animation's delay, starting from DELAYMODE and
// DELAYMS, owned by the construction's client window. OK and Cancel both
// keep what was passed to the setter; the caller restores the settings on
// Cancel. 1 for OK, 2 for Cancel, -1 when the dialog could not be loaded.
LONG editDelay(const DelaySetter& setDelay, std::int32_t delayMode, std::int32_t delayMs, HWND owner);

class DelayDialog {
public:
    // One open dialog's own state.
    struct State {
        const DelaySetter* setDelay = nullptr;
        std::int32_t delayMode = DELAY_TIME;
        std::int32_t delayMs = 0;
        HWND owner = NULLHANDLE;
        char text[255] = {};
    };

    static MRESULT proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

private:
    static void initialise(HWND hwnd, State& state);
    static void control(HWND hwnd, State& state, USHORT id, USHORT code, MPARAM mp2);
    static void chooseMode(HWND hwnd, State& state, std::int32_t mode);
    static void sliderMoved(HWND hwnd, State& state, USHORT code, MPARAM mp2);
    static void millisecondsLeft(HWND hwnd, State& state);
    static MRESULT key(HWND hwnd, State& state, ULONG msg, MPARAM mp1, MPARAM mp2);
    static void showMode(HWND hwnd, const State& state);
    static void showMilliseconds(HWND hwnd, const State& state);
    static void placeArm(HWND hwnd, const State& state);
};

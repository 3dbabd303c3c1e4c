// The message loop of a modal window (message box, file dialog, dialog),
// run in the calling thread on its own queue.
#pragma once

#include <functional>

enum class ModalEnd { Ended, Quit };

class ModalLoop {
public:
    // Gets and dispatches the thread's messages until `ended` is true. A
    // WM_QUIT ends the loop too and goes back on the queue, so the loop
    // outside ends as well; the result says which happened.
    static ModalEnd run(const std::function<bool()>& ended);
};

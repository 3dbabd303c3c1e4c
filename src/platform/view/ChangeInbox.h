// Where the model's change notifications wait for the GUI thread. The
// model calls in with its desktop lock held, from any thread, and drawing
// threads call in for every pel, so recording only takes a spin lock held
// for a few instructions and never waits for the GUI thread. Changes of a
// window's pels are merged into one bounding rectangle per window until
// the GUI thread takes them; a thread whose pels lie inside the rectangle
// it recorded last, still waiting to be taken, records nothing at all.
#pragma once

#include <atomic>
#include <utility>
#include <vector>

#include "platform/base/BaseTypes.h"

class ChangeInbox {
public:
    // What happened since the last take().
    struct Batch {
        bool structural = false;  // anything but pels: the model must be read again
        bool clipboard = false;   // the clipboard's data changed
        std::vector<std::pair<HWND, RECTL>> dirty;
    };

    // Records a change of the window tree or of a window's state; true when
    // the inbox was empty, so the caller must wake the GUI thread.
    bool recordStructural();
    // Records a change of the clipboard (also a structural change).
    bool recordClipboard();
    // Records changed pels of a window's surface; true as above.
    bool recordPels(HWND hwnd, const RECTL& rect);
    // Everything recorded so far; the inbox is empty afterwards.
    Batch take();

    ChangeInbox();

private:
    // Holds the spin lock for as long as it lives.
    class Hold {
    public:
        explicit Hold(std::atomic_flag& flag);
        ~Hold();

    private:
        std::atomic_flag& flag_;
    };

    // Marks the inbox as holding something; true when it did not before.
    bool markPending();

    std::atomic_flag lock_ = ATOMIC_FLAG_INIT;
    // Changes with every take(); never the same in two inboxes.
    std::atomic<unsigned long> generation_;
    bool pending_ = false;
    Batch batch_;
};

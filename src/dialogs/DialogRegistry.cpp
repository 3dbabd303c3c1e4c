/*
 * Maps dialog windows to their ItemDialog objects in one array, created by the first registration
 * and freed when the last entry goes. Entries are packed from index 0 and closed by one with a
 * null dialog, where the scans stop. The operations on the table hold the busy flag throughout;
 * endIndex takes no hold and relies on its caller's.
 */
#include "dialogs/DialogRegistry.h"

#include "platform/dos/DosApi.h"

DialogRegistry::Entry* DialogRegistry::table_ = nullptr;
std::atomic<std::int32_t> DialogRegistry::registryBusy_{0};

namespace {

// Holds the registry for one operation and releases it on every way out.
class RegistryHold {
public:
    // Holds do not nest: a thread that already has the flag would wait for itself forever.
    RegistryHold(void (*acquire)(), void (*release)()) : release_(release) { acquire(); }
    ~RegistryHold() { release_(); }
    RegistryHold(const RegistryHold&) = delete;
    RegistryHold& operator=(const RegistryHold&) = delete;

private:
    void (*release_)();
};

}  // namespace

// Waits in 10 ms steps while the flag is set, then sets it inside the
// critical section if it is still clear.
void DialogRegistry::acquire()
{
    for (;;) {
        while (registryBusy_.load() != 0)
            DosSleep(10);
        DosEnterCritSec();
        // Another thread may have set the flag after the wait loop saw it clear, so it is tested
        // again where no other thread can run.
        if (registryBusy_.load() == 0) {
            registryBusy_ = 1;
            DosExitCritSec();
            return;
        }
        DosExitCritSec();
    }
}

void DialogRegistry::release()
{
    registryBusy_ = 0;
}

int DialogRegistry::endIndex()
{
    int i = 0;
    while (table_[i].dialog != nullptr)
        ++i;
    return i;
}

bool DialogRegistry::registerDialog(HWND window, ItemDialog* dialog)
{
    RegistryHold hold(acquire, release);
    if (!table_) {
        table_ = new Entry[CAPACITY];
        table_[0] = Entry{NULLHANDLE, nullptr};
    }
    int end = endIndex();
    // The new entry and the end entry both need a slot: with 499 dialogs, 499 + 1 reaches 500 and
    // the call is refused.
    if (end + 1 >= CAPACITY)
        return false;
    table_[end] = Entry{window, dialog};
    table_[end + 1] = Entry{NULLHANDLE, nullptr};
    return true;
}

ItemDialog* DialogRegistry::lookup(HWND window)
{
    RegistryHold hold(acquire, release);
    if (!table_)
        return nullptr;
    for (int i = 0; table_[i].dialog != nullptr; ++i) {
        if (table_[i].window == window)
            return table_[i].dialog;
    }
    return nullptr;
}

void DialogRegistry::unregister(HWND window)
{
    RegistryHold hold(acquire, release);
    if (!table_)
        return;
    int found = -1;
    for (int i = 0; table_[i].dialog != nullptr && found < 0; ++i) {
        if (table_[i].window == window)
            found = i;
    }
    if (found < 0)
        return;
    int end = endIndex();
    // The last step copies the end entry down too: with three dialogs and found 1, slots 1 and 2
    // take over slots 2 and 3.
    for (int i = found; i < end; ++i)
        table_[i] = table_[i + 1];
    if (table_[0].dialog == nullptr) {
        delete[] table_;
        table_ = nullptr;
    }
}

bool DialogRegistry::tableExists()
{
    RegistryHold hold(acquire, release);
    return table_ != nullptr;
}

bool DialogRegistry::busy()
{
    return registryBusy_.load() != 0;
}

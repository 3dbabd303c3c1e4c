// The clipboard: one set of data by format, opened by one thread at a time.
#include "platform/dos/DosApi.h"
#include "platform/dos/ThreadRegistry.h"
#include "platform/gpi/GpiApi.h"
#include "platform/base/CallEntry.h"
#include "platform/base/ReleaseRetry.h"
#include "platform/win/Desktop.h"
#include "platform/win/WinApi.h"

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

Desktop& desk()
{
    return Desktop::instance();
}

bool ownedByCaller()
{
    return desk().clipboardOwner == ThreadRegistry::instance().currentTid();
}

// Releases data the clipboard owns before it is replaced.
void releaseData(ULONG format, ULONG data)
{
    // Only bitmaps are objects to delete; data of other formats is a plain value that is simply
    // dropped.
    if (format == CF_BITMAP && data)
        releaseRetrying([data] { return GpiDeleteBitmap(data) == TRUE; });
}

}  // namespace

BOOL WinOpenClipbrd(HAB /*hab*/)
{
    if (platformCallFails("WinOpenClipbrd"))
        return FALSE;
    TID self = ThreadRegistry::instance().currentTid();
    // Waits without a time limit. The guard ends before the sleep, because the owner needs the
    // same lock to close the clipboard. Opening is not counted: a thread that opens twice gets in
    // at once, and one close frees it.
    for (;;) {
        {
            Guard guard(desk().lock());
            if (desk().clipboardOwner == 0 || desk().clipboardOwner == self) {
                desk().clipboardOwner = self;
                return TRUE;
            }
        }
        DosSleep(1);
    }
}

BOOL WinCloseClipbrd(HAB /*hab*/)
{
    if (platformCallFails("WinCloseClipbrd"))
        return FALSE;
    Guard guard(desk().lock());
    if (!ownedByCaller())
        return FALSE;
    desk().clipboardOwner = 0;
    // Observers hear of the clipboard here and not at each change, so they are told once the new
    // set is complete.
    desk().notify(HWND_DESKTOP, DesktopChange::Clipboard);
    return TRUE;
}

BOOL WinEmptyClipbrd(HAB /*hab*/)
{
    if (platformCallFails("WinEmptyClipbrd"))
        return FALSE;
    Guard guard(desk().lock());
    if (!ownedByCaller())
        return FALSE;
    for (auto& [format, data] : desk().clipboard)
        releaseData(format, data);
    desk().clipboard.clear();
    return TRUE;
}

BOOL WinSetClipbrdData(HAB /*hab*/, ULONG data, ULONG format, ULONG formatInfo)
{
    if (platformCallFails("WinSetClipbrdData"))
        return FALSE;
    // A bitmap is accepted only as a handle, as the clipboard later deletes it by that handle.
    if (format == CF_BITMAP && !(formatInfo & CFI_HANDLE))
        return FALSE;
    Guard guard(desk().lock());
    if (!ownedByCaller())
        return FALSE;
    auto it = desk().clipboard.find(format);
    // Setting the stored handle again must not delete it: with bitmap 7 stored, setting 7 keeps
    // it, while setting 9 releases 7 first.
    if (it != desk().clipboard.end() && it->second != data)
        releaseData(format, it->second);
    desk().clipboard[format] = data;
    return TRUE;
}

ULONG WinQueryClipbrdData(HAB /*hab*/, ULONG format)
{
    if (platformCallFails("WinQueryClipbrdData"))
        return 0;
    Guard guard(desk().lock());
    auto it = desk().clipboard.find(format);
    // A bitmap returned here still belongs to the clipboard, so the caller must not delete it.
    return it == desk().clipboard.end() ? 0 : it->second;
}

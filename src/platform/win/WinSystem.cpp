// System values, the pointer, the system-modal window and alarms.
#include "platform/base/CallEntry.h"
#include "platform/win/Desktop.h"
#include "platform/win/WinApi.h"

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

Desktop& desk()
{
    return Desktop::instance();
}

}  // namespace

LONG WinQuerySysValue(HWND /*desktop*/, LONG index)
{
    Guard guard(desk().lock());
    return desk().sysValue(index);
}

BOOL WinSetSysValue(HWND /*desktop*/, LONG index, LONG value)
{
    Guard guard(desk().lock());
    // SV_CSYSVALUES is 64, so indices 0 to 63 are accepted.
    if (index < 0 || index >= SV_CSYSVALUES)
        return FALSE;
    desk().setSysValue(index, value);
    return TRUE;
}

BOOL WinQueryPointerPos(HWND /*desktop*/, POINTL* point)
{
    if (platformCallFails("WinQueryPointerPos") || !point)
        return FALSE;
    Guard guard(desk().lock());
    *point = desk().pointer;
    return TRUE;
}

BOOL WinSetPointerPos(HWND /*desktop*/, LONG x, LONG y)
{
    if (platformCallFails("WinSetPointerPos"))
        return FALSE;
    Guard guard(desk().lock());
    // Stores the position without posting a mouse message. Messages posted later carry it, because
    // postMessage copies it into each QMSG.
    desk().pointer = POINTL{x, y};
    return TRUE;
}

BOOL WinSetSysModalWindow(HWND /*desktop*/, HWND hwnd)
{
    if (platformCallFails("WinSetSysModalWindow"))
        return FALSE;
    Guard guard(desk().lock());
    // NULLHANDLE ends the modal state and therefore skips the lookup; another handle must name an
    // existing window.
    if (hwnd != NULLHANDLE && !desk().find(hwnd))
        return FALSE;
    desk().sysModal = hwnd;
    // When the modal state ends, the notification carries NULLHANDLE, so listeners must accept a
    // handle without a window.
    desk().notify(hwnd, DesktopChange::SysModal);
    return TRUE;
}

HWND WinQuerySysModalWindow(HWND /*desktop*/)
{
    Guard guard(desk().lock());
    return desk().sysModal;
}

BOOL WinAlarm(HWND /*desktop*/, ULONG style)
{
    if (platformCallFails("WinAlarm"))
        return FALSE;
    Guard guard(desk().lock());
    desk().alarms.push_back(style);
    // The style is queued before the notification, so a listener that reacts at once already finds
    // it in the list.
    desk().notify(HWND_DESKTOP, DesktopChange::MessageBox);
    return TRUE;
}

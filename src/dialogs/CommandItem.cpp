/*
 * Ends the dialog with the button's control id as its result once the overridable mayDismiss
 * agrees. A refused press still counts as handled, so the default procedure never sees it.
 */
#include "dialogs/CommandItem.h"

#include "platform/win/DialogApi.h"

CommandItem::CommandItem(LONG buttonId) : DialogItem(buttonId, WM_COMMAND) {}

void CommandItem::attach(HWND dialog)
{
    dialogWindow = dialog;
    attached = 1;
}

void CommandItem::detach()
{
    attached = 0;
}

LONG CommandItem::handle(MPARAM mp1, MPARAM mp2)
{
    if (mayDismiss(mp1, mp2))
        WinDismissDlg(dialogWindow, static_cast<ULONG>(controlId));
    return ITEM_HANDLED;
}

bool CommandItem::mayDismiss(MPARAM, MPARAM)
{
    return true;
}

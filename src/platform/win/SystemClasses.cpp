// The window classes that the system itself provides.
#include "platform/win/ButtonWindow.h"
#include "platform/win/ControlTypes.h"
#include "platform/win/Desktop.h"
#include "platform/win/EntryFieldWindow.h"
#include "platform/win/FrameWindow.h"
#include "platform/win/MenuWindow.h"
#include "platform/win/FileDialogWindow.h"
#include "platform/win/MessageBoxWindow.h"
#include "platform/win/ScrollBarWindow.h"
#include "platform/win/SliderWindow.h"
#include "platform/win/StaticWindow.h"
#include "platform/win/WinApi.h"

// Ties the built-in class names to their window procedures. This has to run before the first
// window of one of these classes is created, since creation finds the procedure by class name.
void registerSystemClasses(Desktop& desktop)
{
    // Frames are the one class here with a class style and with a nonzero window data size; the
    // others register 0 for both.
    desktop.registerClass(WindowClass{WC_FRAME, FrameWindow::proc, CS_FRAME, 8, true});
    // Title bars, like the min/max control and the desktop below, have no procedure of their own:
    // the default procedure gets their messages directly.
    desktop.registerClass(WindowClass{WC_TITLEBAR, WinDefWindowProc, 0, 0, true});
    desktop.registerClass(WindowClass{WC_MINMAX, WinDefWindowProc, 0, 0, true});
    desktop.registerClass(WindowClass{WC_MENU, MenuWindow::proc, 0, 0, true});
    desktop.registerClass(WindowClass{WC_SCROLLBAR, ScrollBarWindow::proc, 0, 0, true});
    desktop.registerClass(WindowClass{WC_MSGBOX, MessageBoxWindow::proc, 0, 0, true});
    desktop.registerClass(WindowClass{WC_DESKTOP, WinDefWindowProc, 0, 0, true});
    desktop.registerClass(WindowClass{WC_FILEDLG, FileDialogWindow::proc, 0, 0, true});
    desktop.registerClass(WindowClass{WC_BUTTON, ButtonWindow::proc, 0, 0, true});
    desktop.registerClass(WindowClass{WC_ENTRYFIELD, EntryFieldWindow::proc, 0, 0, true});
    desktop.registerClass(WindowClass{WC_STATIC, StaticWindow::proc, 0, 0, true});
    desktop.registerClass(WindowClass{WC_SLIDER, SliderWindow::proc, 0, 0, true});
}

/*
 * Builds the menus as nested item lists and hands them to the shared ResourceTable together with
 * the strings and messages; the dialog templates follow in a separate call. Window code later asks
 * for the entries by id, as WinLoadString does, so load() has to run before the application's
 * initialisation, which gives up when the class name or version text is not found.
 */
#include "resources/ProgramResources.h"

#include "platform/win/ResourceTable.h"
#include "platform/win/WinTypes.h"
#include "resources/DialogTemplates.h"
#include "resources/dlg.h"

namespace {

std::vector<MenuTemplateItem> mainMenu()
{
    // Each entry is id, text, style, attributes and children. In the texts ~ marks the mnemonic,
    // and what follows \t is only shown as the shortcut. Axes starts unchecked because the rulers
    // start hidden.
    const USHORT text = MIS_TEXT;
    return {
        {IDM_FILE, "~File", MIS_SUBMENU, 0, {{IDM_SAVE, "~Save", text, 0, {}}}},
        {IDM_CALCULATE,
         "~Calculate",
         MIS_SUBMENU,
         0,
         {{IDM_LOGISTIC_MAP, "Logistic Map", text, 0, {}}, {IDM_MANDELBROT, "Mandelbrot", text, 0, {}}}},
        {IDM_EDIT,
         "~Edit",
         MIS_SUBMENU,
         0,
         {{IDM_COPY, "~Copy\tCtrl+Insert", text, 0, {}},
          {0, "", MIS_SEPARATOR, MIA_DISABLED, {}},
          {IDM_CLEAR, "Cl~ear\tDelete", text, 0, {}}}},
        {IDM_VIEW, "~View", MIS_SUBMENU, 0, {{IDM_VIEW_AXES, "~Axes", text, 0, {}}}},
        {IDM_WINDOW,
         "~Window",
         MIS_SUBMENU,
         0,
         {{IDM_TILE, "~Tile", text, 0, {}}, {IDM_CASCADE, "~Cascade", text, 0, {}}}},
        {IDM_HELP, "~Help", MIS_SUBMENU, 0, {{IDM_PRODUCT_INFO, "~Product information", text, 0, {}}}},
    };
}

// Popup menu of the calculation windows.
std::vector<MenuTemplateItem> plotPopupMenu()
{
    // These ids have no menu names in dlg.h, so the code that handles the commands must use the
    // same numbers.
    return {{101, "~Info", MIS_TEXT, 0, {}},
            {102, "~Copy", MIS_TEXT, 0, {}},
            {104, "~Write", MIS_TEXT, 0, {}},
            {105, "Export data…", MIS_TEXT, 0, {}}};
}

// Popup menu 2 of the graphic construction; item 500 holds the Clear
// commands.
std::vector<MenuTemplateItem> constructionPopupMenu()
{
    const USHORT text = MIS_TEXT;
    // Items appear in list order, not id order: ~Delay (700) stands before ~X0 (600).
    return {
        {IDM_GC_INFO, "~Info", text, 0, {}},
        {IDM_GC_SAVE, "~Save", text, 0, {}},
        {IDM_GC_COPY, "~Copy", text, 0, {}},
        {IDM_GC_PAUSE, "STOP", text, 0, {}},
        {IDM_GC_CLEAR,
         "~Clear",
         MIS_SUBMENU,
         0,
         {{IDM_GC_CLEAR_PICTURE, "~Picture", text, 0, {}},
          {IDM_GC_CLEAR_CALCULATION, "~Calculation", text, 0, {}},
          {IDM_GC_CLEAR_VALUES, "~Values", text, 0, {}}}},
        {IDM_GC_DELAY, "~Delay", text, 0, {}},
        {IDM_GC_START_VALUE, "~X0", text, 0, {}},
        {IDM_GC_ITERATE, "~Fn", text, 0, {}},
        {IDM_GC_EXPORT, "Export data…", text, 0, {}},
    };
}

}  // namespace

// Ids are separate per kind: 2 is a string, a message and a menu here, so the add call chosen
// matters.
void ProgramResources::load()
{
    ResourceTable& table = ResourceTable::instance();
    table.addString(IDS_CLASS_NAME, "Vorlix ");
    table.addString(IDS_SAVE, "Save");
    table.addString(IDS_VERSION, "- V0.09");
    // MainWindow::setMainTitle loads this into a 4-byte buffer, which three characters and the
    // terminator fill exactly.
    table.addString(IDS_SEPARATOR, " - ");
    table.addMessage(IDMSG_INIT_FAILED, "Initialization failed.");
    table.addMessage(IDMSG_MAIN_WINDOW_FAILED, "Failed to create main window.");
    table.addMessage(IDMSG_CANNOT_OPEN_OUTPUT, "Cannot open output file.");
    table.addMessage(IDMSG_STRING_LOAD_FAILED, "Failed to load string.");
    table.addMessage(IDMSG_EXIT_LIST_FAILED, "Cannot load Exit List processor.");
    table.addMenu(ID_MAIN_MENU, mainMenu());
    table.addMenu(ID_POPUP_PLOT, plotPopupMenu());
    table.addMenu(ID_POPUP_CONSTRUCTION, constructionPopupMenu());
    loadDialogTemplates();
}

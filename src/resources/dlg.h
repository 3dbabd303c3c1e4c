// Ids of the program's resources: menus, menu items, dialogs, controls,
// strings and messages.
#pragma once

// Menus.
constexpr unsigned ID_MAIN_MENU = 1;
constexpr unsigned ID_POPUP_PLOT = 9873;
constexpr unsigned ID_POPUP_CONSTRUCTION = 2;

// Main menu items.
constexpr unsigned IDM_FILE = 1000;
constexpr unsigned IDM_SAVE = 1300;
constexpr unsigned IDM_CALCULATE = 5000;
constexpr unsigned IDM_LOGISTIC_MAP = 5100;
constexpr unsigned IDM_MANDELBROT = 5101;
constexpr unsigned IDM_EDIT = 2000;
constexpr unsigned IDM_COPY = 2300;
constexpr unsigned IDM_CLEAR = 2500;
constexpr unsigned IDM_HELP = 9000;
constexpr unsigned IDM_PRODUCT_INFO = 9600;

// String table.
constexpr unsigned IDS_CLASS_NAME = 2;
constexpr unsigned IDS_SAVE = 6;
constexpr unsigned IDS_VERSION = 7;
constexpr unsigned IDS_SEPARATOR = 8;

// Message table.
constexpr unsigned IDMSG_INIT_FAILED = 1;
constexpr unsigned IDMSG_MAIN_WINDOW_FAILED = 2;
constexpr unsigned IDMSG_CANNOT_OPEN_OUTPUT = 4;
constexpr unsigned IDMSG_STRING_LOAD_FAILED = 11;
constexpr unsigned IDMSG_EXIT_LIST_FAILED = 14;

// Message box window id used by showMessage.
constexpr unsigned ID_MESSAGE_BOX = 1001;

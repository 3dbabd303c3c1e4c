// Ids of the program's resources: menus, menu items, dialogs, controls,
// strings and messages.
#pragma once

// Menus.
constexpr unsigned ID_MAIN_MENU = 1;
// Menus, dialogs, strings, messages and bitmaps are numbered separately: 1 is at once the main
// menu, the graphic construction dialog and the message for a failed initialization.
constexpr unsigned ID_POPUP_PLOT = 9873;
constexpr unsigned ID_POPUP_CONSTRUCTION = 2;

// Items of the graphic construction's popup menu 2.
constexpr unsigned IDM_GC_INFO = 100;
constexpr unsigned IDM_GC_SAVE = 200;
constexpr unsigned IDM_GC_COPY = 942;
constexpr unsigned IDM_GC_PAUSE = 400;
constexpr unsigned IDM_GC_CLEAR = 500;
constexpr unsigned IDM_GC_CLEAR_PICTURE = 501;
constexpr unsigned IDM_GC_CLEAR_CALCULATION = 502;
constexpr unsigned IDM_GC_CLEAR_VALUES = 503;
constexpr unsigned IDM_GC_DELAY = 700;
constexpr unsigned IDM_GC_START_VALUE = 600;
constexpr unsigned IDM_GC_ITERATE = 999;
constexpr unsigned IDM_GC_EXPORT = 943;

// Main menu items.
constexpr unsigned IDM_FILE = 1000;
constexpr unsigned IDM_SAVE = 1300;
constexpr unsigned IDM_CALCULATE = 5000;
constexpr unsigned IDM_LOGISTIC_MAP = 5100;
constexpr unsigned IDM_MANDELBROT = 5101;
constexpr unsigned IDM_EDIT = 2000;
constexpr unsigned IDM_COPY = 2300;
constexpr unsigned IDM_CLEAR = 2500;
// The View menu: rulers along the plot windows' edges.
constexpr unsigned IDM_VIEW = 7000;
constexpr unsigned IDM_VIEW_AXES = 7100;
constexpr unsigned IDM_HELP = 9000;
constexpr unsigned IDM_PRODUCT_INFO = 9600;
// The Window menu: arranging the plot windows, and one item per open plot
// window (IDM_WINDOW_LIST + its place in the list) that activates it.
constexpr unsigned IDM_WINDOW = 8000;
constexpr unsigned IDM_TILE = 8100;
constexpr unsigned IDM_CASCADE = 8101;
constexpr unsigned IDM_WINDOW_LIST = 8200;
constexpr unsigned WINDOW_LIST_MAX = 99;

// String table.
constexpr unsigned IDS_CLASS_NAME = 2;
constexpr unsigned IDS_SAVE = 6;
// Read once at start-up into ShellState::versionText, which holds 50 bytes with the terminator.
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

// Dialogs.
constexpr unsigned IDD_GRAPHIC_CONSTRUCTION = 1;
constexpr unsigned IDD_MANDELBROT = 2;
constexpr unsigned IDD_DELAY = 3;
constexpr unsigned IDD_START_VALUE = 4;
constexpr unsigned IDD_ITERATE = 5;
constexpr unsigned IDD_POWER_SPECTRUM = 6;
// Has the same value as ID_MESSAGE_BOX, but that one is a window id and this one names a dialog
// template, so the two are not looked up in the same place.
constexpr unsigned IDD_PRODUCT_INFO = 1001;
constexpr unsigned IDD_FUNCTION_CHOOSER = 1002;
constexpr unsigned IDD_LIAPUNOV = 1003;
constexpr unsigned IDD_INVARIANT_DENSITY = 1006;
constexpr unsigned IDD_AUTOCORRELATION = 1009;
constexpr unsigned IDD_LOGISTIC_MAP = 10000;

// Bitmaps.
constexpr unsigned IDB_PRODUCT_INFO = 6;

// The help push button of every dialog (OK and Cancel are DID_OK and
// DID_CANCEL).
constexpr unsigned IDC_HELP = 998;
// The static text labelling entry field N has the id N + IDC_LABEL_OFFSET.
constexpr unsigned IDC_LABEL_OFFSET = 1000;

// Product information dialog 1001.
constexpr unsigned IDC_PI_BITMAP = 5;
constexpr unsigned IDC_PI_VERSION = 256;
constexpr unsigned IDC_PI_CREDIT_FIRST = 258;
constexpr unsigned IDC_PI_CREDIT_SECOND = 257;
// Control ids need to be unique only within one dialog: 101 is a frame here, the Liapunov choice
// in dialog 1002 and another frame in dialog 3.
constexpr unsigned IDC_PI_VERSION_FRAME = 101;

// Function chooser dialog 1002.
constexpr unsigned IDC_FC_QUESTION_FRAME = 106;
constexpr unsigned IDC_FC_QUESTION = 104;
constexpr unsigned IDC_FC_CHOICE_FRAME = 107;
// The six choices from here on stand in the order of the slots that AnalysisLaunchers::install
// fills, but their ids 108, 101, 102, 103, 105 and 109 are not consecutive. A slot number
// therefore cannot be had by subtracting a base id; it needs an explicit mapping.
constexpr unsigned IDC_FC_PLOT = 108;
constexpr unsigned IDC_FC_LIAPUNOV = 101;
constexpr unsigned IDC_FC_POWER_SPECTRUM = 102;
constexpr unsigned IDC_FC_AUTOCORRELATION = 103;
constexpr unsigned IDC_FC_DENSITY = 105;
constexpr unsigned IDC_FC_CONSTRUCTION = 109;

// Bifurcation parameter dialog 10000.
constexpr unsigned IDC_LM_LAMBDA_MIN = 103;
// The ids of this dialog have gaps, so its fields cannot be walked by counting up from the first
// one. With IDC_LABEL_OFFSET, the label of an entry field 108 is 1108.
constexpr unsigned IDC_LM_LAMBDA_MAX = 108;
constexpr unsigned IDC_LM_RESOLUTION_X = 109;
constexpr unsigned IDC_LM_RESOLUTION_Y = 110;
constexpr unsigned IDC_LM_TRANSIENT = 111;
constexpr unsigned IDC_LM_PLOT_ITERATIONS = 113;
constexpr unsigned IDC_LM_CLIP_FROM = 115;
constexpr unsigned IDC_LM_CLIP_TO = 117;

// Liapunov parameter dialog 1003.
constexpr unsigned IDC_LY_LAMBDA_MIN = 106;
// The value 111 changes its meaning from dialog to dialog: the upper lambda here, the transient in
// 10000, the iterations in 6, the averaging in 1009 and the single lambda in 1006. Always use the
// constant with the prefix of the dialog at hand.
constexpr unsigned IDC_LY_LAMBDA_MAX = 111;
constexpr unsigned IDC_LY_RESOLUTION_X = 112;
constexpr unsigned IDC_LY_RESOLUTION_Y = 113;
constexpr unsigned IDC_LY_PERIOD = 114;
// The clip fields are 118 and 120 here and in dialogs 1009 and 1006, but 115 and 117 in dialog
// 10000.
constexpr unsigned IDC_LY_CLIP_FROM = 118;
constexpr unsigned IDC_LY_CLIP_TO = 120;

// Power spectrum dialog 6.
constexpr unsigned IDC_PS_LAMBDA = 106;
constexpr unsigned IDC_PS_ITERATIONS = 111;
constexpr unsigned IDC_PS_TRANSIENT = 117;
constexpr unsigned IDC_PS_K_START = 102;
constexpr unsigned IDC_PS_K_END = 105;
constexpr unsigned IDC_PS_RESOLUTION_X = 112;
constexpr unsigned IDC_PS_RESOLUTION_Y = 113;
constexpr unsigned IDC_PS_X0 = 114;
constexpr unsigned IDC_PS_LOGARITHMIC = 115;

// Autocorrelation dialog 1009.
constexpr unsigned IDC_AC_LAMBDA = 106;
constexpr unsigned IDC_AC_AVERAGING = 111;
constexpr unsigned IDC_AC_CORRELATION = 102;
constexpr unsigned IDC_AC_RESOLUTION_X = 112;
constexpr unsigned IDC_AC_RESOLUTION_Y = 113;
constexpr unsigned IDC_AC_X0 = 114;
constexpr unsigned IDC_AC_CLIP_FROM = 118;
constexpr unsigned IDC_AC_CLIP_TO = 120;

// Invariant density dialog 1006.
constexpr unsigned IDC_ID_LAMBDA = 111;
constexpr unsigned IDC_ID_RESOLUTION_X = 112;
constexpr unsigned IDC_ID_RESOLUTION_Y = 113;
constexpr unsigned IDC_ID_ITERATIONS = 114;
// The start value is 102 here but 114 in dialogs 6 and 1009, where 102 is a different field.
constexpr unsigned IDC_ID_X0 = 102;
constexpr unsigned IDC_ID_CLIP_FROM = 118;
constexpr unsigned IDC_ID_CLIP_TO = 120;

// Mandelbrot dialog 2.
constexpr unsigned IDC_MB_X_MIN = 103;
constexpr unsigned IDC_MB_X_MAX = 108;
constexpr unsigned IDC_MB_Y_MIN = 109;
constexpr unsigned IDC_MB_Y_MAX = 110;
constexpr unsigned IDC_MB_ITERATIONS = 107;
// The resolution pair is 113 and 114 here, while dialogs 1003, 6, 1009 and 1006 use 112 and 113.
// Code shared between dialogs must take both ids as arguments, or 113 would be read as the wrong
// axis.
constexpr unsigned IDC_MB_RESOLUTION_X = 113;
constexpr unsigned IDC_MB_RESOLUTION_Y = 114;
constexpr unsigned IDC_MB_COLOUR = 115;
constexpr unsigned IDC_MB_BLACK_WHITE = 116;
// Not adjacent to 115 and 116, because 117 and 118 are taken by other controls of this dialog.
constexpr unsigned IDC_MB_SET_ONLY = 119;
constexpr unsigned IDC_MB_DRAW_LIVE = 117;
constexpr unsigned IDC_MB_COLOUR_FRAME = 118;

// Graphic construction dialog 1.
constexpr unsigned IDC_GC_LAMBDA = 103;
constexpr unsigned IDC_GC_RESOLUTION_X = 108;
constexpr unsigned IDC_GC_RESOLUTION_Y = 109;

// Delay dialog 3.
constexpr unsigned IDC_DL_TIME_FRAME = 101;
constexpr unsigned IDC_DL_TIME = 102;
constexpr unsigned IDC_DL_SLIDER = 103;
constexpr unsigned IDC_DL_MILLISECONDS = 104;
constexpr unsigned IDC_DL_KEY = 105;
constexpr unsigned IDC_DL_KEY_FRAME = 106;

// Start value dialog 4 and n-th iterate dialog 5.
constexpr unsigned IDC_SV_X0 = 102;
// Equal to IDC_SV_X0 without a clash, since the two controls belong to different dialogs.
constexpr unsigned IDC_IT_N = 102;

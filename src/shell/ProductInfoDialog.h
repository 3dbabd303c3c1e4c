// The product information dialog (Help > "~Product information").
#pragma once

#include "platform/win/WinTypes.h"

class ProductInfoDialog {
public:
    // Runs dialog 1001 modally, owned by the main client window.
    static void show();
    static MRESULT proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
};

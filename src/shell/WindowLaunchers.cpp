#include "shell/WindowLaunchers.h"

// The calculation windows and the product information dialog are added to
// the application one by one; until a window exists its menu item does
// nothing.
void WindowLaunchers::startLogisticMap() {}

void WindowLaunchers::startMandelbrot() {}

void WindowLaunchers::showProductInformation() {}

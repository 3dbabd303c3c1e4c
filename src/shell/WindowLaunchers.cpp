#include "shell/WindowLaunchers.h"

#include "calc/bifurcation/LogisticMapWindow.h"
#include "platform/dos/DosApi.h"

void WindowLaunchers::startLogisticMap()
{
    beginThread(LogisticMapWindow::runWindowThread, 128000, nullptr);
}

// The Mandelbrot window is not part of the application yet.
void WindowLaunchers::startMandelbrot() {}

// The product information dialog is not part of the application yet.
void WindowLaunchers::showProductInformation() {}

#include "shell/WindowLaunchers.h"

#include "calc/bifurcation/LogisticMapWindow.h"
#include "platform/dos/DosApi.h"
#include "shell/ProductInfoDialog.h"

void WindowLaunchers::startLogisticMap()
{
    beginThread(LogisticMapWindow::runWindowThread, 128000, nullptr);
}

// The Mandelbrot window is not part of the application yet.
void WindowLaunchers::startMandelbrot() {}

void WindowLaunchers::showProductInformation()
{
    ProductInfoDialog::show();
}

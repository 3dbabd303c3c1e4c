/*
 * Starts each calculation window on a thread of its own with a null record, whereas the product
 * information dialog runs modally on the calling thread.
 */
#include "shell/WindowLaunchers.h"

#include "calc/bifurcation/LogisticMapWindow.h"
#include "calc/mandelbrot/MandelbrotWindow.h"
#include "platform/dos/DosApi.h"
#include "shell/ProductInfoDialog.h"

void WindowLaunchers::startLogisticMap()
{
    beginThread(LogisticMapWindow::runWindowThread, 128000, nullptr);
}

void WindowLaunchers::startMandelbrot()
{
    beginThread(MandelbrotWindow::runWindowThread, 128000, nullptr);
}

void WindowLaunchers::showProductInformation()
{
    ProductInfoDialog::show();
}

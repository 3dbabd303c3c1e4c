// What the main menu starts: the calculation windows' threads and the
// product information dialog.
#pragma once

class WindowLaunchers {
public:
    // Starts a bifurcation diagram window with its default parameters.
    static void startLogisticMap();
    // Starts a Mandelbrot window with its default parameters.
    static void startMandelbrot();
    // Runs the product information dialog.
    static void showProductInformation();
};

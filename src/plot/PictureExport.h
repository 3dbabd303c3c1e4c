// Handing a finished picture on: to the clipboard and to a BMP file.
#pragma once

class PlotWindow;

// Puts the complement of the picture on the clipboard; 1 on success.
int copyPictureToClipboard(PlotWindow& window);
// Saves a one-bit picture as a BMP file chosen by the user (as PNG when
// the name chosen ends in ".png"); 1 when written.
int savePictureAsBmp(PlotWindow& window);

// A finished picture as a PNG image, as the window shows it: a one-bit
// picture with its drawn pels black on white at one bit a pel, a picture of
// grey levels at eight bits a pel, any other in its own colours.
#pragma once

#include <cstdio>

class AxesImage;
struct PlotPicture;

// Writes the picture to an open file, row by row from the top; false when
// reading the bitmap or writing the file fails.
bool writePictureAsPng(const PlotPicture& picture, std::FILE* file);

// Writes the picture inside the axes laid out for its size: eight-bit grey
// for a one-bit or grey picture, RGB for one in colours, the picture's
// pels as writePictureAsPng gives them.
bool writePictureWithAxes(const PlotPicture& picture, const AxesImage& axes, std::FILE* file);

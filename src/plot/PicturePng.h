// A finished picture as a PNG image, as the window shows it: a one-bit
// picture with its drawn pels black on white at one bit a pel, a picture of
// grey levels at eight bits a pel, any other in its own colours.
#pragma once

#include <cstdio>

struct PlotPicture;

// Writes the picture to an open file, row by row from the top; false when
// reading the bitmap or writing the file fails.
bool writePictureAsPng(const PlotPicture& picture, std::FILE* file);

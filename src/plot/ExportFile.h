// Files a calculation window writes beside its BMP: the picture as PNG and
// the numbers behind it as CSV. Each goes under a name the user chose, only
// if that name is new; a failure shows the message Write shows and leaves
// no file behind.
#pragma once

#include <cstdio>
#include <functional>

struct PlotPicture;

// True when the name ends in ".png", in any case.
bool isPngFileName(const char* name);
// Writes the finished picture as PNG under the name; 1 when written.
int savePictureAsPngFile(const PlotPicture& picture, const char* name);
// Asks for a name starting from "*.csv" and writes the table there; 1 when
// written.
int exportDataFile(const std::function<bool(std::FILE* file)>& write);
// Asks for a name starting from the pattern and writes the file there; 1
// when written.
int exportNewFile(const char* pattern, const std::function<bool(std::FILE* file)>& write);

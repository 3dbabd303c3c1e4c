// The view file: a small text of "key = value" lines that names a view of
// an analysis (the Mandelbrot set's four coordinates as exact decimal
// text, its iterations, size and colour mode; the lambda range of the
// bifurcation diagram and of the Liapunov exponent). Blank lines and lines
// starting with # are skipped. The values are field texts, read later by
// the record's field table exactly as FIELD=VALUE on the command line.
#pragma once

#include <string>
#include <vector>

#include "plot/FieldSetting.h"

struct ViewKeys {
    std::vector<std::string> allowed; // every key a view file of the analysis may hold
    std::vector<std::string> required; // the keys it must hold
    // The view's ranges as (low, high) key pairs, e.g. xMin and xMax.
    std::vector<std::pair<std::string, std::string>> ranges;
};

struct ViewReading {
    std::vector<FieldSetting> settings; // in the file's order
    std::string error; // empty, or the one line that says what is wrong
};

// The keys of an analysis's view file; empty for an analysis without one.
ViewKeys viewKeysOf(const std::string& analysis);

// Reads the text of a view file; the error names the line it refuses.
ViewReading readViewText(const std::string& text, const ViewKeys& keys);
// Reads a view file; the error starts with the file's name.
ViewReading readViewFile(const std::string& path, const ViewKeys& keys);
// The text of a view file holding the settings, one "key = value" a line.
std::string viewText(const std::vector<FieldSetting>& settings);

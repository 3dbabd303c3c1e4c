// The numbers behind a picture as comma-separated text: a header line of
// column names, then one line per row. Reals are written with 21
// significant digits, correctly rounded and independent of the locale, so
// that reading one back as an 80-bit long double gives the same value.
#pragma once

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>

class CsvTable {
public:
    // Writes to an open file; the header line goes first.
    CsvTable(std::FILE* file, std::initializer_list<const char*> columns);

    // Cells of the current row, left to right; endRow ends the line.
    CsvTable& real(long double value);
    CsvTable& integer(std::int64_t value);
    void endRow();

    // False once any write failed.
    bool good() const;

    // The text of one real as the table writes it.
    static std::string realText(long double value);

private:
    void separate();

    std::FILE* file_;
    bool rowStarted_ = false;
};

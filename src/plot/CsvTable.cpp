/*
 * Formats table cells straight into a stdio stream that the caller opened and must close. Each
 * cell writes its own leading comma, so endRow has to follow a row's last cell to reset that
 * state. Write errors are not reported per call but gather in the stream's error flag.
 */
#include "plot/CsvTable.h"

#include <charconv>
#include <cmath>

namespace {

// Enough significant digits that every 80-bit value reads back exactly.
constexpr int kRealDigits = 21;

} // namespace

CsvTable::CsvTable(std::FILE* file, std::initializer_list<const char*> columns) : file_(file)
{
    bool first = true;
    for (const char* column : columns) {
        if (!first)
            std::fputc(',', file_);
        std::fputs(column, file_);
        first = false;
    }
    std::fputc('\n', file_);
}

// Non-finite values as Python's float() and strtold both read them.
std::string CsvTable::realText(long double value)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    char text[64];
    // At most 29 characters, as in -d.(20 digits)e-4951, so 64 suffice; to_chars adds no
    // terminator, hence the length from ptr.
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, kRealDigits);
    return std::string(text, result.ptr);
}

void CsvTable::separate()
{
    if (rowStarted_)
        std::fputc(',', file_);
    rowStarted_ = true;
}

CsvTable& CsvTable::real(long double value)
{
    separate();
    std::fputs(realText(value).c_str(), file_);
    return *this;
}

CsvTable& CsvTable::integer(std::int64_t value)
{
    separate();
    char text[24];
    const auto result = std::to_chars(text, text + sizeof text, value);
    std::fwrite(text, 1, static_cast<std::size_t>(result.ptr - text), file_);
    return *this;
}

void CsvTable::endRow()
{
    std::fputc('\n', file_);
    rowStarted_ = false;
}

bool CsvTable::good() const
{
    // Data still buffered can fail later, so the result of fclose counts too.
    return !std::ferror(file_);
}

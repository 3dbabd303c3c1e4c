// Number text of the parameter dialogs: the fixed-point conversion of
// extended reals, the reading, checking and normalising of entry-field text,
// and the simpler text tests and display formats of the hand-written dialogs.
// Pure functions over strings; no window system involved.
#pragma once

#include <cstdint>
#include <limits>
#include <string>

static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the 80-bit x87 extended format");

// Fixed-point text of x with digitsAfterPoint digits after the point (at most
// 40 are produced, none and no point for 0 or less). x is rounded once, to
// the nearest, at the coarser of the last requested digit and its 19th
// significant digit; later digit positions show "0". Infinities and
// not-a-numbers give "+INF", "-INF", "+NAN", "-NAN".
std::string fixedPointText(long double x, int digitsAfterPoint);

// Formats x for an entry field holding at most width - 1 characters, showing
// at most `decimals` digits after the point (none for 0). Returns false, with
// out untouched, when width <= 1 or the text would be too long.
bool formatReal(long double x, int decimals, int width, std::string& out);

// Reads text that must be exactly one number: [+|-] digits with at most one
// point and at least one digit, then optionally e|E [+|-] [digits]; or
// "+INF", "-INF", "+NAN", "-NAN". Only the first 19 significant digits
// count. Returns false, with value untouched, for any other text.
bool readRealText(const std::string& text, long double& value);

// What a real or integer entry field accepts. Bounds are tested only when
// lowerBound <= upperBound; an exclusive bound is itself refused.
struct RealFieldRules {
    bool exponentAllowed = true;
    long double lowerBound = 1.0L;
    bool lowerExclusive = true;
    long double upperBound = 0.0L;
    bool upperExclusive = true;
    int decimals = 50;
    int textLimit = 100;
};

// Checks the text of a real field: blanks dropped, decimal comma read as a
// point, one number within the bounds that can be shown in textLimit - 1
// characters. Accepted: text becomes the normalised text, reformatted is set,
// value is the number read and the result is true. Rejected: false, with
// text, value and reformatted untouched.
bool validateRealText(std::string& text, const RealFieldRules& rules,
                      long double& value, bool& reformatted);

// Checks the text of an integer field: it must begin with a whole number and
// then pass the real rules with no decimals shown. Results as
// validateRealText.
bool validateIntegerText(std::string& text, const RealFieldRules& rules,
                         long double& value, bool& reformatted);

// The integer part of x (truncation toward zero): the bound an integer field
// keeps when its owner sets x.
long double integerBound(long double x);

// 1 when s is blanks, an optional sign and digits, then only blanks; a lone
// sign counts. 0 otherwise, also for an empty or all-blank text.
int isIntegerText(const char* s);

// 1 when s is an integer text or one with a single point among its digits;
// a lone point counts. No comma, no exponent.
int isDecimalText(const char* s);

// The extended real of a text that passed isDecimalText; a text without
// digits (a lone sign or point) reads as 0.
long double textToExtended(const char* s);

// The 32-bit integer of a text that passed isIntegerText; a lone sign reads
// as 0. Texts beyond the 32-bit range saturate at its ends.
std::int32_t textToInteger(const char* s);

// An extended real as the hand-written dialogs show it: fixed point with 15
// digits after the point ("%1.15Lf" under the system's conversion rules).
std::string formatExtended15(long double x);

// An integer as the hand-written dialogs show it ("%i").
std::string formatInteger(long x);

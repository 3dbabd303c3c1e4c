// Qt key presses as the platform's keys: a virtual key code, a character,
// or both.
#pragma once

#include <optional>

#include "platform/win/WinTypes.h"

class QKeyEvent;

struct KeyStroke {
    USHORT virtualKey = 0;
    char character = 0;
    // KC_ALT for the Alt combinations the platform takes.
    USHORT modifiers = 0;
};

class KeyTranslator {
public:
    // The platform key for a Qt key press; empty for keys the platform has
    // no code for and that type no ASCII character. The arrows left and
    // right count only with Alt (history steps); alone they stay Qt's.
    static std::optional<KeyStroke> translate(const QKeyEvent& event);
};

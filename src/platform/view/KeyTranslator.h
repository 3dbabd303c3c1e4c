// Qt key presses as the platform's keys: a virtual key code, a character,
// or both.
#pragma once

#include <optional>

#include "platform/win/WinTypes.h"

class QKeyEvent;

struct KeyStroke {
    USHORT virtualKey = 0;
    char character = 0;
};

class KeyTranslator {
public:
    // The platform key for a Qt key press; empty for keys the platform has
    // no code for and that type no ASCII character.
    static std::optional<KeyStroke> translate(const QKeyEvent& event);
};

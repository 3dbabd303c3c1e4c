/*
 * Turns a Qt key press into a KeyStroke by trying three sources in turn: Alt with a left or right
 * arrow, then a fixed table of keys, then the single character the key typed. The first that
 * matches wins, and an empty result leaves the event to the caller.
 */
#include "platform/view/KeyTranslator.h"

#include <QKeyEvent>

namespace {

// Keys with a virtual key code, with the character they also type.
std::optional<KeyStroke> virtualKeyOf(int key)
{
    switch (key) {
    case Qt::Key_Return:
        return KeyStroke{VK_NEWLINE, '\r'};
    case Qt::Key_Enter:
        return KeyStroke{VK_ENTER, '\r'};
    case Qt::Key_Escape:
        return KeyStroke{VK_ESC, '\x1b'};
    case Qt::Key_Tab:
        return KeyStroke{VK_TAB, '\t'};
    case Qt::Key_Backspace:
        return KeyStroke{VK_BACKSPACE, '\b'};
    case Qt::Key_Space:
        return KeyStroke{VK_SPACE, ' '};
    default:
        return std::nullopt;
    }
}

// Alt with the arrow left or right.
std::optional<KeyStroke> altArrowOf(const QKeyEvent& event)
{
    if (!(event.modifiers() & Qt::AltModifier))
        return std::nullopt;
    if (event.key() == Qt::Key_Left)
        return KeyStroke{VK_LEFT, 0, KC_ALT};
    if (event.key() == Qt::Key_Right)
        return KeyStroke{VK_RIGHT, 0, KC_ALT};
    return std::nullopt;
}

}  // namespace

std::optional<KeyStroke> KeyTranslator::translate(const QKeyEvent& event)
{
    if (std::optional<KeyStroke> stroke = altArrowOf(event))
        return stroke;
    if (std::optional<KeyStroke> stroke = virtualKeyOf(event.key()))
        return stroke;
    QString text = event.text();
    // One character from 0x20 to 0x7E passes, so "a" gives {0, 'a'}. Empty text, an accented
    // letter or a control character gives no stroke; the range also makes the cast to char
    // lossless.
    if (text.size() != 1 || text.at(0).unicode() < 0x20 || text.at(0).unicode() >= 0x7F)
        return std::nullopt;
    return KeyStroke{0, static_cast<char>(text.at(0).unicode())};
}

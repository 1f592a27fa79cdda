#pragma once

#include <Qt>
#include <QString>
#include <cstdint>

#include "ClassLibTypes.h"

// Key codes as the controls' key handlers see them: the Windows virtual-key
// numbering, independent of the keyboard layout (letters are their upper-case
// ASCII codes, digits their ASCII codes).
enum : std::uint16_t {
    VK_UNKNOWN = 0,
    VK_BACK = 8,
    VK_TAB = 9,
    VK_RETURN = 13,
    VK_SHIFT = 16,
    VK_CONTROL = 17,
    VK_MENU = 18,
    VK_PAUSE = 19,
    VK_CAPITAL = 20,
    VK_ESCAPE = 27,
    VK_SPACE = 32,
    VK_PRIOR = 33,
    VK_NEXT = 34,
    VK_END = 35,
    VK_HOME = 36,
    VK_LEFT = 37,
    VK_UP = 38,
    VK_RIGHT = 39,
    VK_DOWN = 40,
    VK_INSERT = 45,
    VK_DELETE = 46,
    VK_0 = 48,
    VK_9 = 57,
    VK_A = 65,
    VK_C = 67,
    VK_V = 86,
    VK_X = 88,
    VK_Z = 90,
    VK_NUMPAD0 = 96,
    VK_MULTIPLY = 106,
    VK_ADD = 107,
    VK_SUBTRACT = 109,
    VK_DECIMAL = 110,
    VK_DIVIDE = 111,
    VK_F1 = 112,
    VK_F24 = 135,
    VK_OEM_1 = 186,
    VK_OEM_PLUS = 187,
    VK_OEM_COMMA = 188,
    VK_OEM_MINUS = 189,
    VK_OEM_PERIOD = 190,
    VK_OEM_2 = 191,
    VK_OEM_3 = 192,
    VK_OEM_4 = 219,
    VK_OEM_5 = 220,
    VK_OEM_6 = 221,
    VK_OEM_7 = 222,
    // A character typed by a key that has no code of its own (a letter of a
    // non-Latin layout, a dead-key composition).
    VK_PACKET = 231,
};

class QKeyEvent;

// The virtual-key code of a Qt key; `keypad` tells digits and operators of the
// numeric keypad apart. Keys without a code give VK_UNKNOWN.
std::uint16_t VirtualKeyFromQt(int qtKey, bool keypad);

// The virtual-key code of a key event: VK_PACKET for a key that has no code
// but types text, so the character that follows it is not lost.
std::uint16_t VirtualKeyOf(const QKeyEvent& event);

TShiftState ShiftStateFromQt(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons = Qt::NoButton);

// Whether a key's text is printable: not empty and free of control
// characters.
bool IsTypedText(const QString& text);

// The characters a key types, control characters included (Escape gives
// "\x1b", Ctrl+letter its control character). The Delete key types none,
// although X11 reports it as DEL.
QString TypedText(const QKeyEvent& event);

/*
 * Translates Qt key events into the Windows virtual-key codes and shift states that the controls'
 * handlers use. VirtualKeyFromQt finds digits, letters and function keys by their offset from the
 * first code, and looks every other key up in two tables, the keypad one first. VirtualKeyOf adds
 * VK_PACKET for keys without a code that type text.
 */
#include "VirtualKeys.h"

#include <QKeyEvent>
#include <algorithm>
#include <iterator>

namespace {

struct KeyPair {
    int Qt;
    std::uint16_t Vk;
};

// Qt names the character a key types, while a virtual key names the key itself, so both characters
// of one key map to one code: Colon and Semicolon are both VK_OEM_1.
constexpr KeyPair kKeys[] = {
    {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Tab, VK_TAB}, {Qt::Key_Backtab, VK_TAB}, {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN}, {Qt::Key_Shift, VK_SHIFT}, {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU},
    {Qt::Key_Pause, VK_PAUSE}, {Qt::Key_CapsLock, VK_CAPITAL}, {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE}, {Qt::Key_PageUp, VK_PRIOR}, {Qt::Key_PageDown, VK_NEXT}, {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME}, {Qt::Key_Left, VK_LEFT}, {Qt::Key_Up, VK_UP}, {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN}, {Qt::Key_Insert, VK_INSERT}, {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Semicolon, VK_OEM_1}, {Qt::Key_Colon, VK_OEM_1}, {Qt::Key_Equal, VK_OEM_PLUS},
    {Qt::Key_Plus, VK_OEM_PLUS}, {Qt::Key_Comma, VK_OEM_COMMA}, {Qt::Key_Less, VK_OEM_COMMA},
    {Qt::Key_Minus, VK_OEM_MINUS}, {Qt::Key_Underscore, VK_OEM_MINUS}, {Qt::Key_Period, VK_OEM_PERIOD},
    {Qt::Key_Greater, VK_OEM_PERIOD}, {Qt::Key_Slash, VK_OEM_2}, {Qt::Key_Question, VK_OEM_2},
    {Qt::Key_QuoteLeft, VK_OEM_3}, {Qt::Key_AsciiTilde, VK_OEM_3}, {Qt::Key_BracketLeft, VK_OEM_4},
    {Qt::Key_BraceLeft, VK_OEM_4}, {Qt::Key_Backslash, VK_OEM_5}, {Qt::Key_Bar, VK_OEM_5},
    {Qt::Key_BracketRight, VK_OEM_6}, {Qt::Key_BraceRight, VK_OEM_6}, {Qt::Key_Apostrophe, VK_OEM_7},
    {Qt::Key_QuoteDbl, VK_OEM_7},
    // Shifted digits on a US layout.
    {Qt::Key_Exclam, VK_0 + 1}, {Qt::Key_At, VK_0 + 2}, {Qt::Key_NumberSign, VK_0 + 3},
    {Qt::Key_Dollar, VK_0 + 4}, {Qt::Key_Percent, VK_0 + 5}, {Qt::Key_AsciiCircum, VK_0 + 6},
    {Qt::Key_Ampersand, VK_0 + 7}, {Qt::Key_Asterisk, VK_0 + 8}, {Qt::Key_ParenLeft, VK_0 + 9},
    {Qt::Key_ParenRight, VK_0},
};

// Searched before kKeys when the keypad modifier is set, so the keypad's asterisk gives
// VK_MULTIPLY rather than the shifted 8 of kKeys.
constexpr KeyPair kKeypad[] = {
    {Qt::Key_Asterisk, VK_MULTIPLY}, {Qt::Key_Plus, VK_ADD}, {Qt::Key_Minus, VK_SUBTRACT},
    {Qt::Key_Period, VK_DECIMAL}, {Qt::Key_Comma, VK_DECIMAL}, {Qt::Key_Slash, VK_DIVIDE},
};

std::uint16_t Find(const KeyPair* begin, const KeyPair* end, int qtKey)
{
    const KeyPair* found = std::find_if(begin, end, [qtKey](const KeyPair& pair) { return pair.Qt == qtKey; });
    // A key missing from the table gives VK_UNKNOWN, zero, which the keypad test in
    // VirtualKeyFromQt reads as false, so the search falls through to kKeys.
    return found == end ? std::uint16_t(VK_UNKNOWN) : found->Vk;
}

} // namespace

std::uint16_t VirtualKeyFromQt(int qtKey, bool keypad)
{
    // Qt codes and virtual-key codes run in the same order in these ranges, so an offset carries
    // across: keypad 5 gives VK_NUMPAD0 + 5, which is 101.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return std::uint16_t((keypad ? int(VK_NUMPAD0) : int(VK_0)) + (qtKey - Qt::Key_0));
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return std::uint16_t(VK_A + (qtKey - Qt::Key_A));
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return std::uint16_t(VK_F1 + (qtKey - Qt::Key_F1));
    if (keypad) {
        if (const std::uint16_t vk = Find(std::begin(kKeypad), std::end(kKeypad), qtKey))
            return vk;
    }
    return Find(std::begin(kKeys), std::end(kKeys), qtKey);
}

std::uint16_t VirtualKeyOf(const QKeyEvent& event)
{
    const std::uint16_t key = VirtualKeyFromQt(event.key(), event.modifiers().testFlag(Qt::KeypadModifier));
    // Only when no code is found: a letter key keeps its own code even while it types text.
    if (key == VK_UNKNOWN && IsTypedText(event.text()))
        return VK_PACKET;
    return key;
}

TShiftState ShiftStateFromQt(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    // Meta, other modifiers and other buttons are not carried over.
    TShiftState shift;
    shift.setFlag(ssShift, modifiers.testFlag(Qt::ShiftModifier));
    shift.setFlag(ssCtrl, modifiers.testFlag(Qt::ControlModifier));
    shift.setFlag(ssAlt, modifiers.testFlag(Qt::AltModifier));
    shift.setFlag(ssLeft, buttons.testFlag(Qt::LeftButton));
    shift.setFlag(ssRight, buttons.testFlag(Qt::RightButton));
    shift.setFlag(ssMiddle, buttons.testFlag(Qt::MiddleButton));
    return shift;
}

bool IsTypedText(const QString& text)
{
    // Tab and Escape type a control character, so they count as not typed.
    return !text.isEmpty() && std::none_of(text.begin(), text.end(), [](QChar c) {
        return c.category() == QChar::Other_Control;
    });
}

QString TypedText(const QKeyEvent& event)
{
    return event.key() == Qt::Key_Delete ? QString() : event.text();
}

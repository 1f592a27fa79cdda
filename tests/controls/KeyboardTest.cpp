/*
 * Tests how Qt keyboard input is translated for the class library's controls. VirtualKeyFromQt and
 * ShiftStateFromQt are checked as plain functions. Real QKeyEvents are then sent to a KeyProbe
 * control, which records each KeyDown, KeyUp and UTF8KeyPress call it receives. A probe can
 * swallow one key code by zeroing it in KeyDown, so the tests can show that a character follows
 * only a key left unconsumed. The TabKey fixture puts three probes on a shown window, so Tab
 * handling can be checked against where the focus ends up.
 */
#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include "TWinControl.h"
#include "VirtualKeys.h"

namespace {

// Qt names a non-Latin letter key by the letter's code point.
constexpr int kCyrillicZhe = 0x0416;

// The keypad flag changes the result for the same Qt key: Key_5 expects 101 from the keypad, and
// Key_Minus expects 189 off the keypad but 109 on it. A key with no code of its own, like the
// Cyrillic letter, expects 0.
TEST(VirtualKeys, QtKeysMapToWindowsVirtualKeyCodes)
{
    struct Case {
        int qtKey;
        bool keypad;
        std::uint16_t vk;
    } cases[] = {
        {Qt::Key_A, false, 65}, {Qt::Key_Z, false, 90}, {Qt::Key_0, false, 48}, {Qt::Key_5, true, 101},
        {Qt::Key_Backspace, false, 8}, {Qt::Key_Tab, false, 9}, {Qt::Key_Return, false, 13},
        {Qt::Key_Enter, true, 13}, {Qt::Key_Escape, false, 27}, {Qt::Key_Space, false, 32},
        {Qt::Key_PageUp, false, 33}, {Qt::Key_PageDown, false, 34}, {Qt::Key_End, false, 35},
        {Qt::Key_Home, false, 36}, {Qt::Key_Left, false, 37}, {Qt::Key_Up, false, 38}, {Qt::Key_Right, false, 39},
        {Qt::Key_Down, false, 40}, {Qt::Key_Insert, false, 45}, {Qt::Key_Delete, false, 46},
        {Qt::Key_F1, false, 112}, {Qt::Key_F12, false, 123}, {Qt::Key_Shift, false, 16},
        {Qt::Key_Control, false, 17}, {Qt::Key_Minus, false, 189}, {Qt::Key_Minus, true, 109},
        {Qt::Key_Exclam, false, 49}, {kCyrillicZhe, false, 0},
    };
    // std::hex prints the failing row's Qt key in hexadecimal, which is how the row is found among
    // the cases.
    for (const Case& c : cases)
        EXPECT_EQ(VirtualKeyFromQt(c.qtKey, c.keypad), c.vk) << std::hex << c.qtKey;
}

TEST(VirtualKeys, ShiftStateTakesModifiersAndMouseButtons)
{
    // Keyboard modifiers alone map to their ss flags. Mouse buttons, given as the optional second
    // argument, add ssLeft and ssMiddle, and no modifiers gives an empty set.
    EXPECT_EQ(ShiftStateFromQt(Qt::ShiftModifier | Qt::ControlModifier), TShiftState(ssShift | ssCtrl));
    EXPECT_EQ(ShiftStateFromQt(Qt::AltModifier, Qt::LeftButton | Qt::MiddleButton),
        TShiftState(ssAlt | ssLeft | ssMiddle));
    EXPECT_EQ(ShiftStateFromQt(Qt::NoModifier), TShiftState());
}

// Records what the class library hands to a control's key handlers.
class KeyProbe : public TWinControl {
public:
    explicit KeyProbe(QWidget* parent = nullptr) : TWinControl(nullptr)
    {
        // A tab stop is what lets the TabKey fixture move focus between probes. The QWidget parent
        // is attached afterwards through SetParent, not through the base constructor.
        SetTabStop(true);
        SetParent(parent);
    }
    // One entry per handler call, in order: "down <key>" with " ctrl" and " shift" suffixes, "up
    // <key>", or "char <text>".
    std::vector<std::string> Calls;
    // The key code KeyDown zeroes before calling the base. The default 0xFFFF matches none of the
    // codes these tests send.
    std::uint16_t Consume = 0xFFFF;

protected:
    void KeyDown(std::uint16_t& key, TShiftState shift) override
    {
        // The key is logged before it is consumed, so a swallowed key still shows as "down
        // <code>".
        Calls.push_back("down " + std::to_string(key) + (shift.testFlag(ssCtrl) ? " ctrl" : "")
            + (shift.testFlag(ssShift) ? " shift" : ""));
        if (key == Consume)
            key = 0;
        TWinControl::KeyDown(key, shift);
    }
    void KeyUp(std::uint16_t& key, TShiftState shift) override
    {
        Calls.push_back("up " + std::to_string(key));
        TWinControl::KeyUp(key, shift);
    }
    void UTF8KeyPress(TUTF8Char& key) override
    {
        Calls.push_back("char " + key);
        TWinControl::UTF8KeyPress(key);
    }
};

// Only a KeyPress is sent, never a release, so "up" entries never appear. sendEvent delivers
// synchronously, so Calls is complete when Press returns.
void Press(QWidget* target, int qtKey, Qt::KeyboardModifiers modifiers, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, qtKey, modifiers, text);
    QCoreApplication::sendEvent(target, &press);
}

// Consume is 86, so both the "v" and the Ctrl+V cases expect no character. Delete's DEL text and
// the arrow's empty text type nothing. Composed text of two characters gives one KeyDown and one
// "char" per character.
TEST(KeyEvents, ACharacterFollowsEveryUnconsumedKeyThatTypesText)
{
    struct Case {
        const char* name;
        int qtKey;
        Qt::KeyboardModifiers modifiers;
        QString text;
        std::vector<std::string> calls;
    } cases[] = {
        {"letter", Qt::Key_A, Qt::NoModifier, "a", {"down 65", "char a"}},
        {"shifted letter", Qt::Key_A, Qt::ShiftModifier, "A", {"down 65 shift", "char A"}},
        {"consumed", Qt::Key_V, Qt::NoModifier, "v", {"down 86"}},
        {"consumed control character", Qt::Key_V, Qt::ControlModifier, "\x16", {"down 86 ctrl"}},
        // A key with no code of its own still types its character.
        {"Cyrillic", kCyrillicZhe, Qt::NoModifier, QString::fromUtf8("ж"), {"down 231", "char ж"}},
        {"Ctrl+letter", Qt::Key_C, Qt::ControlModifier, "\x03", {"down 67 ctrl", "char \x03"}},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, "\x1b", {"down 27", "char \x1b"}},
        {"Enter", Qt::Key_Return, Qt::NoModifier, "\r", {"down 13", "char \r"}},
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier, "\b", {"down 8", "char \b"}},
        // X11 reports Delete as DEL; it types nothing.
        {"Delete", Qt::Key_Delete, Qt::NoModifier, "\x7f", {"down 46"}},
        {"arrow", Qt::Key_Left, Qt::NoModifier, "", {"down 37"}},
        {"composed text", Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("é€"), {"down 231", "char é", "char €"}},
    };
    for (const Case& c : cases) {
        // A fresh, unparented probe for each case, so Calls starts empty.
        KeyProbe probe;
        probe.Consume = 86;
        Press(&probe, c.qtKey, c.modifiers, c.text);
        EXPECT_EQ(probe.Calls, c.calls) << c.name;
    }
}

// Three tab stops on a window; the middle one has the focus.
class TabKey : public testing::Test {
protected:
    void SetUp() override
    {
        window.show();
        window.activateWindow();
        // Showing, activating and processing events first lets SetFocus take effect. The ASSERT
        // stops the test before any case could be judged against the wrong focus.
        QApplication::processEvents();
        probes[1]->SetFocus();
        ASSERT_TRUE(probes[1]->Focused());
    }

    QWidget window;
    // The probes are children of window and are deleted with it. The cases expect creation order
    // to be the Tab order: Tab moves focus to index 2 and Shift+Tab moves it to index 0.
    KeyProbe* probes[3] = {new KeyProbe(&window), new KeyProbe(&window), new KeyProbe(&window)};
};

TEST_F(TabKey, ReachesKeyDownAndMovesTheFocusOnlyWhenLeftUnconsumed)
{
    struct Case {
        const char* name;
        int qtKey;
        Qt::KeyboardModifiers modifiers;
        bool consumed;
        std::string call;
        int focused;
    } cases[] = {
        {"Tab", Qt::Key_Tab, Qt::NoModifier, false, "down 9", 2},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, false, "down 9 shift", 0},
        {"consumed Tab", Qt::Key_Tab, Qt::NoModifier, true, "down 9", 1},
        {"consumed Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, true, "down 9 shift", 1},
        {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, false, "down 9 ctrl", 1},
    };
    KeyProbe& middle = *probes[1];
    for (const Case& c : cases) {
        // Focus and the log are reset for each case. Consume is 9 only in the consumed cases,
        // which must leave focus on the middle probe; Ctrl+Tab reaches KeyDown but must not move
        // focus either.
        middle.SetFocus();
        middle.Calls.clear();
        middle.Consume = c.consumed ? 9 : 0xFFFF;
        // "\t" is sent as text every time, yet each case expects exactly one call, so no character
        // may follow Tab.
        Press(&middle, c.qtKey, c.modifiers, "\t");
        EXPECT_EQ(middle.Calls, std::vector<std::string>{c.call}) << c.name << ": no character follows";
        EXPECT_TRUE(probes[c.focused]->Focused()) << c.name;
    }
}

} // namespace

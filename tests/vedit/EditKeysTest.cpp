/*
 * Tests how TVEdit answers keys and the system clipboard by sending key sequences through SendKeys
 * and comparing Render's picture of the stored text (cursor cell in [ ], selection in { }) with an
 * expected string. Each table row gets a fresh edit from EditWith, so no cursor, mode or selection
 * carries from one case to the next. The clipboard tests share a fixture that resets the system
 * clipboard, which lets them tell whether a key wrote to it. Other tests check which keys reach
 * the OnKeyDown handler, the notifications on Enter, Esc and key release, and TVEditText::Type on
 * control characters.
 */
#include <QApplication>
#include <QClipboard>
#include <gtest/gtest.h>
#include <memory>

#include "EditProbe.h"
#include "vedit.h"

namespace {

// Every test shares the one application clipboard, so the EditClipboard fixture puts a known text
// on it before each test.
QClipboard& SystemClipboard()
{
    return *QGuiApplication::clipboard();
}

// A new edit holding `text` with the cursor on its first character.
std::unique_ptr<TVEdit> EditWith(const char* text)
{
    // No parent widget, so the unique_ptr alone owns and deletes the edit.
    auto edit = std::make_unique<TVEdit>(nullptr);
    edit->SetText(QString::fromUtf8(text));
    return edit;
}

// One table row: the starting text, the keys in SendKeys notation, and the Render output expected
// afterwards.
struct KeyCase {
    const char* text;
    const char* keys;
    const char* shown; // see Render
};

void ExpectKeys(const KeyCase& c)
{
    auto edit = EditWith(c.text);
    SendKeys(*edit, c.keys);
    // The message names the row's text and keys, because the loop would otherwise report every
    // failing row the same way.
    EXPECT_EQ(Render(edit->EditText()), c.shown) << '"' << c.text << "\" " << c.keys;
}

TEST(EditKeys, TypingInsertsOrOverwritesAndABlankTextStartsAfresh)
{
    // For example, "abc" with <Ins><Right>x switches to overwrite, so x replaces b and gives
    // "ax[c]"; a second <Ins> switches back to insert.
    const KeyCase cases[] = {
        {" ", " ", "[ ]"},
        {" ", "x", "x[ ]"},
        {"", "<End>q", "q[ ]"},
        {"abc", "<Right>x", "ax[b]c"},
        {"abc", "<Ins><Right>x", "ax[c]"},
        {"abc", "<Ins><Ins><Right>x", "ax[b]c"},
        {"ab", "<End>\xD0\xB6\xE2\x82\xAC", "ab\xD0\xB6\xE2\x82\xAC[ ]"},
        {" abc ", "<Right><S-Right><S-Right><S-Right><S-Right> ", "[ ]"},
    };
    for (const KeyCase& c : cases)
        ExpectKeys(c);
}

TEST(EditKeys, CursorKeysAddAndTrimTheTrailingCursorSpace)
{
    // "  ab  " with <Right><Home> shows "[a]b": moving the cursor trims the outer spaces. Up,
    // Down, PgUp and PgDn leave a one-line text as it was.
    const KeyCase cases[] = {
        {"ab", "<Right><Right>", "ab[ ]"},
        {"ab", "<Right><Right><Right>", "ab[ ]"},
        {"ab", "<End>", "ab[ ]"},
        {"ab ", "<End>", "ab[ ]"},
        {"  ab  ", "<Right><Home>", "[a]b"},
        {"ab", "<End><Left>", "a[b]"},
        {"  ab", "<End><Left>", "a[b]"},
        {"  abcd", "<Right><Right><Right><Right><Left>", "a[b]cd"},
        {"abc", "<Right><Up><Down><PgUp><PgDn>", "a[b]c"},
    };
    for (const KeyCase& c : cases)
        ExpectKeys(c);
}

TEST(EditKeys, BackspaceAndDeleteNeverLeaveAnEmptyText)
{
    // Deleting the last character, or everything after <C-A>, leaves one space with the cursor on
    // it.
    const KeyCase cases[] = {
        {"ab", "<BS>", "[b]"},
        {"a", "<BS>", "[ ]"},
        {"abc", "<Right><Right><BS>", "a[c]"},
        {"ab", "<End><Del>", "a[b]"},
        {"abc", "<Right><Del>", "a[c]"},
        {"a", "<Del>", "[ ]"},
        {"abc", "<C-A><BS>", "[ ]"},
    };
    for (const KeyCase& c : cases)
        ExpectKeys(c);
}

TEST(EditKeys, ShiftArrowsMoveTheSelectionEndsFromTheCursor)
{
    // <S-Right> adds the cursor's cell to the selection and then moves on: "abcdef" with
    // <Right><S-Right> selects b and puts the cursor on c. <S-Left> in the other direction shrinks
    // the selection again.
    const KeyCase cases[] = {
        {"abcdef", "<Right><S-Right>", "a{b[c]}def"},
        {"abcdef", "<Right><S-Right><S-Right>", "a{bc[d]}ef"},
        {"abcdef", "<Right><S-Right><S-Right><S-Left>", "a{b[c]}def"},
        {"abcdef", "<Right><Right><Right><S-Left>", "ab{[c]d}ef"},
        {"abcdef", "<Right><Right><Right><S-Left><S-Right>", "abc[d]ef"},
        {"abcdef", "<Right><Right><S-Left><S-Left><S-Left>", "{[a]bc}def"},
        {"abc", "<S-Left>", "[a]bc"},
        {"ab", "<End><C-A>", "{ab[ ]}"},
    };
    for (const KeyCase& c : cases)
        ExpectKeys(c);
}

TEST(EditKeys, ArrowsAndEditingKeysEndTheSelection)
{
    // After two <S-Right> from b, <Left> lands on a, one before the selection start, and <Right>
    // one past the cursor; editing keys and typed characters replace the selected text.
    const KeyCase cases[] = {
        {"abcdef", "<Right><S-Right><S-Right><Left>", "[a]bcdef"},
        {"abcdef", "<Right><S-Right><S-Right><Right>", "abcd[e]f"},
        {"ab", "<C-A><Right>", "ab[ ]"},
        {"abcdef", "<Right><S-Right><Home>", "[a]bcdef"},
        {"abcdef", "<Right><S-Right><End>", "abcdef[ ]"},
        {"abcdefg", "<Right><Right><S-Right><S-Right><BS>", "a[b]fg"},
        {"abcdefg", "<Right><Right><S-Right><S-Right><Del>", "a[b]fg"},
        {"abcdefg", "<Right><Right><S-Right><S-Right>x", "abx[f]g"},
        {"abcdefg", "<Right><Right><S-Right><S-Right> ", "ab [f]g"},
    };
    for (const KeyCase& c : cases)
        ExpectKeys(c);
}

// Where the keys would put the cursor past the end of the text, it stands on
// the trailing cursor space instead, so it stays visible and the next
// character lands where it is shown.
TEST(EditKeys, TheCursorNeverLeavesTheText)
{
    // "ab" with <Right><S-Right> would move the cursor to 3, past the end, so a trailing space is
    // added for it to stand on, giving "a{b[ ]}".
    const KeyCase cases[] = {
        {"ab", "<Right><S-Right>", "a{b[ ]}"},
        {"ab", "<Right><S-Right><S-Right><S-Right>", "a{b[ ]}"},
        {"ab", "<End><S-Right>", "ab[ ]"},
        {"ab", "<End><C-A><Right>", "ab[ ]"},
        {"ab", "<Ins><End>cd", "abcd[ ]"},
        {"abcd", "<Right><S-Right><S-Right><S-Right><S-Right>x", "ax[ ]"},
        {"ab", "<Right><S-Right><S-Right>x", "ax[ ]"},
    };
    for (const KeyCase& c : cases)
        ExpectKeys(c);
}

// A text of spaces only keeps the edit's form of an empty text, one space,
// so the keys go on working.
TEST(EditKeys, TrimmingABlankTextLeavesOneSpace)
{
    // "   " with <Left> is trimmed down to the single space rather than to nothing.
    const KeyCase cases[] = {
        {"x", "<BS><Home>", "[ ]"},
        {"   ", "<Left>", "[ ]"},
        {"   ", "<Home><End>y", "y[ ]"},
    };
    for (const KeyCase& c : cases)
        ExpectKeys(c);
}

TEST(EditKeys, ASetTextKeepsTheCursorAsFarAsTheNewTextReaches)
{
    // The cursor at 3 on "abcdef" stays at 3 on the new text "xyz123".
    auto edit = EditWith("abcdef");
    SendKeys(*edit, "<Right><Right>");
    edit->SetText("xyz123");
    EXPECT_EQ(Render(edit->EditText()), "xy[z]123");

    SendKeys(*edit, "<End><S-Left>");
    // ASSERT here, since the steps below depend on the cursor at 6 and a selection running onto
    // the trailing space.
    ASSERT_EQ(Render(edit->EditText()), "xyz12{[3] }");
    // The shorter text pulls the cursor back to its last character, 2, and drops the selection, so
    // the x is then inserted before b.
    edit->SetText("ab");
    EXPECT_EQ(Render(edit->EditText()), "a[b]");
    SendKeys(*edit, "x");
    EXPECT_EQ(Render(edit->EditText()), "ax[b]");

    SendKeys(*edit, "<C-A>");
    // An empty text has no cell, so Render shows nothing while the cursor stays at 1.
    edit->SetText("");
    EXPECT_EQ(Render(edit->EditText()), "");
}

TEST(EditKeys, TextReadsTheStoredTextTrimmed)
{
    // FText keeps the surrounding spaces and tab; GetText trims them.
    auto edit = EditWith("  two words \t");
    EXPECT_EQ(edit->EditText().FText, "  two words \t");
    EXPECT_EQ(edit->GetText(), "two words");
    // " " is the edit's form of an empty text, so typing z starts afresh and gives "z " with the
    // cursor on the space.
    edit->SetText(" ");
    SendKeys(*edit, "z");
    EXPECT_EQ(edit->EditText().FText, "z ");
    EXPECT_EQ(edit->GetText(), "z");
}

// What each key leaves for the inherited handling: 0 when consumed.
TEST(EditKeys, ConsumedKeysReachTheInheritedHandlingAsZero)
{
    // Tells a handler that was never called apart from one that was called with the key already
    // set to 0.
    constexpr int kNotCalled = -1;
    const struct {
        const char* keys;
        bool selected;
        int passedOn;
    } cases[] = {
        {"<BS>", false, 0}, {"<Enter>", false, 0}, {"<Esc>", false, 0}, {"<PgUp>", false, 0},
        {"<PgDn>", false, 0}, {"<Up>", false, 0}, {"<Down>", false, 0}, {"<End>", false, 0},
        {"<Home>", false, 0}, {"<Left>", false, 0}, {"<S-Left>", false, 0}, {"<Right>", false, 0},
        {"<S-Right>", false, 39}, {"<Ins>", false, 0}, {"<C-Ins>", false, 0}, {"<S-Ins>", false, 0},
        {"<Del>", false, 0}, {"<C-A>", false, 0}, {"<C-C>", false, 67}, {"<C-C>", true, 0},
        {"<C-V>", false, 0}, {"<C-X>", false, 88}, {"<C-X>", true, 0}, {"<C-B>", false, 66},
        {"a", false, 65}, {"<F1>", false, 112}, {"<Tab>", false, 9},
    };
    for (const auto& c : cases) {
        auto edit = EditWith("abc");
        // The selection is made before the handler is installed, so this key is not what the test
        // records.
        if (c.selected)
            SendKeys(*edit, "<S-Right>");
        int passedOn = kNotCalled;
        edit->SetOnKeyDown(TKeyEvent([&](TObject*, std::uint16_t& key, TShiftState) { passedOn = key; }));
        SendKeys(*edit, c.keys);
        EXPECT_EQ(passedOn, c.passedOn) << c.keys << (c.selected ? " with a selection" : "");
    }
}

TEST(EditKeys, AnEmptyTextTakesNoKeysAndPassesNoneOn)
{
    // With an empty text the keys change nothing: no character appears, <Ins> leaves insert mode
    // on and no key reaches the handler.
    auto edit = EditWith("");
    SystemClipboard().setText("pasted");
    bool passedOn = false;
    edit->SetOnKeyDown(TKeyEvent([&](TObject*, std::uint16_t&, TShiftState) { passedOn = true; }));
    SendKeys(*edit, "<BS><Del><Left><Right><S-Right><Home><End><C-A><C-V><S-Ins><Ins><Enter>");
    EXPECT_FALSE(passedOn);
    EXPECT_EQ(edit->EditText().FText, "");
    EXPECT_TRUE(edit->ModeInsert());
}

TEST(EditKeys, EnterAndEscapeEndEditingAndReportTheText)
{
    // Both keys leave editor mode, fire OnTextChangeProc once with the edit as sender, and keep
    // the selection made before them.
    for (const char* key : {"<Enter>", "<Esc>"}) {
        auto edit = EditWith("abc");
        int textChanges = 0;
        edit->SetOnTextChangeProc(TNotifyEvent([&](TObject* sender) {
            EXPECT_EQ(sender, edit.get());
            ++textChanges;
        }));
        edit->SetEditorMode(true);
        SendKeys(*edit, "<Right><S-Right>");
        SendKeys(*edit, key);
        EXPECT_FALSE(edit->EditorMode()) << key;
        EXPECT_EQ(textChanges, 1) << key;
        EXPECT_EQ(Render(edit->EditText()), "a{b[c]}") << key;
    }
}

TEST(EditKeys, EveryKeyReleaseReportsTheCurrentText)
{
    auto edit = EditWith("abc");
    int reports = 0;
    QString lastText;
    edit->SetOnCurrTextChangeProc(TNotifyEvent([&](TObject*) {
        ++reports;
        lastText = edit->GetText();
    }));
    SendKeys(*edit, "<Right><S-Right><Up>x<BS>");
    // Five keys give five reports, one per release; after <BS> removes the x, GetText reads "a".
    EXPECT_EQ(reports, 5);
    EXPECT_EQ(lastText, "a");
    edit->SetText("");
    // An empty text takes no keys, yet the release is still reported.
    SendKeys(*edit, "<BS>");
    EXPECT_EQ(reports, 6) << "also when the key did nothing";
}

// Keys such as Ctrl+B arrive as control characters; they type nothing and
// leave the selection alone.
TEST(EditKeys, ControlCharactersTypeNothing)
{
    // Calls Type on a bare TVEditText, with no widget or key event involved.
    TVEditText edit;
    edit.FText = "abc";
    edit.SelStart = 1;
    edit.SelEnd = 2;
    edit.FSelection = true;
    // The braced form gives a string_view of length one holding a NUL; built from the literal
    // alone it would be empty.
    const std::string_view characters[] = {"\x02", "\x1b", "\t", "\r", {"\0", 1}, "\x7f", "\xC2\x85"};
    for (std::string_view character : characters)
        EXPECT_FALSE(edit.Type(character)) << testing::PrintToString(std::string(character));
    EXPECT_EQ(Render(edit), "{[a]b}c");
}

class EditClipboard : public testing::Test {
protected:
    // A known text, so a key that must not copy can be caught writing.
    void SetUp() override { SystemClipboard().setText("untouched"); }
    std::string Clipboard() const { return SystemClipboard().text().toStdString(); }
};

TEST_F(EditClipboard, CopyTakesExactlyTheSelectedCharacters)
{
    // The literal is split because the hex escape would otherwise run on into the hex digit c.
    auto edit = EditWith("a\xD0\xB1" "cde");
    SendKeys(*edit, "<C-C>");
    EXPECT_EQ(Clipboard(), "untouched") << "nothing selected";

    // The selection spans characters 2 to 4, so the two-byte character is copied whole with c and
    // d.
    SendKeys(*edit, "<Right><S-Right><S-Right><C-C>");
    EXPECT_EQ(Clipboard(), "\xD0\xB1" "cd");
    EXPECT_EQ(Render(edit->EditText()), "a{\xD0\xB1" "c[d]}e");

    SystemClipboard().setText("untouched");
    SendKeys(*edit, "<C-Ins>");
    EXPECT_EQ(Clipboard(), "\xD0\xB1" "cd");
    // With a selection, <C-Ins> copies and leaves insert mode as it was.
    EXPECT_TRUE(edit->ModeInsert());
}

TEST_F(EditClipboard, CtrlInsertWithoutASelectionTogglesOverwrite)
{
    auto edit = EditWith("abc");
    // Without a selection <C-Ins> switches to overwrite, so the x then replaces a.
    SendKeys(*edit, "<C-Ins>");
    EXPECT_FALSE(edit->ModeInsert());
    EXPECT_EQ(Clipboard(), "untouched");
    SendKeys(*edit, "x");
    EXPECT_EQ(Render(edit->EditText()), "x[b]c");
}

TEST_F(EditClipboard, CutCopiesAndDeletesTheSelection)
{
    auto edit = EditWith("abcd");
    // Without a selection, <C-X> leaves both the text and the clipboard untouched.
    SendKeys(*edit, "<C-X>");
    EXPECT_EQ(Render(edit->EditText()), "[a]bcd");
    SendKeys(*edit, "<Right><S-Right><C-X>");
    EXPECT_EQ(Clipboard(), "bc");
    EXPECT_EQ(Render(edit->EditText()), "a[d]");
}

TEST_F(EditClipboard, PasteReplacesTheSelectionAndMovesThePastWhatItInserted)
{
    for (const char* keys : {"<C-V>", "<S-Ins>", "<C-S-Ins>"}) {
        auto edit = EditWith("abcd");
        SystemClipboard().setText(QString::fromUtf8("\xD0\x9F\xD1\x80\xD0\xB8"));
        // Selects b and c, the two characters the paste replaces.
        SendKeys(*edit, "<Right><S-Right>");
        SendKeys(*edit, keys);
        EXPECT_EQ(Render(edit->EditText()), "a\xD0\x9F\xD1\x80\xD0\xB8[d]") << keys;
    }
    auto edit = EditWith("ab");
    // Clearing the clipboard makes a paste find no text at all.
    SystemClipboard().clear();
    SendKeys(*edit, "<Right><C-V>");
    EXPECT_EQ(Render(edit->EditText()), "a[b]") << "an empty clipboard inserts nothing";
}

// Text from other programs may span lines or carry control characters: it
// arrives on the one line, every visible character kept.
TEST_F(EditClipboard, PastedLinesBecomeOneLine)
{
    // After <Right> the cursor stands on '>', so the paste goes between the brackets.
    auto edit = EditWith("<>");
    // The length given to fromUtf8 keeps the embedded NUL. CR LF becomes one space, tab, LF and CR
    // each a space, and the NUL is dropped.
    constexpr char kPasted[] = "one\r\ntwo\tthree\0four\nfive\r";
    SystemClipboard().setText(QString::fromUtf8(kPasted, sizeof kPasted - 1));
    SendKeys(*edit, "<Right><C-V>");
    EXPECT_EQ(Render(edit->EditText()), "<one two threefour five [>]");
    EXPECT_EQ(edit->GetText(), "<one two threefour five >");
}

} // namespace

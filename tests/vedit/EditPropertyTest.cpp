#include <QApplication>
#include <QByteArrayView>
#include <QClipboard>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "EditProbe.h"
#include "WidgetProbe.h"
#include "vedit.h"

// QUILL_EDIT_STEPS=n runs n steps in place of the kSteps that CI runs.

namespace {

// Enough to reach step 63279, where the stream once found a fault.
constexpr int kSteps = 70000;
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Pieces of clipboard text, each with what it becomes on the edit's one
// line: line breaks and tabs a space, other control characters nothing.
struct TPiece {
    std::string_view Text;
    std::string_view OnOneLine;
};
constexpr TPiece kPieces[] = {{"a", "a"}, {"Z", "Z"}, {" ", " "}, {"  ", "  "}, {"word", "word"},
    {"\xD0\x96\xD1\x8C", "\xD0\x96\xD1\x8C"}, {"\xE2\x82\xAC", "\xE2\x82\xAC"},
    {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"}, {"e\xCC\x81", "e\xCC\x81"}, {"\r\n", " "}, {"\n", " "},
    {"\r", " "}, {"\t", " "}, {"\x01", ""}, {"\xC2\x85", " "}, {"W", "W"}, {"i", "i"},
    {"0123456789", "0123456789"}};

// Characters as a keyboard layer may hand them over, malformed UTF-8 among
// them: each byte that starts no well-formed character shows as U+FFFD. A
// character holding a control character types nothing.
struct TRawCharacter {
    std::string_view Bytes;
    std::string_view Typed;  // empty: nothing is typed
};
constexpr TRawCharacter kRawCharacters[] = {{"q", "q"}, {" ", " "}, {"\xD0\x96", "\xD0\x96"}, {"\xFF", kReplacement},
    {"\x80", kReplacement}, {"\xC3", kReplacement}, {"\xE2\x82", "\xEF\xBF\xBD\xEF\xBF\xBD"},
    {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"}, {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    {"\xF0\x9F\x98", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}, {"a\xFF", "a\xEF\xBF\xBD"}, {"\x01", ""},
    {"\xC2\x85", ""}, {"\xFF\x01", ""}};

// The edit with the handler the class library hands characters to.
class TEditProbe : public TVEdit {
public:
    using TVEdit::TVEdit;
    using TVEdit::UTF8KeyPress;
};

// Text and cursor as the keyboard rules leave them.
struct TExpected {
    std::string Text;
    std::int32_t Cursor;
};

bool Blank(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char byte) { return static_cast<unsigned char>(byte) <= ' '; });
}

// The edit after its selection, if any, is deleted: the cursor where it
// began, and one space for a text left empty.
TExpected WithoutSelection(const TVEditText& edit)
{
    TExpected expected{edit.FText, edit.CursorX};
    if (!edit.FSelection)
        return expected;
    UTF8Delete(expected.Text, edit.SelStart, edit.SelEnd - edit.SelStart + 1);
    if (expected.Text.empty())
        expected = {" ", 1};
    else
        expected.Cursor = std::max(edit.SelStart, 1);
    return expected;
}

// The cursor stands on a character: past the end, on a trailing space. An
// empty text, which only comes from outside, has it at 1.
TExpected OnACharacter(TExpected expected)
{
    if (expected.Text.empty())
        return {"", 1};
    if (expected.Cursor > UTF8Length(expected.Text)) {
        if (expected.Text.back() != ' ')
            expected.Text += ' ';
        expected.Cursor = UTF8Length(expected.Text);
    }
    return expected;
}

// `line`, the pasted text on one line, inserted in place of the selection;
// the cursor goes past it.
TExpected Pasted(const TVEditText& edit, const std::string& line)
{
    TExpected expected = WithoutSelection(edit);
    UTF8Insert(line, expected.Text, expected.Cursor);
    expected.Cursor += UTF8Length(line);
    return OnACharacter(expected);
}

// `typed` inserted or overwriting in place of the selection; a blank text
// starts afresh with it, unless it is a space.
TExpected Typed(const TVEditText& edit, const std::string& typed)
{
    TExpected expected = WithoutSelection(edit);
    const std::int32_t count = UTF8Length(typed);
    if (Blank(expected.Text)) {
        if (typed == " ")
            return OnACharacter(expected);
        return {typed + " ", count + 1};
    }
    UTF8Insert(typed, expected.Text, expected.Cursor);
    expected.Cursor += count;
    if (!edit.Mode_Insert)
        UTF8Delete(expected.Text, expected.Cursor, count);
    return OnACharacter(expected);
}

testing::AssertionResult Holds(const TVEditText& edit, const TExpected& expected)
{
    if (edit.FText == expected.Text && edit.CursorX == expected.Cursor && !edit.FSelection)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << Render(edit) << " instead of " << testing::PrintToString(expected.Text)
                                       << " with the cursor at " << expected.Cursor;
}

// Well-formed UTF-8 with the cursor on a character of the text (at 1 when
// the text is empty) and a selection inside it, from its start to its end.
testing::AssertionResult PositionsInsideTheText(const TVEditText& edit)
{
    const std::int32_t length = UTF8Length(edit.FText);
    const bool cursorInside = edit.CursorX >= 1 && edit.CursorX <= std::max(length, 1);
    const bool selectionInside = !edit.FSelection || (1 <= edit.SelStart && edit.SelStart <= edit.SelEnd && edit.SelEnd <= length);
    if (cursorInside && selectionInside && QByteArrayView(edit.FText).isValidUtf8())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << testing::PrintToString(edit.FText) << " cursor " << edit.CursorX << " selection "
                                       << edit.FSelection << " " << edit.SelStart << ".." << edit.SelEnd;
}

// Random keys, characters, pastes, mouse actions, property changes and now
// and then a new text from outside, on an edit that paints every few steps.
// Pastes and characters handed over as bytes must leave what their own
// single-line forms give.
class EditUnderRandomInput : public testing::Test {
protected:
    void SetUp() override
    {
        window.resize(260, 60);
        edit.SetBounds(10, 10, 170, 30);
        window.show();
        QApplication::processEvents();
    }

    template <typename T, std::size_t N>
    const T& Pick(const T (&choices)[N])
    {
        return choices[std::uniform_int_distribution<std::size_t>(0, N - 1)(random)];
    }
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

    // Text of random pieces and what it becomes on one line. A CR LF counts
    // as one break, also when it comes as a CR piece and a LF piece.
    std::pair<std::string, std::string> RandomText(int pieces)
    {
        std::string text;
        std::string onOneLine;
        for (int i = 0; i < pieces; ++i) {
            const TPiece& piece = Pick(kPieces);
            const bool joinsABreak = piece.Text.starts_with('\n') && text.ends_with('\r');
            text += piece.Text;
            onOneLine += joinsABreak ? piece.OnOneLine.substr(1) : piece.OnOneLine;
        }
        return {text, onOneLine};
    }

    void Mouse(QEvent::Type type, Qt::MouseButton button)
    {
        const QPointF at(Between(-20, edit.Width() + 20), Between(0, edit.Height() - 1));
        QMouseEvent event(type, at, edit.mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button,
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button), Qt::NoModifier);
        QCoreApplication::sendEvent(&edit, &event);
    }

    void Step()
    {
        static const char* const kKeys[] = {"<BS>", "<Del>", "<Home>", "<End>", "<Left>", "<Right>", "<S-Left>",
            "<S-Right>", "<S-Right>", "<Ins>", "<C-Ins>", "<S-Ins>", "<C-A>", "<C-C>", "<C-X>", "<C-V>", "<C-B>",
            "<Enter>", "<Esc>", "<Up>", "<PgDn>"};
        static const char* const kCharacters[] = {"a", "Q", " ", "\xD0\x96", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "7"};
        const TVEditText& before = edit.EditText();
        const int action = Between(0, 99);
        LastStep = "from " + Render(before) + " ";
        if (action < 35) {
            const char* keys = Pick(kKeys);
            LastStep += keys;
            SendKeys(edit, keys);
        } else if (action < 60) {
            const char* keys = Pick(kCharacters);
            LastStep += keys;
            SendKeys(edit, keys);
        } else if (action < 70) {
            const TRawCharacter& character = Pick(kRawCharacters);
            TUTF8Char bytes(character.Bytes);
            LastStep += "the bytes " + testing::PrintToString(bytes);
            if (character.Typed.empty()) {
                const TVEditText unchanged = before;
                edit.UTF8KeyPress(bytes);
                EXPECT_EQ(Render(edit.EditText()), Render(unchanged)) << "typed " << testing::PrintToString(bytes);
            } else {
                const TExpected expected = Typed(before, std::string(character.Typed));
                edit.UTF8KeyPress(bytes);
                EXPECT_TRUE(Holds(edit.EditText(), expected)) << "typed " << testing::PrintToString(bytes);
            }
        } else if (action < 78) {
            const auto [pasted, onOneLine] = RandomText(Between(0, 6));
            const bool takesKeys = !before.FText.empty();
            const TExpected expected = Pasted(before, onOneLine);
            LastStep += "paste " + testing::PrintToString(pasted);
            QGuiApplication::clipboard()->setText(QString::fromStdString(pasted));
            SendKeys(edit, Between(0, 1) ? "<C-V>" : "<S-Ins>");
            if (takesKeys) {
                EXPECT_TRUE(Holds(edit.EditText(), expected)) << "pasted " << testing::PrintToString(pasted);
            }
        } else if (action < 94) {
            const Qt::MouseButton button = Between(0, 3) ? Qt::LeftButton : Qt::RightButton;
            LastStep += "mouse";
            Mouse(QEvent::MouseButtonPress, button);
            for (int moves = Between(0, 3); moves > 0; --moves)
                Mouse(QEvent::MouseMove, button);
            Mouse(QEvent::MouseButtonRelease, button);
        } else if (action < 97) {
            LastStep += "properties";
            edit.SetHAlign(TVLHAlign(Between(0, 2)));
            edit.SetOfsX(Between(-30, 30));
            edit.SetEditorMode(Between(0, 1));
        } else {
            const std::string text = Between(0, 4) ? RandomText(Between(0, 40)).first : std::string();
            LastStep += "Text := " + testing::PrintToString(text);
            edit.SetText(QString::fromStdString(text));
        }
    }

    std::mt19937 random{20240917};
    std::string LastStep;
    QWidget window;
    TEditProbe& edit = *new TEditProbe(&window);
};

TEST_F(EditUnderRandomInput, KeepsWellFormedTextWithPositionsInsideItAndPastesAndTypesWhatItShould)
{
    const char* asked = std::getenv("QUILL_EDIT_STEPS");
    const int steps = asked ? std::atoi(asked) : kSteps;
    for (int step = 0; step < steps; ++step) {
        Step();
        ASSERT_TRUE(PositionsInsideTheText(edit.EditText())) << "after step " << step << ", " << LastStep;
        if (step % 8 == 0)
            Snapshot(edit);
        if (HasFailure())
            return;
    }
}

} // namespace

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "AccessibleEvents.h"
#include "PrintQString.h"
#include "VMemoEditor.h"
#include "vedit.h"
#include "vmemotextunit.h"

// The edit's and the memo's text as assistive technology reads it, and the
// events their keys send. Offsets count code points.

namespace {

QAccessibleTextInterface* TextOf(QWidget* widget)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->textInterface() : nullptr;
}

// Types `text` one character at a time, as keys without a code of their own
// (how an on-screen keyboard or a compose sequence types).
void Type(QWidget* widget, const QString& text)
{
    for (const uint codePoint : text.toUcs4()) {
        const QString character = QString::fromUcs4(reinterpret_cast<const char32_t*>(&codePoint), 1);
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, character);
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, character);
        QApplication::sendEvent(widget, &release);
    }
}

std::u32string CodePoints(const QString& text)
{
    const QList<uint> ucs4 = text.toUcs4();
    return std::u32string(ucs4.begin(), ucs4.end());
}

// The text the memo's lines make joined by breaks, built from the store.
std::u32string JoinedLines(TVMemoText& memo)
{
    QString joined;
    const int count = memo.FText->Count(0);
    for (int line = 0; line < count; ++line) {
        if (line > 0)
            joined += QLatin1Char('\n');
        joined += QString::fromStdString(memo.FText->LineStr(0, line));
    }
    return CodePoints(joined);
}

// Applies the text events to `shadow`, checking that what they say was
// removed was there.
void Apply(std::u32string& shadow, const std::vector<AccessibleEvents::TEvent>& events)
{
    for (const AccessibleEvents::TEvent& event : events) {
        if (event.Type != QAccessible::TextInserted && event.Type != QAccessible::TextRemoved
            && event.Type != QAccessible::TextUpdated)
            continue;
        const std::u32string removed = CodePoints(event.Removed);
        ASSERT_LE(std::size_t(event.Position) + removed.size(), shadow.size());
        ASSERT_EQ(shadow.substr(std::size_t(event.Position), removed.size()), removed);
        shadow.replace(std::size_t(event.Position), removed.size(), CodePoints(event.Inserted));
    }
}

} // namespace

TEST(EditAccessible, ReportsTypingMovingAndSelecting)
{
    AccessibleEvents events;
    TVEdit edit(nullptr);
    edit.SetText(QStringLiteral("Жук"));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&edit);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::EditableText);
    EXPECT_TRUE(accessible->state().editable);
    QAccessibleTextInterface* text = accessible->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(0, text->characterCount()), QStringLiteral("Жук"));
    EXPECT_EQ(text->cursorPosition(), 0);

    events.Clear();
    QTest::keyClick(&edit, Qt::Key_Right);
    Type(&edit, QStringLiteral("и"));
    EXPECT_EQ(text->text(0, text->characterCount()), QStringLiteral("Жиук"));
    EXPECT_EQ(text->cursorPosition(), 2);
    const auto inserted = events.Of(QAccessible::TextInserted);
    ASSERT_EQ(inserted.size(), 1u);
    EXPECT_EQ(inserted[0].Position, 1);
    EXPECT_EQ(inserted[0].Inserted, QStringLiteral("и"));
    const auto moves = events.Of(QAccessible::TextCaretMoved);
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].Position, 1);
    EXPECT_EQ(moves[1].Position, 2);
    EXPECT_TRUE(events.Of(QAccessible::TextSelectionChanged).empty());

    // Shift+Left selects the cursor's character and the one before it.
    events.Clear();
    QTest::keyClick(&edit, Qt::Key_Left, Qt::ShiftModifier);
    int start = -1, end = -1;
    text->selection(0, &start, &end);
    ASSERT_EQ(text->selectionCount(), 1);
    EXPECT_EQ(text->text(start, end), QString::fromStdString(edit.EditText().SelectedText()));
    const auto selections = events.Of(QAccessible::TextSelectionChanged);
    ASSERT_EQ(selections.size(), 1u);
    EXPECT_EQ(selections[0].SelectionStart, start);
    EXPECT_EQ(selections[0].SelectionEnd, end);

    // Typing over the selection replaces it in one event.
    const QString selected = text->text(start, end);
    events.Clear();
    Type(&edit, QStringLiteral("o"));
    const auto updated = events.Of(QAccessible::TextUpdated);
    ASSERT_EQ(updated.size(), 1u);
    EXPECT_EQ(updated[0].Position, start);
    EXPECT_EQ(updated[0].Removed, selected);
    EXPECT_EQ(updated[0].Inserted, QStringLiteral("o"));
    EXPECT_EQ(text->selectionCount(), 0);
}

TEST(EditAccessible, CountsCharactersOutsideTheBasicPlaneOnce)
{
    TVEdit edit(nullptr);
    edit.SetText(QString::fromUtf8("a\xF0\x9F\x98\x80" "b c"));  // a, U+1F600, b, space, c
    QAccessibleTextInterface* text = TextOf(&edit);
    EXPECT_EQ(text->characterCount(), 5);
    EXPECT_EQ(text->text(1, 2), QString::fromUtf8("\xF0\x9F\x98\x80"));
    int start = -1, end = -1;
    EXPECT_EQ(text->textAtOffset(4, QAccessible::WordBoundary, &start, &end), QStringLiteral("c"));
    EXPECT_EQ(start, 4);
    EXPECT_EQ(end, 5);
    EXPECT_EQ(text->textAfterOffset(1, QAccessible::CharBoundary, &start, &end), QStringLiteral("b"));
    EXPECT_EQ(start, 2);

    // A tool moves the cursor and selects through the same offsets.
    text->setCursorPosition(2);
    EXPECT_EQ(edit.EditText().CursorX, 3);
    text->setSelection(0, 1, 3);
    EXPECT_EQ(edit.EditText().SelectedText(), "\xF0\x9F\x98\x80" "b");
}

class MemoAccessible : public testing::Test {
protected:
    void SetUp() override
    {
        Memo.SetBounds(0, 0, 400, 300);
        Memo.FText->AddContext();
        Memo.show();
        QApplication::processEvents();
    }

    void Load(const std::vector<std::string>& lines)
    {
        for (const std::string& line : lines)
            Memo.FText->Add(0, line);
    }

    QAccessibleTextInterface* Text() { return TextOf(&Memo); }

    TVMemoText Memo{nullptr};
};

TEST_F(MemoAccessible, ReadsLinesCharactersAndWordsAtOffsets)
{
    Load({"first line", "второй", "", "last"});
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&Memo);
    EXPECT_EQ(accessible->role(), QAccessible::EditableText);
    EXPECT_TRUE(accessible->state().multiLine);
    QAccessibleTextInterface* text = Text();
    EXPECT_EQ(text->characterCount(), 10 + 1 + 6 + 1 + 0 + 1 + 4);
    EXPECT_EQ(text->text(0, text->characterCount()), QStringLiteral("first line\nвторой\n\nlast"));
    EXPECT_EQ(text->text(8, 13), QStringLiteral("ne\nвт"));

    struct TCase {
        int Offset;
        QAccessible::TextBoundaryType Boundary;
        enum { At, Before, After } Where;
        QString Expected;
        int Start;
    };
    const std::vector<TCase> cases = {
        {0, QAccessible::LineBoundary, TCase::At, QStringLiteral("first line\n"), 0},
        {10, QAccessible::LineBoundary, TCase::At, QStringLiteral("first line\n"), 0},
        {11, QAccessible::LineBoundary, TCase::At, QStringLiteral("второй\n"), 11},
        {14, QAccessible::LineBoundary, TCase::Before, QStringLiteral("first line\n"), 0},
        {14, QAccessible::LineBoundary, TCase::After, QStringLiteral("\n"), 18},
        {18, QAccessible::LineBoundary, TCase::At, QStringLiteral("\n"), 18},
        {21, QAccessible::LineBoundary, TCase::At, QStringLiteral("last"), 19},
        {23, QAccessible::LineBoundary, TCase::At, QStringLiteral("last"), 19},
        {13, QAccessible::CharBoundary, TCase::At, QStringLiteral("о"), 13},
        {10, QAccessible::CharBoundary, TCase::At, QStringLiteral("\n"), 10},
        {23, QAccessible::CharBoundary, TCase::At, QString(), 23},
        {7, QAccessible::WordBoundary, TCase::At, QStringLiteral("line"), 6},
        {12, QAccessible::WordBoundary, TCase::At, QStringLiteral("второй"), 11},
        {0, QAccessible::LineBoundary, TCase::Before, QString(), 0},
        {21, QAccessible::LineBoundary, TCase::After, QString(), 23},
    };
    for (const TCase& c : cases) {
        int start = -1, end = -1;
        QString found;
        if (c.Where == TCase::At)
            found = text->textAtOffset(c.Offset, c.Boundary, &start, &end);
        else if (c.Where == TCase::Before)
            found = text->textBeforeOffset(c.Offset, c.Boundary, &start, &end);
        else
            found = text->textAfterOffset(c.Offset, c.Boundary, &start, &end);
        EXPECT_EQ(found, c.Expected) << "offset " << c.Offset << " boundary " << c.Boundary << " case " << c.Where;
        EXPECT_EQ(start, c.Start) << "offset " << c.Offset << " boundary " << c.Boundary << " case " << c.Where;
        EXPECT_EQ(end - start, c.Expected.toUcs4().size()) << "offset " << c.Offset;
    }
}

TEST_F(MemoAccessible, PlacesCaretAndSelectionWithinTheText)
{
    Load({"abc", "de"});
    QAccessibleTextInterface* text = Text();
    TVCursor& c = Memo.FText->VCursor;
    // Beyond its line's end the cursor reads as the line's end, below the
    // text as the text's end.
    c.X = 9;
    c.Y = 1;
    EXPECT_EQ(text->cursorPosition(), 3);
    c.Y = 7;
    EXPECT_EQ(text->cursorPosition(), 6);
    c.X = 2;
    c.Y = 2;
    EXPECT_EQ(text->cursorPosition(), 5);

    // From column 2 of line 1 to column 1 of line 2, both included.
    c.SelPres = true;
    c.SelXStart = 2;
    c.SelYStart = 1;
    c.SelXEnd = 1;
    c.SelYEnd = 2;
    int start = -1, end = -1;
    text->selection(0, &start, &end);
    EXPECT_EQ(text->text(start, end), QStringLiteral("bc\nd"));

    // A tool's selection and caret land on the same cells.
    text->setSelection(0, 1, 2);
    EXPECT_EQ(TVMemoEditor(*Memo.FText, 0).SelectionText().value_or(""), "b\r\n");
    text->setCursorPosition(5);
    EXPECT_EQ(c.X, 2);
    EXPECT_EQ(c.Y, 2);
    EXPECT_FALSE(c.SelPres);
}

// Random keys, typing and pastes over a text of several blocks of lines, with
// a key handler changing a line anywhere now and then:
// after every step the text the events describe, applied to a copy of the
// text before, is the memo's text, and the interface reads that text, the
// caret where the cursor is, and the line at random offsets.
TEST_F(MemoAccessible, EventsAndReadingFollowEveryEdit)
{
    std::mt19937 random(20);
    const std::vector<std::string> pieces = {"a", "bc", "Ж", "\xF0\x9F\x98\x80", " ", "word"};
    std::vector<std::string> lines;
    for (int line = 0; line < 700; ++line) {
        std::string text;
        for (int piece = int(random() % 5); piece > 0; --piece)
            text += pieces[random() % pieces.size()];
        lines.push_back(text);
    }
    Load(lines);
    AccessibleEvents events;
    QAccessibleTextInterface* text = Text();
    std::u32string shadow = JoinedLines(Memo);
    ASSERT_EQ(CodePoints(text->text(0, text->characterCount())), shadow);

    const std::vector<std::pair<int, Qt::KeyboardModifiers>> keys = {{Qt::Key_Left, {}}, {Qt::Key_Right, {}},
        {Qt::Key_Up, {}}, {Qt::Key_Down, {}}, {Qt::Key_Home, {}}, {Qt::Key_End, {}}, {Qt::Key_Return, {}},
        {Qt::Key_Backspace, {}}, {Qt::Key_Delete, {}}, {Qt::Key_PageDown, {}}, {Qt::Key_PageUp, {}},
        {Qt::Key_Right, Qt::ShiftModifier}, {Qt::Key_Down, Qt::ShiftModifier}, {Qt::Key_Left, Qt::ShiftModifier},
        {Qt::Key_V, Qt::ControlModifier}};
    std::string script;
    for (int step = 0; step < 600; ++step) {
        events.Clear();
        const unsigned choice = random() % 10;
        if (choice < 3) {
            const std::string typed = pieces[random() % pieces.size()];
            Type(&Memo, QString::fromStdString(typed));
            script += " type " + typed;
        } else {
            const auto& [key, modifiers] = keys[random() % keys.size()];
            if (key == Qt::Key_V)
                QApplication::clipboard()->setText(QStringLiteral("x\nЖy\n\nz"));
            // Backspace joins lines only at a line's start, where Home
            // takes the cursor half the time.
            if (key == Qt::Key_Backspace && random() % 2 == 0)
                QTest::keyClick(&Memo, Qt::Key_Home);
            // Now and then the memo's key handler changes a line anywhere.
            const unsigned handled = random() % 8;
            const std::int32_t far = std::int32_t(random() % unsigned(Memo.FText->Count(0) + 1));
            if (handled < 3) {
                Memo.SetOnKeyDown(TKeyEvent([&, handled, far](TObject*, std::uint16_t&, TShiftState) {
                    if (handled == 0)
                        Memo.FText->SetLine(0, far, "set Ж");
                    else if (handled == 1)
                        Memo.FText->DeleteLine(0, far);
                    else
                        Memo.FText->InsLine(0, far, "inserted");
                }));
                script += " handler " + std::to_string(handled) + "@" + std::to_string(far);
            }
            QTest::keyClick(&Memo, Qt::Key(key), modifiers);
            Memo.SetOnKeyDown(TKeyEvent());
            script += " key " + std::to_string(key) + "/" + std::to_string(int(modifiers));
        }
        Apply(shadow, events.Events());
        const std::u32string expected = JoinedLines(Memo);
        ASSERT_EQ(shadow, expected) << "after" << script;
        ASSERT_EQ(text->characterCount(), int(expected.size())) << "after" << script;

        // The caret: the cursor's cell, kept within its line and the text.
        const TVCursor& c = Memo.FText->VCursor;
        std::size_t lineStart = 0;
        for (int line = 1; line < c.Y && lineStart <= expected.size(); ++line) {
            const std::size_t lineBreak = expected.find(U'\n', lineStart);
            lineStart = lineBreak == std::u32string::npos ? expected.size() + 1 : lineBreak + 1;
        }
        int caret = int(expected.size());
        if (lineStart <= expected.size()) {
            const std::size_t lineEnd = std::min(expected.find(U'\n', lineStart), expected.size());
            caret = int(std::min(lineStart + std::size_t(c.X - 1), lineEnd));
        }
        ASSERT_EQ(text->cursorPosition(), caret) << "after" << script;
        const auto moves = events.Of(QAccessible::TextCaretMoved);
        if (!moves.empty()) {
            ASSERT_EQ(moves.back().Position, caret) << "after" << script;
        }

        if (expected.empty())
            continue;
        const int offset = int(random() % expected.size());
        int start = -1, end = -1;
        const std::u32string line = CodePoints(text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end));
        const std::size_t first = expected.rfind(U'\n', offset == 0 ? 0 : std::size_t(offset - 1));
        const std::size_t from = offset == 0 || first == std::u32string::npos ? 0 : first + 1;
        const std::size_t to = std::min(expected.find(U'\n', std::size_t(offset)), expected.size() - 1) + 1;
        ASSERT_EQ(start, int(from)) << "offset " << offset << " after" << script;
        ASSERT_EQ(line, expected.substr(from, to - from)) << "offset " << offset << " after" << script;
    }
}

// Programs change the memo's store directly, as the test window fills it, and
// a handler of the memo's own events may too: the text read afterwards is
// the store's, even where the number of lines stays the same.
TEST_F(MemoAccessible, ReadsWhatCodeChangedInTheStoreDirectly)
{
    Load(std::vector<std::string>(700, "line"));
    AccessibleEvents events;
    QAccessibleTextInterface* text = Text();
    struct TCase {
        const char* What;
        std::function<void()> Change;
    };
    const TCase cases[] = {
        {"a line made longer", [&] { Memo.FText->SetLine(0, 3, "a longer line"); }},
        {"a line in a later block made shorter", [&] { Memo.FText->SetLine(0, 600, "l"); }},
        {"a line removed and one added",
            [&] {
                Memo.FText->DeleteLine(0, 10);
                Memo.FText->Add(0, "Жук \xF0\x9F\x98\x80");
            }},
        {"lines inserted in one block and as many deleted in another",
            [&] {
                const std::vector<std::string_view> added = {"first added", "second"};
                Memo.FText->InsLines(0, 500, added);
                Memo.FText->DeleteLines(0, 20, 2);
            }},
        {"a line far from the cursor changed by the memo's key handler",
            [&] {
                Memo.SetOnKeyDown(TKeyEvent([&](TObject*, std::uint16_t&, TShiftState) {
                    Memo.FText->SetLine(0, 650, "changed while a key was handled");
                }));
                QTest::keyClick(&Memo, Qt::Key_Right);
                Memo.SetOnKeyDown(TKeyEvent());
            }},
    };
    for (const TCase& c : cases) {
        // Reading counts the lines as they are before the change.
        ASSERT_EQ(CodePoints(text->text(0, text->characterCount())), JoinedLines(Memo)) << "before " << c.What;
        c.Change();
        const std::u32string expected = JoinedLines(Memo);
        EXPECT_EQ(text->characterCount(), int(expected.size())) << c.What;
        EXPECT_EQ(CodePoints(text->text(0, text->characterCount())), expected) << c.What;
        int start = -1, end = -1;
        const int lastLine = int(expected.rfind(U'\n')) + 1;
        EXPECT_EQ(CodePoints(text->textAtOffset(int(expected.size()) - 1, QAccessible::LineBoundary, &start, &end)),
            expected.substr(std::size_t(lastLine)))
            << c.What;
        EXPECT_EQ(start, lastLine) << c.What;
    }
}

// What a handler of the memo's own events changes anywhere in the store is
// described by the events, from the lines it changed alone: the text the
// events rebuild is the memo's, and they carry no more than those lines.
TEST_F(MemoAccessible, EventsDescribeLinesAHandlerChangesFarFromTheCursor)
{
    Load(std::vector<std::string>(700, "line"));
    AccessibleEvents events;
    QAccessibleTextInterface* text = Text();
    struct TCase {
        const char* What;
        std::function<void()> Handle;
        // The most characters the events may remove and insert in all.
        int Reach;
    };
    TVText& store = *Memo.FText;
    const TCase cases[] = {
        {"a line far below set", [&] { store.SetLine(0, 650, "changed while a key was handled"); }, 40},
        {"a line far above deleted", [&] { store.DeleteLine(0, 3); }, 5},
        {"lines inserted far above",
            [&] {
                const std::vector<std::string_view> added = {"first added", "Жук \xF0\x9F\x98\x80"};
                store.InsLines(0, 5, added);
            },
            30},
        {"a line added at the end", [&] { store.Add(0, "last"); }, 6},
        {"the last line deleted", [&] { store.DeleteLine(0, store.Count(0) - 1); }, 6},
        {"lines far above and far below changed",
            [&] {
                store.SetLine(0, 660, "below");
                store.DeleteLines(0, 2, 2);
            },
            // One run: every line between them is described again.
            std::numeric_limits<int>::max()},
        {"a line split by the memo's own Enter, called by the handler", [&] { Memo.Key_Enter(); }, 6},
        {"a line set and the line after it deleted",
            [&] {
                store.SetLine(0, 600, "set");
                store.DeleteLine(0, 601);
            },
            12},
    };
    for (const TCase& c : cases) {
        Memo.SetOnKeyDown(TKeyEvent([&](TObject*, std::uint16_t&, TShiftState) { c.Handle(); }));
        std::u32string shadow = JoinedLines(Memo);
        ASSERT_EQ(CodePoints(text->text(0, text->characterCount())), shadow) << "before " << c.What;
        events.Clear();
        // The cursor is on line 300, far from every change.
        Memo.FText->VCursor.Y = 300;
        QTest::keyClick(&Memo, Qt::Key_Right);
        Memo.SetOnKeyDown(TKeyEvent());
        Apply(shadow, events.Events());
        EXPECT_EQ(shadow, JoinedLines(Memo)) << c.What;
        qsizetype carried = 0;
        for (const AccessibleEvents::TEvent& event : events.Events())
            carried += event.Removed.size() + event.Inserted.size();
        EXPECT_LE(carried, c.Reach) << c.What;
    }
}

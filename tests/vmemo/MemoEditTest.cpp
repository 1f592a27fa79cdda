/*
 * Drives a memo widget through its key, character, clipboard, mouse and wheel handlers and checks
 * the lines in its store, its cursor record, the clipboard text and the pixels on screen. The
 * MemoEdit fixture paints the memo, sizes it to a fixed grid of whole cells and offers Start to
 * reset the text and cursor. Run turns a script of key words into KeyDown calls and typed
 * characters. Most tests are tables of cases fed through RunCases, each case labelled with
 * SCOPED_TRACE. The pixel tests compare a grab of the real screen with Snapshot, a whole repaint,
 * using Differences.
 */
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QScreen>
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "MemoProbe.h"
#include "PluginTestSupport.h"
#include "TClipboard.h"
#include "UTF8.h"
#include "VirtualKeys.h"
#include "WidgetProbe.h"

// The memo's keys, typing, clipboard, mouse and wheel, driven through the
// handlers the class library calls, read back from the store and the cursor
// record. The memo shows 20 whole columns and 10 whole lines.

namespace {

// The grid SetUp gives the memo, in whole cells. SetUp adds half a cell in each direction and
// asserts that ClWidth and ClHeight still come out as these numbers, so the part cell is not
// counted.
constexpr int kColumns = 20;
constexpr int kRows = 10;
// A sentinel, never a real expectation. When a case's expectedClipboard still holds it, the check
// expects whatever clipboard text the case set before its keys. Two cases also set this text as
// the clipboard itself, so an unchanged clipboard can be seen.
const std::string kUntouched = "clipboard untouched";

// {SelXStart, SelYStart, SelXEnd, SelYEnd}
using TSelection = std::array<int, 4>;

// One step of a script. Run sends Key with Shift through KeyDown when Typed is empty; otherwise it
// types Typed and ignores Key.
struct TStroke {
    std::uint16_t Key = 0;
    TShiftState Shift;
    std::string Typed;  // characters typed instead of a key
};

// Keys in a line of text: "S+Right C+V Del" names keys with their
// modifiers; a word starting with '"' types the rest of the word.
std::vector<TStroke> Strokes(const std::string& script)
{
    // Maps the words a script may use to virtual key codes; F2 is written as VK_F1 + 1. names.at
    // throws std::out_of_range for a word that is not listed, so a misspelt script fails the test
    // instead of pressing nothing.
    static const std::map<std::string, std::uint16_t> names = {{"Back", VK_BACK}, {"Tab", VK_TAB},
        {"Enter", VK_RETURN}, {"Space", VK_SPACE}, {"PgUp", VK_PRIOR}, {"PgDn", VK_NEXT}, {"End", VK_END},
        {"Home", VK_HOME}, {"Left", VK_LEFT}, {"Up", VK_UP}, {"Right", VK_RIGHT}, {"Down", VK_DOWN},
        {"Ins", VK_INSERT}, {"Del", VK_DELETE}, {"A", VK_A}, {"C", VK_C}, {"V", VK_V}, {"X", VK_X},
        {"F2", VK_F1 + 1}};
    std::vector<TStroke> strokes;
    // Start of the next word; words are split at each space.
    std::size_t at = 0;
    while (at < script.size()) {
        std::size_t end = script.find(' ', at);
        if (end == std::string::npos)
            end = script.size();
        std::string word = script.substr(at, end - at);
        // Skips past the space. After the last word, end equals the size, so at goes one past it
        // and the loop stops. For example, "S+Right Del" gives end 7 and at 8, then end 11 and at
        // 12, which ends the loop.
        at = end + 1;
        TStroke stroke;
        // Because words are split at spaces, typed text cannot hold a space. The Space key word
        // only presses VK_SPACE, and the key test shows that this alone types nothing.
        if (word[0] == '"') {
            stroke.Typed = word.substr(1);
            strokes.push_back(stroke);
            continue;
        }
        // Strips any number of prefixes in any order. "C+S+Right" gives ssCtrl | ssShift and the
        // word "Right", so the key is VK_RIGHT.
        for (;;) {
            // rfind with a start position of 0 can only match at 0, so this is a starts-with test.
            if (word.rfind("S+", 0) == 0)
                stroke.Shift |= ssShift;
            else if (word.rfind("C+", 0) == 0)
                stroke.Shift |= ssCtrl;
            else
                break;
            word.erase(0, 2);
        }
        stroke.Key = names.at(word);
        strokes.push_back(stroke);
    }
    return strokes;
}

// Where two pictures of the same size differ, as the rectangle that holds
// every differing pixel; empty when they are equal. Only the pixels `within`
// count, when it is given.
std::string Differences(const QImage& a, const QImage& b, const QRegion& within = {})
{
    // Grows to the bounding rectangle of every differing pixel; uniting with the empty starting
    // rectangle gives the first pixel's own rectangle.
    QRect differing;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((within.isEmpty() || within.contains(QPoint(x, y))) && a.pixel(x, y) != b.pixel(x, y))
                differing |= QRect(x, y, 1, 1);
    // An empty string on equality lets EXPECT_EQ against "" print the differing box when the check
    // fails.
    if (differing.isEmpty())
        return "";
    return "pixels differ from (" + std::to_string(differing.left()) + ", " + std::to_string(differing.top()) + ") to ("
        + std::to_string(differing.right()) + ", " + std::to_string(differing.bottom()) + ")";
}

// The memo on a window of its own, painted once so that it knows its cells,
// with the "runs" plug-in (see MemoTest.cpp).
class MemoEdit : public testing::Test {
protected:
    // Paints twice. The first Snapshot gives the memo its cell size, XStep and YStep. SetBounds
    // then makes it 20½ by 10½ cells; with an XStep of 10 the width is 200 + 5 = 205. The second
    // Snapshot lets the memo count its whole cells at that size before the asserts.
    void SetUp() override
    {
        window.resize(800, 600);
        memo.SetParent(&window);
        memo.SetFontSize(18);
        // The default plug-in for every test; some tests switch to another one.
        memo.SetParserDll(QString::fromStdString(TestPlugin("runs.dll")));
        window.show();
        // Lets the shown window reach the screen before the first paint is measured.
        QApplication::processEvents();
        Snapshot(memo);
        memo.SetBounds(0, 0, kColumns * memo.XStep() + memo.XStep() / 2, kRows * memo.YStep() + memo.YStep() / 2);
        Snapshot(memo);
        ASSERT_EQ(memo.ClWidth(), kColumns);
        ASSERT_EQ(memo.ClHeight(), kRows);
    }

    // A reference into the store's own cursor record, so tests that assign through it move the
    // memo's cursor, view and selection directly.
    TVCursor& Cursor() { return memo.FText->VCursor; }
    // Reads context 0, the one Start fills.
    std::vector<std::string> Lines() { return LinesOf(*memo.FText, 0); }

    // Replaces the text and puts the cursor at (x, y) with the view at the
    // top left.
    void Start(const std::vector<std::string>& lines, int x, int y, std::optional<TSelection> selection = {})
    {
        // Deletes from the front until the store is empty. An empty `lines` then leaves no lines
        // at all, which the "typing into an empty text" case relies on.
        while (memo.FText->Count(0) > 0)
            memo.FText->DeleteLine(0, 0);
        for (const std::string& line : lines)
            memo.FText->Add(0, line);
        // A fresh record drops the selection and view that the previous case left behind before X
        // and Y are set.
        Cursor() = TVCursor();
        Cursor().X = x;
        Cursor().Y = y;
        if (selection) {
            Select(*selection);
        }
        // The Ins key switches to overwrite in some cases; setting insert mode here keeps that
        // state from carrying into the next case.
        memo.SetInsMode(true);
    }

    // Writes the four corners as given, with no reordering. Cases use this to build selections
    // that end before they start, such as {2, 3, 1, 1}.
    void Select(const TSelection& selection)
    {
        Cursor().SelXStart = selection[0];
        Cursor().SelYStart = selection[1];
        Cursor().SelXEnd = selection[2];
        Cursor().SelYEnd = selection[3];
        Cursor().SelPres = true;
    }

    // Gives nullopt whenever SelPres is false, so a cleared selection equals an empty expectation
    // whatever coordinates are left in the record.
    std::optional<TSelection> Selection()
    {
        if (!Cursor().SelPres)
            return std::nullopt;
        return TSelection{Cursor().SelXStart, Cursor().SelYStart, Cursor().SelXEnd, Cursor().SelYEnd};
    }

    // One key as the class library delivers it; gives the key code as the
    // memo left it.
    std::uint16_t Press(std::uint16_t key, TShiftState shift = {})
    {
        // KeyDown can change the code it is given. The key tests expect 0 back for a consumed key
        // and the same code for one the memo passes over.
        memo.KeyDown(key, shift);
        return key;
    }

    // Characters as the class library delivers them: the key, which the
    // memo leaves alone, then the character.
    void Type(const std::string& text)
    {
        // Steps by the length of each UTF-8 sequence, so a two-byte Cyrillic letter reaches
        // UTF8KeyPress as one character, not as two bytes.
        for (std::size_t at = 0; at < text.size();) {
            TUTF8Char character = text.substr(at, UTF8CharacterLength(std::string_view(text).substr(at)));
            at += character.size();
            // The key comes before its character, as the class library delivers it. The scrolling
            // test shows that this key, not the character, brings the view to the cursor.
            Press(VK_PACKET);
            memo.UTF8KeyPress(character);
        }
    }

    void Run(const std::string& script)
    {
        for (const TStroke& stroke : Strokes(script)) {
            if (stroke.Typed.empty())
                Press(stroke.Key, stroke.Shift);
            else
                Type(stroke.Typed);
        }
    }

    // The pixel at the middle of the text cell (column, line), counted from
    // 1 like the cursor, with the view at the top left.
    QPoint CellPixel(int column, int line) const
    {
        // Column 3 with an XStep of 10 gives x = 20 + 5 = 25. This holds only while the view's
        // first column and line are 1.
        return {(column - 1) * memo.XStep() + memo.XStep() / 2, (line - 1) * memo.YStep() + memo.YStep() / 2};
    }

    // Declared first, so it is built before the memo and the line edit that take it as their
    // parent.
    QWidget window;
    // Created on the heap with the window passed in; SetUp also makes the window its parent
    // through SetParent.
    TMemoProbe& memo = *new TMemoProbe(&window);
    // Holds the focus where a test needs to see the memo take it.
    QLineEdit* other = new QLineEdit(&window);
};

// One row of an edit table: the start text, cursor and selection, the clipboard text set before
// the keys, the script, and the expected lines, cursor, selection and clipboard. Rows that stop
// before the last field keep the kUntouched default.
struct TEditCase {
    const char* name;
    std::vector<std::string> lines;
    int x, y;
    std::optional<TSelection> selection;
    std::string clipboard;  // before the keys
    std::string keys;
    std::vector<std::string> expectedLines;
    int expectedX, expectedY;
    std::optional<TSelection> expectedSelection;
    std::string expectedClipboard = kUntouched;
};

// Setup and checks are passed separately, so each test supplies its own start (with or without a
// clipboard) and its own checks. SCOPED_TRACE names the failing row.
void RunCases(const std::vector<TEditCase>& cases, const std::function<void(const TEditCase&)>& start,
    const std::function<void(const TEditCase&)>& check)
{
    for (const TEditCase& c : cases) {
        SCOPED_TRACE(c.name);
        start(c);
        check(c);
    }
}

// Each row starts from fresh text and checks the lines, cursor and selection after its script.
// Every coordinate is counted from 1.
TEST_F(MemoEdit, KeysAndTypingEditTheTextMoveTheCursorAndSelect)
{
    std::vector<std::string> page(30, "abcdef");
    // Rows that type or press Enter expect one extra empty line at the end of the text; rows that
    // only delete, move or select do not. A selection is written {start column, start line, end
    // column, end line}, and several rows expect it to stay in text order even when the cursor has
    // moved to its other side.
    const std::vector<TEditCase> cases = {
        {"typing into an empty text leaves a spare line", {}, 1, 1, {}, "", "\"x", {"x", ""}, 2, 1, {}},
        {"typing beyond the end pads with spaces", {"ab"}, 6, 1, {}, "", "\"c", {"ab   c", ""}, 7, 1, {}},
        {"typing below the text makes the lines up to it", {"ab"}, 2, 3, {}, "", "\"c", {"ab", "", " c", ""}, 3, 3,
            {}},
        {"Cyrillic letters take one column each", {"\xD0\x96\xD1\x83\xD0\xBA"}, 2, 1, {}, "", "\"\xD1\x91\xD1\x8F",
            {"\xD0\x96\xD1\x91\xD1\x8F\xD1\x83\xD0\xBA", ""}, 4, 1, {}},
        {"control characters are typed as they come", {"ab"}, 2, 1, {}, "", "\"\t\x1b", {"a\t\x1b" "b", ""}, 4, 1,
            {}},
        {"overwrite replaces the character under the cursor", {"abc"}, 2, 1, {}, "", "Ins \"x", {"axc", ""}, 3, 1,
            {}},
        {"overwrite just after the last character appends", {"abc"}, 4, 1, {}, "", "Ins \"x", {"abcx", ""}, 5, 1, {}},
        {"typing replaces the selection", {"abcdef"}, 2, 1, TSelection{2, 1, 4, 1}, "", "\"x", {"axef", ""}, 3, 1,
            {}},
        {"Enter splits the line", {"abcd"}, 3, 1, {}, "", "Enter", {"ab", "cd", ""}, 1, 2, {}},
        {"Enter at the end of the last line", {"ab"}, 3, 1, {}, "", "Enter", {"ab", "", ""}, 1, 2, {}},
        {"Enter keeps the selection", {"abcd"}, 3, 1, TSelection{1, 1, 3, 1}, "", "Enter", {"ab", "cd", ""}, 1, 2,
            TSelection{1, 1, 3, 1}},
        {"Delete just after the end joins the next line", {"ab", "cd"}, 3, 1, {}, "", "Del", {"abcd"}, 3, 1, {}},
        {"Delete beyond the end pads before it joins", {"ab", "cd"}, 5, 1, {}, "", "Del", {"ab  cd"}, 5, 1, {}},
        {"Delete at the end of the last line changes nothing", {"ab"}, 3, 1, {}, "", "Del", {"ab"}, 3, 1, {}},
        {"Delete below the text changes nothing", {"ab"}, 1, 3, {}, "", "Del", {"ab"}, 1, 3, {}},
        {"Backspace at column 1 joins the line above", {"ab", "cd"}, 1, 2, {}, "", "Back", {"abcd"}, 3, 1, {}},
        {"Backspace at the first cell does nothing", {"ab"}, 1, 1, {}, "", "Back", {"ab"}, 1, 1, {}},
        {"Backspace beyond the end pads up to the cell before", {"ab"}, 6, 1, {}, "", "Back", {"ab  "}, 5, 1, {}},
        {"Backspace below the text only moves the cursor", {"ab", "cd"}, 1, 4, {}, "", "Back Back", {"ab", "cd"}, 3,
            2, {}},
        {"Shift+Right twice, then Shift+Left", {"abcdef"}, 3, 1, {}, "", "S+Right S+Right S+Left", {"abcdef"}, 4, 1,
            TSelection{3, 1, 4, 1}},
        {"a selection shrunk to one cell is cleared", {"abcdef"}, 3, 1, {}, "", "S+Right S+Left", {"abcdef"}, 3, 1,
            {}},
        {"Shift+Left at column 1 and Shift+Up on line 1 change nothing", {"ab"}, 1, 1, {}, "", "S+Left S+Up", {"ab"},
            1, 1, {}},
        {"Shift+Up selects from the same column a line up", {"abcd", "efgh"}, 3, 2, {}, "", "S+Up",
            {"abcd", "efgh"}, 3, 1, TSelection{3, 1, 3, 2}},
        {"Shift+Up from the end of a one-line selection turns its columns", {"abcdef", "ghijkl"}, 2, 2, {}, "",
            "S+Right S+Right S+Up", {"abcdef", "ghijkl"}, 4, 1, TSelection{4, 1, 2, 2}},
        {"Shift+Down from the start of a one-line selection turns its columns", {"abcdef", "ghijkl"}, 4, 1, {}, "",
            "S+Left S+Left S+Down", {"abcdef", "ghijkl"}, 2, 2, TSelection{4, 1, 2, 2}},
        {"Shift+Down and back up leaves nothing selected", {"abcd", "efgh"}, 3, 1, {}, "", "S+Down S+Up",
            {"abcd", "efgh"}, 3, 1, {}},
        {"Shift+PgDn spans a page; Shift+PgUp takes it back line by line, then selects upwards", page, 2, 3, {}, "",
            "S+PgDn S+PgUp S+PgUp", page, 2, 1, TSelection{2, 1, 2, 3}},
        {"Shift+PgDn selects a page below", page, 2, 3, {}, "", "S+PgDn", page, 2, 13, TSelection{2, 3, 2, 13}},
        {"Shift+Home selects to column 1", {"abcd"}, 3, 1, {}, "", "S+Home", {"abcd"}, 1, 1, TSelection{1, 1, 3, 1}},
        {"Shift+Home on the last line of a selection moves its end", {"abcd", "efgh"}, 3, 1, {}, "", "S+Down S+Home",
            {"abcd", "efgh"}, 1, 2, TSelection{3, 1, 1, 2}},
        {"Shift+End selects to just after the last character", {"abcd"}, 2, 1, {}, "", "S+End", {"abcd"}, 5, 1,
            TSelection{2, 1, 5, 1}},
        {"Shift+End from beyond the end selects back to the cursor's column", {"abc"}, 6, 1, {}, "", "S+End",
            {"abc"}, 4, 1, TSelection{4, 1, 6, 1}},
        {"Ctrl+A selects to the end of the last line and leaves the cursor", {"ab", "cde"}, 2, 2, {}, "", "C+A",
            {"ab", "cde"}, 2, 2, TSelection{1, 1, 4, 2}},
        {"Ctrl+A ends an empty last line at its column 0", {"ab", ""}, 2, 1, {}, "", "C+A", {"ab", ""}, 2, 1,
            TSelection{1, 1, 0, 2}},
        {"Ctrl+A on an empty text selects nothing", {}, 1, 1, {}, "", "C+A", {}, 1, 1, {}},
        {"Ctrl+A on a text whose only line is empty selects nothing", {""}, 1, 1, TSelection{1, 1, 1, 2}, "", "C+A",
            {""}, 1, 1, {}},
        {"Shift+Down after Enter moved the cursor off the selection keeps it in text order",
            {"ab", "cd", "ef", "gh", "ij"}, 1, 1, {}, "", "S+Down Enter S+Down S+Down",
            {"ab", "", "cd", "ef", "gh", "ij"}, 1, 5, TSelection{1, 2, 1, 5}},
        {"Shift+Up from above a selection keeps it in text order", {"abc", "def", "ghi", "jkl"}, 1, 2,
            TSelection{1, 3, 2, 4}, "", "S+Up", {"abc", "def", "ghi", "jkl"}, 1, 1, TSelection{2, 1, 1, 3}},
        {"Shift+Left from before a selection keeps it in text order", {"abcdef"}, 2, 1, TSelection{3, 1, 5, 1}, "",
            "S+Left", {"abcdef"}, 1, 1, TSelection{1, 1, 3, 1}},
        {"Shift+PgDn from below a selection keeps it in text order", page, 1, 5, TSelection{1, 1, 2, 3}, "", "S+PgDn",
            page, 1, 15, TSelection{2, 3, 1, 15}},
        {"a movement key clears the selection", {"abcd"}, 3, 1, TSelection{1, 1, 3, 1}, "", "Right", {"abcd"}, 4, 1,
            {}},
        {"Left stops at column 1, Up at line 1; Right and Down go on past the text", {"ab"}, 2, 2, {}, "",
            "Left Left Up Up Right Right Right Down Down", {"ab"}, 4, 3, {}},
        {"Ctrl does not change the movement keys", {"abcd"}, 3, 1, {}, "", "C+Left C+S+Right", {"abcd"}, 3, 1,
            TSelection{2, 1, 3, 1}},
        {"PgDn has no bound, PgUp stops at line 1", {"a"}, 1, 5, {}, "", "PgDn PgDn PgUp PgUp PgUp", {"a"}, 1, 1,
            {}},
        {"End goes after the last character, below the text to column 1", {"abc"}, 1, 1, {}, "", "End", {"abc"}, 4,
            1, {}},
        {"End below the text", {"abc"}, 5, 3, {}, "", "End", {"abc"}, 1, 3, {}},
        {"Home", {"abc"}, 3, 1, {}, "", "Home", {"abc"}, 1, 1, {}},
        {"a selection starting at column 0 deletes from column 1, where the cursor goes", {"ab", ""}, 2, 2, {}, "",
            "C+A S+Up \"x", {"xb", ""}, 2, 1, {}},
    };
    RunCases(cases,
        [&](const TEditCase& c) {
            // The row's start text, cursor and selection are set, then its script runs.
            Start(c.lines, c.x, c.y, c.selection);
            Run(c.keys);
        },
        [&](const TEditCase& c) {
            // Lines includes the spare empty line that typing or Enter leaves.
            EXPECT_EQ(Lines(), c.expectedLines);
            EXPECT_EQ(Cursor().X, c.expectedX);
            EXPECT_EQ(Cursor().Y, c.expectedY);
            // Compared as optionals, so a row whose selection is cleared expects nullopt.
            EXPECT_EQ(Selection(), c.expectedSelection);
        });
}

// Like the previous test, but each row also sets the clipboard and checks it afterwards.
TEST_F(MemoEdit, SelectionDeleteCopyAndPasteThroughTheirKeys)
{
    // Copied text gives each line of the selection followed by CR LF, and the end column is
    // included. On "abcdef", {2, 1, 4, 1} copies "bcd", while Del on the same selection, made
    // rightwards, deletes only "bc". Pasted text splits at CR LF, LF or a lone CR.
    const std::vector<TEditCase> cases = {
        {"Delete on a selection made rightwards keeps the cell under the cursor", {"abcdef"}, 2, 1, {}, "",
            "S+Right S+Right Del", {"adef"}, 2, 1, {}},
        {"copying the same selection takes that cell too", {"abcdef"}, 2, 1, {}, "", "S+Right S+Right C+C",
            {"abcdef"}, 4, 1, TSelection{2, 1, 4, 1}, "bcd\r\n"},
        {"Delete on a selection made leftwards deletes all of it", {"abcdef"}, 5, 1, {}, "", "S+Left S+Left Del",
            {"abf"}, 3, 1, {}},
        {"Shift+Down from column 1 and Delete empty the line but keep it", {"a", "bc", "de"}, 1, 2, {}, "",
            "S+Down Del", {"a", "", "de"}, 1, 2, {}},
        {"Backspace deletes the selection alone", {"abcdef"}, 2, 1, TSelection{4, 1, 5, 1}, "", "Back", {"abcf"}, 4,
            1, {}},
        {"a selection over three lines deletes into one line", {"abc", "def", "ghi", "jkl"}, 2, 1, {}, "",
            "S+Down S+Down Del", {"ahi", "jkl"}, 2, 1, {}},
        {"Ctrl+X copies the cell under the cursor but does not delete it", {"abcdef"}, 2, 1, {}, "",
            "S+Right S+Right C+X", {"adef"}, 2, 1, {}, "bcd\r\n"},
        {"copying three lines gives three pieces, each with CR LF", {"abc", "def", "ghi"}, 2, 1,
            TSelection{2, 1, 2, 3}, "", "C+C", {"abc", "def", "ghi"}, 2, 1, TSelection{2, 1, 2, 3},
            "bc\r\ndef\r\ngh\r\n"},
        {"copying lines below the text gives empty pieces", {"abc"}, 2, 1, TSelection{2, 1, 1, 3}, "", "C+C", {"abc"},
            2, 1, TSelection{2, 1, 1, 3}, "bc\r\n\r\n\r\n"},
        {"copying without a selection leaves the clipboard", {"abc"}, 2, 1, {}, kUntouched, "C+C", {"abc"}, 2, 1,
            {}},
        {"copying a selection starting below the text leaves the clipboard", {"abc"}, 2, 3, TSelection{1, 3, 4, 3},
            kUntouched, "C+C", {"abc"}, 2, 3, TSelection{1, 3, 4, 3}},
        {"Ctrl+Insert and Ctrl+Shift+Insert copy", {"abc"}, 1, 1, TSelection{1, 1, 2, 1}, "", "C+Ins", {"abc"}, 1, 1,
            TSelection{1, 1, 2, 1}, "ab\r\n"},
        {"Ctrl+Shift+Insert copies", {"abc"}, 1, 1, TSelection{2, 1, 3, 1}, "", "C+S+Ins", {"abc"}, 1, 1,
            TSelection{2, 1, 3, 1}, "bc\r\n"},
        {"pasting without a line break inserts in the line", {"abcd"}, 3, 1, {}, "XY", "C+V", {"abXYcd", ""}, 5, 1,
            {}, "XY"},
        {"a final line break adds no line", {"abcd"}, 3, 1, {}, "XY\r\n", "C+V", {"abXYcd", ""}, 5, 1, {}, "XY\r\n"},
        {"two lines at column 3 of five characters", {"abcde"}, 3, 1, {}, "XY\nZ", "C+V", {"abXY", "Zcde", ""}, 2, 2,
            {}, "XY\nZ"},
        {"every kind of line break", {"ab"}, 2, 1, {}, "1\r\n2\n3\r4\n\r5", "S+Ins", {"a1", "2", "3", "4", "", "5b", ""}, 2,
            6, {}, "1\r\n2\n3\r4\n\r5"},
        {"pasting at column 8 of three characters pads with four spaces", {"abc"}, 8, 1, {}, "X", "C+V",
            {"abc    X", ""}, 9, 1, {}, "X"},
        {"pasting below the text makes the lines up to it", {"abc"}, 2, 3, {}, "X", "C+V", {"abc", "", " X", ""}, 3,
            3, {}, "X"},
        {"pasting replaces the selection", {"abcdef"}, 2, 1, TSelection{2, 1, 3, 1}, "XY", "C+V", {"aXYdef", ""}, 4,
            1, {}, "XY"},
        {"pasting an empty clipboard only deletes the selection", {"abcdef"}, 2, 1, TSelection{2, 1, 3, 1}, "", "C+V",
            {"adef"}, 2, 1, {}, ""},
        {"a lone line break pastes one empty line", {"abcd"}, 3, 1, {}, "\r\n", "C+V", {"abcd", ""}, 3, 1, {},
            "\r\n"},
        {"copying after Enter moved the cursor off the selection", {"ab", "cd", "ef", "gh", "ij"}, 1, 1, {}, "",
            "S+Down Enter S+Down S+Down C+C", {"ab", "", "cd", "ef", "gh", "ij"}, 1, 5, TSelection{1, 2, 1, 5},
            "\r\ncd\r\nef\r\ng\r\n"},
        {"cutting after Enter moved the cursor off the selection", {"ab", "cd", "ef", "gh", "ij"}, 1, 1, {}, "",
            "S+Down Enter S+Down S+Down C+X", {"ab", "", "gh", "ij"}, 1, 2, {}, "\r\ncd\r\nef\r\ng\r\n"},
        {"a selection ending lines before it starts copies nothing", {"abc", "def", "ghi"}, 1, 1,
            TSelection{2, 3, 1, 1}, "", "C+C", {"abc", "def", "ghi"}, 1, 1, TSelection{2, 3, 1, 1}},
        {"a selection ending columns before it starts copies nothing", {"abcdef"}, 1, 1, TSelection{5, 1, 2, 1}, "",
            "C+Ins", {"abcdef"}, 1, 1, TSelection{5, 1, 2, 1}},
        {"cutting a selection that ends before it starts deletes nothing and goes to its start",
            {"abc", "def", "ghi"}, 1, 1, TSelection{2, 3, 1, 1}, "", "C+X", {"abc", "def", "ghi"}, 2, 3, {}},
        {"Delete with the cursor in the end column of another line deletes the whole selection", {"ab", "cd", "ef"},
            1, 1, {}, "", "S+Down Enter Del", {"", "cd", "ef"}, 1, 1, {}},
        {"Ctrl+A and Delete from column 1 of the last line", {"abc", "de"}, 1, 2, {}, "", "C+A Del", {""}, 1, 1, {}},
        {"Ctrl+A and Delete from the end column of the last line on another line", {"abc", "de"}, 2, 1, {}, "",
            "C+A Del", {""}, 1, 1, {}},
        {"Ctrl+A and Delete from the last character", {"abc", "de"}, 2, 2, {}, "", "C+A Del", {""}, 1, 1, {}},
        {"Ctrl+A and Delete from the end of the text", {"abc", "de"}, 3, 2, {}, "", "C+A Back", {""}, 1, 1, {}},
        {"Ctrl+A and Delete from an empty last line", {"abc", ""}, 1, 2, {}, "", "C+A Del", {""}, 1, 1, {}},
        {"Ctrl+A and Ctrl+X remove what they copy", {"abc", "de"}, 2, 2, {}, "", "C+A C+X", {""}, 1, 1, {},
            "abc\r\nde\r\n"},
        {"Ctrl+A and Ctrl+X over an empty last line", {"abc", ""}, 1, 2, {}, "", "C+A C+X", {""}, 1, 1, {},
            "abc\r\n\r\n"},
        {"Ctrl+A on a text whose only line is empty copies nothing", {""}, 1, 1, {}, "", "C+A C+C Del", {""}, 1, 1,
            {}},
    };
    RunCases(cases,
        [&](const TEditCase& c) {
            Start(c.lines, c.x, c.y, c.selection);
            // Set before the keys. For rows whose clipboard is kUntouched, this puts the sentinel
            // text on the clipboard, so the check can tell that nothing replaced it.
            Clipboard().SetAsText(c.clipboard);
            Run(c.keys);
        },
        [&](const TEditCase& c) {
            EXPECT_EQ(Lines(), c.expectedLines);
            EXPECT_EQ(Cursor().X, c.expectedX);
            EXPECT_EQ(Cursor().Y, c.expectedY);
            EXPECT_EQ(Selection(), c.expectedSelection);
            // kUntouched in the expected column means "what was set before the keys".
            const std::string expected = c.expectedClipboard == kUntouched ? c.clipboard : c.expectedClipboard;
            EXPECT_EQ(Clipboard().AsText(), expected);
        });
}

// For each key, checks whether the memo consumes it (leaves 0) and whether it passes it on to
// OnKeyDown. A passed-on key also brings the view to the cursor and paints once; a key that is not
// passed on does neither.
TEST_F(MemoEdit, KeysAreConsumedAsTheMapSaysAndPassedOnWithTheirCode)
{
    // consumed: KeyDown leaves 0 in the code. passedOn: OnKeyDown fires, the view follows the
    // cursor and the memo paints once.
    struct Case {
        const char* name;
        std::uint16_t key;
        TShiftState shift;
        int x, y;
        bool consumed;
        bool passedOn;
    } cases[] = {
        {"Backspace", VK_BACK, {}, 2, 1, true, true},
        {"Enter", VK_RETURN, {}, 2, 1, true, true},
        {"Ctrl+Space", VK_SPACE, ssCtrl, 2, 1, true, true},
        {"Space types through the character handler", VK_SPACE, {}, 2, 1, false, true},
        {"Ctrl+A", VK_A, ssCtrl, 2, 1, true, true},
        {"A types through the character handler", VK_A, {}, 2, 1, false, true},
        {"Shift+V", VK_V, ssShift, 2, 1, false, true},
        {"Shift+Left at column 1 still consumed", VK_LEFT, ssShift, 1, 1, true, true},
        {"Insert", VK_INSERT, {}, 2, 1, true, true},
        {"Shift+Delete", VK_DELETE, ssShift, 2, 1, true, true},
        {"Tab is left to the focus", VK_TAB, {}, 2, 1, false, true},
        {"F2", VK_F1 + 1, {}, 2, 1, false, true},
        {"Shift+Home at column 1 does nothing at all", VK_HOME, ssShift, 1, 1, false, false},
        {"Shift+End below the text does nothing at all", VK_END, ssShift, 2, 3, false, false},
    };
    // The codes the OnKeyDown handler is given, cleared before each key.
    std::vector<std::uint16_t> seen;
    memo.SetOnKeyDown(TKeyEvent([&](TObject*, std::uint16_t& key, TShiftState) { seen.push_back(key); }));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start({"abc"}, c.x, c.y);
        // Puts the view's first column at 5, right of every cursor column used here (1 or 2).
        // Passing a key on then shows up as WX becoming the cursor's column.
        Cursor().WX = 5;
        seen.clear();
        // Flushes the paint that Start's changes queued, so the counter created next sees only the
        // key's own paint.
        QApplication::processEvents();
        const PaintCounter paints(&memo);
        const std::uint16_t left = Press(c.key, c.shift);
        QApplication::processEvents();
        EXPECT_EQ(left, c.consumed ? 0 : c.key);
        if (c.passedOn) {
            // A single entry equal to the code the memo left: 0 for consumed keys, the key itself
            // otherwise.
            EXPECT_EQ(seen, std::vector<std::uint16_t>{left}) << "OnKeyDown with the code as the memo left it";
            EXPECT_EQ(Cursor().WX, Cursor().X) << "the view follows the cursor";
            EXPECT_EQ(paints.Count, 1);
        } else {
            EXPECT_TRUE(seen.empty());
            EXPECT_EQ(Cursor().WX, 5);
            EXPECT_EQ(paints.Count, 0);
        }
    }
}

// The cursor sits at column 5, past "abc", so its cell shows only the cursor colour. That pixel
// switches between CursorIColor for insert and CursorRColor for overwrite.
TEST_F(MemoEdit, InsertTogglesOverwriteAndTheCursorColour)
{
    Start({"abc"}, 5, 1);
    // A fresh Snapshot each time, so each read shows the current mode's colour.
    const auto cursorColour = [&] { return Snapshot(memo).pixel(CellPixel(5, 1)); };
    EXPECT_EQ(cursorColour(), ToQColor(memo.CursorIColor()).rgb());
    Press(VK_INSERT);
    EXPECT_FALSE(memo.InsMode());
    EXPECT_EQ(cursorColour(), ToQColor(memo.CursorRColor()).rgb());
    // Ctrl+Shift+Insert copies instead of toggling, so overwrite mode stays on.
    Press(VK_INSERT, ssShift | ssCtrl);
    EXPECT_FALSE(memo.InsMode()) << "Ctrl+Shift+Insert copies";
    Press(VK_INSERT);
    EXPECT_TRUE(memo.InsMode());
    EXPECT_EQ(cursorColour(), ToQColor(memo.CursorIColor()).rgb());
}

// The text fills all twenty visible columns and the cursor is on the last one. The typed character
// takes the cursor to column 21, outside the view, and the view moves only when the next key
// arrives: 21 − 20 + 1 = 2.
TEST_F(MemoEdit, TypingDoesNotScrollUntilTheNextKey)
{
    Start({std::string(kColumns, 'a')}, kColumns, 1);
    TUTF8Char character = "b";
    memo.UTF8KeyPress(character);
    EXPECT_EQ(Cursor().X, kColumns + 1);
    EXPECT_EQ(Cursor().WX, 1);
    Press(VK_PACKET);
    EXPECT_EQ(Cursor().WX, 2);
}

// A typed character, and a key that changes nothing, repaint the cursor's
// row alone; what reaches the screen must be what a whole repaint draws.
TEST_F(MemoEdit, RepaintingTheCursorsRowAloneLeavesTheScreenAsAWholeRepaint)
{
    struct Case {
        const char* before;  // painted before the keys
        const char* keys;
        bool rowAlone;
    } cases[] = {
        {"", "\"xy", true},
        {"", "F2", true},
        {"Right Right", "\"z", true},
        {"S+Down", "\"v", false},
        {"", "Enter", false},
    };
    // Started once for all the cases. Each case's keys run from wherever the previous case left
    // the cursor and selection.
    Start({"abcdef", "ghijkl", "mnopqr", "stuvwx"}, 3, 2);
    // Rows 2 to 5, clear of the rounded corners and of the window shape's
    // edge.
    const QRect rows(1, memo.YStep(), memo.width() - 2, 4 * memo.YStep());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // The keys run before the counter exists, and their paints are flushed next, so only the
        // case's own keys are counted.
        Run(c.before);
        QApplication::processEvents();
        const PaintCounter paints(&memo);
        Run(c.keys);
        QApplication::processEvents();
        // A repaint of the cursor's row alone is exactly one row high. Otherwise all four rows
        // checked must have been repainted.
        if (c.rowAlone)
            EXPECT_EQ(paints.Repainted.boundingRect().height(), memo.YStep());
        else
            EXPECT_TRUE((QRegion(rows) - paints.Repainted).isEmpty());
        const QPoint origin = memo.mapTo(&window, QPoint(0, 0));
        // What actually reached the screen, not what the memo would paint now. It is cut out at
        // the memo's place in the window and compared with a whole repaint from Snapshot.
        const QImage onScreen = window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(onScreen.copy(rows.translated(origin)), Snapshot(memo).copy(rows));
    }
}

// Accented capitals, stacked and lower marks and letters from a fallback font
// draw beyond their row's height: the partial repaint after a typed
// character must still give what a whole repaint gives, above and below the
// typed row, over neighbours whose glyphs reach into it, and where the old
// glyph reached further than the new one.
TEST_F(MemoEdit, AfterTypingTheScreenIsAWholeRepaintWhereverTheGlyphsReach)
{
    // Glyphs that draw above their row; marksBelow holds combining marks drawn below it.
    const std::string tallCapitals = "ẪẪǺẤ";
    const std::string marksBelow = "q\u0316\u0316\u0316";
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        int x, y;
        bool insert;
        std::string typed;
    } cases[] = {
        {"tall capitals on row 3", {"abc", "def", "ghi", "jkl"}, 1, 3, true, tallCapitals},
        {"stacked accents", {"abc", "def", "ghi"}, 2, 2, true, "e\u0301\u0301\u0301"},
        {"marks below", {"abc", "def"}, 2, 2, true, marksBelow},
        {"a letter from a fallback font", {"abc", "def", "ghi"}, 3, 2, true, "∰∰"},
        {"overwriting tall capitals", {"abc", "ẪẪ", "ghi"}, 1, 2, false, "ab"},
        {"under a row whose marks reach down", {"abc", "ab " + marksBelow, ""}, 1, 3, true, "x"},
        {"above a row whose capitals reach up", {"abc", "def", tallCapitals}, 1, 2, true, "xy"},
        {"at the last whole row, above the part row", {"", "", "", "", "", "", "", "", "", ""}, 2, 10, true,
            marksBelow},
    };
    // Words keep their marks in one token, drawn as one piece.
    memo.SetParserDll(QString::fromStdString(TxtPlugin()));
    // Square corners, so that the whole memo can be compared.
    memo.SetAngleRoundLeftTop(false);
    memo.SetAngleRoundLeftBottom(false);
    memo.SetAngleRoundRightTop(false);
    memo.SetAngleRoundRightBottom(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.lines, c.x, c.y);
        // Only the overwrite row turns insert mode off; Start turns it back on for the next row.
        memo.SetInsMode(c.insert);
        // Paints the whole memo before typing, so that any difference afterwards comes from the
        // partial repaints.
        memo.repaint();
        // The screen catches up after each character, as it does for a
        // person. The characters come without their keys, whose own repaint
        // would cover what the character replaced.
        for (std::size_t at = 0; at < c.typed.size();) {
            TUTF8Char character = c.typed.substr(at, UTF8CharacterLength(std::string_view(c.typed).substr(at)));
            at += character.size();
            memo.UTF8KeyPress(character);
            QApplication::processEvents();
        }
        const QPoint origin = memo.mapTo(&window, QPoint(0, 0));
        const QImage onScreen = window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        // No region is given, so every pixel of the memo counts. The square corners set above make
        // that comparison possible.
        EXPECT_EQ(Differences(onScreen.copy(memo.rect().translated(origin)), Snapshot(memo)), "");
    }
}

// Typing at the right edge moves the view a column a key, and moving it
// back to a cursor left of it moves it by many. Where the glyphs keep to
// their cells, the pixels shown move with the view and the rest is painted:
// the screen must still show inside the shape what a whole repaint shows,
// outside it what was there before, with glyphs leaving their cells or their
// rows on the rows shown and on those that moved out of view.
TEST_F(MemoEdit, MovingTheViewSidewaysShowsWhatAWholeRepaintShows)
{
    // Longer than the twenty visible columns, so typing at its edge, or moving back to the start,
    // scrolls the view sideways.
    const std::string code = "for (int i = 0; i < count; ++i) total += value[i] * 2;";
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        // wx is the view's first column, set after Start. A wx larger than the cursor's column, as
        // in the row with 3 and 12, makes the first key move the view back by many columns.
        int x, y, wx;  // the cursor and the view's first column
        bool round;
        std::string typed;
        // The greatest share of the memo's area that the last key may repaint; 0.5 allows half of
        // it. Keeping under this bound shows that the shown pixels were moved instead of painted
        // again.
        double mostRepainted;  // of the view, at the last key
        std::optional<TSelection> selection = {};
    } cases[] = {
        {"ASCII in round corners", {code, code, "short", "", code + code, code, code}, kColumns, 2, 1, true, "abcd",
            0.5},
        {"square corners", {code, code, code}, kColumns, 3, 1, false, "xyz", 0.5},
        {"back to a cursor left of the view", {code, code, code, code}, 3, 2, 12, true, "q", 0.9},
        {"rows leaving their cells", {code, "ẪẪǺẤ" + code, code, "q\u0316\u0316\u0316" + code, "∰∰" + code,
            "\t" + code, "ẪẪ", code}, kColumns, 3, 1, true, "abc", 1.0},
        {"past the end of the other lines", {"short", code + code, "", code, code + code + code}, 100, 5, 81, true,
            "ab", 0.3},
        // F2 types nothing and keeps the selection; the view moves to the
        // cursor alone.
        {"a selection shown, moved by a key that types nothing", {code, code, code, code}, 3, 2, 12, true, "", 0.9,
            TSelection{5, 1, 30, 3}},
    };
    memo.SetParserDll(QString::fromStdString(TxtPlugin()));
    // Qt moves no pixels of a widget that another overlaps.
    other->move(window.width() - other->width(), window.height() - other->height());
    const auto onScreen = [&] {
        const QPoint origin = memo.mapTo(&window, QPoint(0, 0));
        const QImage screen = window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        return screen.copy(memo.rect().translated(origin));
    };
    // QRegion's rectangles do not overlap, so their summed areas give the region's exact pixel
    // count. 64-bit sums keep a large region from overflowing.
    const auto area = [](const QRegion& region) {
        std::int64_t pixels = 0;
        for (const QRect& rect : region)
            pixels += std::int64_t(rect.width()) * rect.height();
        return double(pixels);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Corners are set per row because the rows alternate between round and square.
        memo.SetAngleRoundLeftTop(c.round);
        memo.SetAngleRoundLeftBottom(c.round);
        memo.SetAngleRoundRightTop(c.round);
        memo.SetAngleRoundRightBottom(c.round);
        Start(c.lines, c.x, c.y, c.selection);
        Cursor().WX = c.wx;
        // A whole paint reaches the screen before `before` is grabbed. `before` supplies the
        // pixels outside the round shape that must stay unchanged.
        memo.repaint();
        QApplication::processEvents();
        const QImage before = onScreen();
        // The check below asserts that round corners really give a mask smaller than the
        // rectangle; otherwise the "outside the shape" comparison would cover no pixels.
        const QRegion shape = c.round ? memo.mask() : QRegion(memo.rect());
        ASSERT_EQ(shape != QRegion(memo.rect()), c.round);
        std::optional<PaintCounter> lastKey;
        for (std::size_t at = 0; at < c.typed.size();) {
            TUTF8Char character = c.typed.substr(at, UTF8CharacterLength(std::string_view(c.typed).substr(at)));
            at += character.size();
            // Re-created before each key, so once the loop ends it holds only the last key's
            // repaint.
            lastKey.emplace(&memo);
            Press(VK_PACKET);
            memo.UTF8KeyPress(character);
            QApplication::processEvents();
        }
        if (c.typed.empty()) {
            lastKey.emplace(&memo);
            // F2 comes back unconsumed, and the selection check after it shows the key kept the
            // selection.
            EXPECT_EQ(Press(VK_F1 + 1), VK_F1 + 1);
            QApplication::processEvents();
            EXPECT_EQ(Selection(), c.selection);
        }
        // The view must have moved; otherwise nothing sideways was tested.
        ASSERT_NE(Cursor().WX, c.wx) << "the view moved";
        // Before the snapshot, which paints the whole memo once more.
        const QRegion repainted = lastKey->Repainted;
        const QImage shown = onScreen();
        // Inside the shape, the screen must match a whole repaint; outside it, it must match the
        // grab taken before the keys.
        EXPECT_EQ(Differences(shown, Snapshot(memo), shape), "");
        if (c.round) {
            EXPECT_EQ(Differences(shown, before, QRegion(memo.rect()) - shape), "") << "outside the shape";
        }
        // For example, a limit of 0.3 allows at most three tenths of the memo's pixels to be
        // repainted by the last key.
        EXPECT_LE(area(repainted), c.mostRepainted * area(memo.rect()));
    }
}

// With a selection, a clipboard and focus elsewhere, every key, edit call, mouse call and the
// wheel must leave the text, cursor, clipboard, context count and focus as they were.
TEST_F(MemoEdit, AContextThatDoesNotExistMakesEveryEntryPointDoNothing)
{
    Start({"abc"}, 2, 1, TSelection{1, 1, 2, 1});
    other->setFocus();
    Clipboard().SetAsText("clip");
    // The store has one context (checked below), so index 3 names none.
    memo.SetLinesContext(3);
    int keyEvents = 0;
    int moveEvents = 0;
    memo.SetOnKeyDown(TKeyEvent([&](TObject*, std::uint16_t&, TShiftState) { ++keyEvents; }));
    memo.SetOnMouseMove(TMouseMoveEvent([&](TObject*, TShiftState, int, int) { ++moveEvents; }));
    // A full copy of the record, compared with == at the end.
    const TVCursor before = Cursor();

    // With Ctrl these are delete, enter, paste, move and copy. Each code must come back unchanged,
    // meaning not consumed.
    for (std::uint16_t key : {VK_DELETE, VK_RETURN, VK_V, VK_RIGHT, VK_C}) {
        std::uint16_t code = key;
        memo.KeyDown(code, ssCtrl);
        EXPECT_EQ(code, key);
    }
    TUTF8Char character = "x";
    memo.UTF8KeyPress(character);
    memo.Selection_Delete();
    memo.PasteTextSelection();
    memo.GetTextSelection();
    memo.Key_Enter();
    memo.Key_Delete();
    memo.Key_Backspace();
    memo.MouseDown(mbLeft, ssShift, 50, 50);
    memo.MouseMove(ssLeft, 80, 80);
    memo.MouseUp(mbLeft, {}, 80, 80);
    // False means the wheel was not handled.
    EXPECT_FALSE(memo.DoMouseWheel({}, -120, {0, 0}));

    EXPECT_EQ(keyEvents, 0);
    EXPECT_EQ(moveEvents, 1) << "the move event fires before the guard";
    EXPECT_EQ(memo.FText->ContextCount(), 1);
    EXPECT_EQ(Lines(), std::vector<std::string>{"abc"});
    EXPECT_EQ(Cursor(), before);
    EXPECT_EQ(Clipboard().AsText(), "clip");
    // The press did nothing, so focus stays on the line edit set above.
    EXPECT_FALSE(memo.hasFocus());
}

// Mouse positions are given as visible cells and turned into pixels. With the view at (wx, wy), a
// press at visible cell (1, 1) puts the cursor at (wx, wy).
TEST_F(MemoEdit, TheMousePlacesTheCursorSelectsByDragAndClearsOnAClick)
{
    struct TMouse {
        enum { Down, Move, Up, ShiftDown } kind;
        int column, line;  // the visible cell, from 1; 0 and below lie left of or above the memo
    };
    // The middle of the visible cell; left of and above the memo too, where
    // the pixel divided by the cell size, truncated towards zero, gives the
    // cell's index.
    const auto pixel = [](int cell, int step) { return (cell - 1) * step + (cell >= 1 ? step / 2 : -step / 2); };
    struct Case {
        const char* name;
        int wx, wy;
        std::optional<TSelection> selection;
        std::vector<TMouse> events;
        int x, y;
        std::optional<TSelection> expected;
        int wxAfter, wyAfter;
    } cases[] = {
        {"a press at (0, 0) of a scrolled view", 5, 10, {}, {{TMouse::Down, 1, 1}}, 5, 10, {}, 5, 10},
        {"a press keeps the selection until the release", 1, 1, TSelection{1, 1, 2, 1}, {{TMouse::Down, 4, 2}}, 4, 2,
            TSelection{1, 1, 2, 1}, 1, 1},
        {"a click clears the selection", 1, 1, TSelection{1, 1, 2, 1}, {{TMouse::Down, 4, 2}, {TMouse::Up, 4, 2}}, 4,
            2, {}, 1, 1},
        {"a drag to the right on one line", 1, 1, {},
            {{TMouse::Down, 3, 2}, {TMouse::Move, 4, 2}, {TMouse::Move, 6, 2}, {TMouse::Up, 6, 2}}, 6, 2,
            TSelection{3, 2, 6, 2}, 1, 1},
        {"dragging back past the pressed cell turns the selection around", 1, 1, {},
            {{TMouse::Down, 3, 2}, {TMouse::Move, 5, 2}, {TMouse::Move, 1, 2}}, 1, 2, TSelection{1, 2, 3, 2}, 1, 1},
        {"a single move to the left selects in text order", 1, 1, {},
            {{TMouse::Down, 6, 3}, {TMouse::Move, 2, 3}, {TMouse::Up, 2, 3}}, 2, 3, TSelection{2, 3, 6, 3}, 1, 1},
        {"a drag over lines, up and then down past the anchor", 1, 1, {},
            {{TMouse::Down, 6, 3}, {TMouse::Move, 2, 2}, {TMouse::Move, 2, 5}}, 2, 5, TSelection{6, 3, 2, 5}, 1, 1},
        {"a Shift+press selects from the cursor to the pressed cell", 1, 1, {},
            {{TMouse::Down, 2, 2}, {TMouse::Up, 2, 2}, {TMouse::ShiftDown, 5, 3}}, 5, 3, TSelection{2, 2, 5, 3}, 1, 1},
        {"a Shift+press before the cursor", 1, 1, {},
            {{TMouse::Down, 5, 3}, {TMouse::Up, 5, 3}, {TMouse::ShiftDown, 2, 2}}, 2, 2, TSelection{2, 2, 5, 3}, 1, 1},
        {"a Shift+press on the cursor keeps the selection", 1, 1, TSelection{1, 1, 2, 1}, {{TMouse::ShiftDown, 1, 1}},
            1, 1, TSelection{1, 1, 2, 1}, 1, 1},
        {"releasing a Shift+press where it was pressed clears the selection", 1, 1, {},
            {{TMouse::Down, 2, 2}, {TMouse::Up, 2, 2}, {TMouse::ShiftDown, 5, 3}, {TMouse::Up, 5, 3}}, 5, 3, {}, 1,
            1},
        {"dragging above the memo scrolls up one line a move", 1, 10, {},
            {{TMouse::Down, 3, 1}, {TMouse::Move, 3, 0}, {TMouse::Move, 3, 0}}, 3, 8, TSelection{3, 8, 3, 10}, 1, 8},
        {"dragging left of column 1 stays on column 1", 1, 1, {}, {{TMouse::Down, 3, 2}, {TMouse::Move, -1, 2}}, 1, 2,
            TSelection{1, 2, 3, 2}, 1, 1},
    };
    // Each row restarts from three fixed lines with the focus on the line edit, so the focus check
    // after the loop sees the last row's press.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start({"abcdefgh", "ijklmnop", "qrstuvwx"}, 1, 1, c.selection);
        other->setFocus();
        Cursor().WX = c.wx;
        Cursor().WY = c.wy;
        for (const TMouse& event : c.events) {
            const int x = pixel(event.column, memo.XStep());
            const int y = pixel(event.line, memo.YStep());
            switch (event.kind) {
            case TMouse::Down:
                memo.MouseDown(mbLeft, ssLeft, x, y);
                break;
            case TMouse::ShiftDown:
                memo.MouseDown(mbLeft, ssLeft | ssShift, x, y);
                break;
            case TMouse::Move:
                memo.MouseMove(ssLeft, x, y);
                break;
            case TMouse::Up:
                memo.MouseUp(mbLeft, {}, x, y);
                break;
            }
        }
        EXPECT_EQ(Cursor().X, c.x);
        EXPECT_EQ(Cursor().Y, c.y);
        EXPECT_EQ(Selection(), c.expected);
        EXPECT_EQ(Cursor().WX, c.wxAfter);
        EXPECT_EQ(Cursor().WY, c.wyAfter);
    }
    // The last row starts with a press, so this shows that a press moves the focus from the line
    // edit to the memo.
    EXPECT_TRUE(memo.hasFocus()) << "a press focuses the memo";
}

TEST_F(MemoEdit, MovesWithoutTheButtonOnlyRepaintAndTheMouseWaitsForTheFirstPaint)
{
    // A move with no button held repaints once and leaves the cursor and selection alone.
    Start({"abcdef"}, 2, 1);
    const PaintCounter paints(&memo);
    memo.MouseMove({}, 100, 10);
    QApplication::processEvents();
    EXPECT_EQ(paints.Count, 1);
    EXPECT_EQ(Cursor().X, 2);
    EXPECT_FALSE(Cursor().SelPres);

    // A new memo has measured no cells yet.
    TMemoProbe fresh(nullptr);
    fresh.FText->Add(0, "abc");
    fresh.MouseDown(mbLeft, ssShift, 100, 100);
    fresh.MouseMove(ssLeft, 150, 150);
    fresh.MouseUp(mbLeft, {}, 150, 150);
    EXPECT_EQ(fresh.FText->VCursor.X, 1);
    EXPECT_EQ(fresh.FText->VCursor.Y, 1);
    EXPECT_FALSE(fresh.FText->VCursor.SelPres);
    EXPECT_FALSE(fresh.hasFocus());
}

TEST_F(MemoEdit, TheWheelScrollsTheViewByItsStepBetweenLineOneAndTheLastLine)
{
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kLines = 1010;
    struct Case {
        int wy, step, delta, expected;
    } cases[] = {{2, 2, 120, 1}, {5, 2, 120, 3}, {1, 2, 120, 1}, {1, 2, -120, 3}, {1000, 3, -120, 1003}, {4, 2, 0, 6},
        // Down to the last line at the top and no further, whatever the
        // step; a view the cursor took lower stays where it is.
        {1009, 3, -120, kLines}, {1, kMax, -120, kLines}, {3, kMin, 120, kLines}, {5000, 2, -120, 5000},
        {5000, 2, 120, 4998}, {kMax, kMax, 120, 1},
        // A negative step never takes the view above line 1.
        {5, -3, -120, 2}, {2, -3, -120, 1}, {3, kMin, -120, 1}};
    // Each row restarts from these lines with a fresh cursor record.
    const std::vector<std::string> text(kLines, "abc");
    for (const Case& c : cases) {
        Start(text, 2, 1);
        // The step is set through Qt's property system by name.
        memo.setProperty("MouseWheelStep", c.step);
        Cursor().WY = c.wy;
        memo.DoMouseWheel({}, c.delta, {0, 0});
        EXPECT_EQ(Cursor().WY, c.expected) << "from " << c.wy << " by " << c.step << ", " << c.delta;
        EXPECT_EQ(Cursor().Y, 1) << "the cursor stays";
    }
}

// A notch of the largest step cannot leave the next click, and the typing
// after it, billions of lines below the text.
TEST_F(MemoEdit, AWheelNotchOfTheLargestStepKeepsTheTextWithinReach)
{
    constexpr int kMax = std::numeric_limits<int>::max();
    Start({"abc", "de"}, 1, 1);
    memo.setProperty("MouseWheelStep", kMax);
    memo.DoMouseWheel({}, -120, {0, 0});
    ASSERT_EQ(Cursor().WY, 2);
    // Paints at the new view, so the click below finds its cells.
    Snapshot(memo);

    const QPoint bottom = CellPixel(3, kRows);
    memo.MouseDown(mbLeft, ssLeft, bottom.x(), bottom.y());
    memo.MouseUp(mbLeft, {}, bottom.x(), bottom.y());
    EXPECT_EQ(Cursor().Y, 1 + kRows);
    TUTF8Char character = "x";
    memo.UTF8KeyPress(character);
    EXPECT_EQ(memo.FText->Count(0), kRows + 2) << "lines up to the cursor and a spare one";
}

// With the cursor taken to the last line number by the keys, painting, the
// mouse and the keys go on from there without passing it.
TEST_F(MemoEdit, ACursorAtTheLastLineNumberPaintsAndTakesTheMouseAndKeys)
{
    constexpr int kMax = std::numeric_limits<int>::max();
    Start({"abc"}, 1, 1);
    // Cursor on the last int line. Left makes the memo bring the view to it, with the cursor on
    // the last visible row: kMax − 10 + 1.
    Cursor().Y = kMax;
    Run("Left");
    ASSERT_EQ(Cursor().WY, kMax - kRows + 1);
    Snapshot(memo);

    const QPoint bottom = CellPixel(3, kRows);
    // Clicking visible row 10 lands on kMax again, at column 3.
    memo.MouseDown(mbLeft, ssLeft, bottom.x(), bottom.y());
    memo.MouseUp(mbLeft, {}, bottom.x(), bottom.y());
    EXPECT_EQ(Cursor().X, 3);
    EXPECT_EQ(Cursor().Y, kMax);
    Snapshot(memo);
    // Keys that would go below kMax, alone or after a step up, with and without Shift.
    for (const char* keys : {"Down", "PgDn", "S+Down", "S+PgDn", "S+Up S+PgDn", "S+Up S+Down", "Right S+Right"}) {
        SCOPED_TRACE(keys);
        Run(keys);
        EXPECT_GE(Cursor().Y, kMax - 1);
        EXPECT_LE(Cursor().WY, Cursor().Y) << "the view holds the cursor";
        // A selection, if there is one, must not start on a later line than it ends.
        EXPECT_FALSE(Cursor().SelPres && Cursor().SelYStart > Cursor().SelYEnd);
        // A paint at each new position, so painting there is exercised too.
        Snapshot(memo);
    }
}

// Text from another program may hold anything; the memo keeps every line of
// it, and copying it back gives the same lines, each followed by CR LF.
TEST_F(MemoEdit, ForeignTextPastesWholeAndCopiesBackLineForLine)
{
    // A tab, a NUL byte, a lone CR, a malformed byte, an empty line and no
    // final break. The clipboard turns the malformed byte into U+FFFD.
    const std::string pasted = std::string("a\tb\r\n\xD0\x96\0z\rx\xFFy\n\nend", 18);
    const std::vector<std::string> lines = {
        "a\tb", std::string("\xD0\x96\0z", 4), "x\xEF\xBF\xBDy", "", "end"};
    Start({}, 1, 1);
    Clipboard().SetAsText(pasted);
    Run("C+V");
    std::vector<std::string> withSpare = lines;
    withSpare.push_back("");
    EXPECT_EQ(Lines(), withSpare);
    // Each line's stored length in characters must equal UTF8Length of its bytes, so the NUL
    // counts as one character.
    for (std::int32_t i = 0; i < memo.FText->Count(0); ++i)
        EXPECT_EQ(memo.FText->LineLen(0, i), UTF8Length(memo.FText->LineStr(0, i)));

    // The spare line is copied too, as an empty last piece.
    Run("C+A C+C");
    // Six pieces, each ending in CR LF, the last one empty for the spare line.
    std::string copied;
    for (const std::string& line : withSpare)
        copied += line + "\r\n";
    EXPECT_EQ(Clipboard().AsText(), copied);

    // Pasted again, the same lines come back, with a spare line after them.
    Start({}, 1, 1);
    Run("C+V");
    withSpare.push_back("");
    EXPECT_EQ(Lines(), withSpare);
}

// Other programs read the clipboard's bytes as UTF-8 without checking them:
// a text with a malformed byte reaches them with U+FFFD in its place, a
// well-formed one byte for byte.
TEST_F(MemoEdit, CopiedBytesAreAlwaysWellFormedUTF8)
{
    // Reads the raw text/plain bytes from Qt's clipboard, the bytes other programs get. No mime
    // data gives an empty string.
    const auto copiedBytes = [this](const std::vector<std::string>& lines) {
        Start(lines, 1, 1);
        Run("C+A C+C");
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        const QByteArray bytes = data ? data->data(QStringLiteral("text/plain")) : QByteArray();
        return std::string(bytes.constData(), std::size_t(bytes.size()));
    };
    // Well-formed lines come back byte for byte, each followed by CR LF.
    EXPECT_EQ(copiedBytes({"ab", "\xD0\x96\xE2\x82\xAC"}), "ab\r\n\xD0\x96\xE2\x82\xAC\r\n");
    // The memo counts each byte of a cut-off sequence as a character.
    EXPECT_EQ(copiedBytes({"x\xFFy", "\xE2\x82"}), "x\xEF\xBF\xBDy\r\n\xEF\xBF\xBD\xEF\xBF\xBD\r\n");
}

// The plug-in sees a NUL inside a line as one character of its own, so the
// characters after it keep their columns and colours.
TEST_F(MemoEdit, CharactersAfterAPastedNulShowInTheirColumns)
{
    Start({}, 1, 1);
    // Five bytes, given as a length so the NUL inside is kept.
    Clipboard().SetAsText(std::string("11\0" "22", 5));
    Run("C+V Down");
    const QImage image = Snapshot(memo);
    for (int column : {4, 5}) {
        const QRect cell(1 + (column - 1) * memo.XStep(), 0, memo.XStep(), memo.YStep());
        int teal = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                teal += image.pixel(x, y) == ToQColor(clTeal).rgb();
        // At least four teal pixels must fall in each of columns 4 and 5, where the '2's should
        // sit.
        EXPECT_GE(teal, 4) << "the '2' in column " << column;
    }
}

// The recorder plug-in logs every line it is given, one a line.
TEST_F(MemoEdit, BulkEditsParseEachLineTheyStoreOnce)
{
    // Every line the store parses is logged by this plug-in.
    memo.SetParserDll(QString::fromStdString(TestPlugin("recorder.dll")));
    const auto parses = [] {
        // Looks up the plug-in's ParserStatusStr export through the handle the store keeps and
        // counts the newlines in what it returns, one per parsed line.
        const auto log = reinterpret_cast<const char* (*)()>(dlsym(TVText::ParserHandle(), "ParserStatusStr"));
        const std::string text = log();
        return std::count(text.begin(), text.end(), '\n');
    };
    // Calls the plug-in's ParserConfig export, used here to empty the log.
    const auto clearLog = [] { reinterpret_cast<void (*)()>(dlsym(TVText::ParserHandle(), "ParserConfig"))(); };
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        int x, y;
        std::optional<TSelection> selection;
        std::string clipboard, keys;
        // For example, four pasted lines at the cursor: the cursor's line and three new lines,
        // four parses.
        long parses;
    } cases[] = {
        {"four pasted lines: the cursor line and three new ones", {"ab", "cd"}, 2, 1, {}, "1\n2\n3\n4", "C+V", 4},
        {"a paste far beyond the end: the spare line and the padded line", {"abc"}, 40, 1, {}, "x", "C+V", 2},
        {"typing far beyond the end", {"abc", ""}, 40, 1, {}, "", "\"x", 1},
        {"deleting a selection over four lines", {"ab", "cd", "ef", "gh", "ij"}, 1, 1, TSelection{2, 1, 1, 4}, "",
            "Del", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.lines, c.x, c.y, c.selection);
        Clipboard().SetAsText(c.clipboard);
        // Cleared after Start, so the lines Start adds are not counted, only those the keys cause.
        clearLog();
        Run(c.keys);
        EXPECT_EQ(parses(), c.parses);
    }
}

} // namespace

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "InputMethodProbe.h"
#include "MemoProbe.h"
#include "PluginTestSupport.h"
#include "UTF8.h"
#include "VirtualKeys.h"
#include "WidgetProbe.h"

// The memo and input methods: committed text typed as keys type it, the
// composition shown at the cursor without touching the text, and the
// answers an input method asks for. The "runs" plug-in colours the text: a
// run of a digit in the digit's type's colour, any other run white (type 0),
// the colour a composition is drawn in too.

namespace {

constexpr int kColumns = 20;
constexpr int kRows = 10;

// {SelXStart, SelYStart, SelXEnd, SelYEnd}
using TSelection = std::array<int, 4>;

QRgb Rgb(TGraphicsColor colour)
{
    return ToQColor(colour).rgb();
}

// The colour most pixels of the area have.
QRgb Background(const QImage& image, const QRect& area)
{
    std::map<QRgb, int> counts;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb most = 0;
    int mostCount = -1;
    for (const auto& [colour, count] : counts)
        if (count > mostCount)
            std::tie(most, mostCount) = std::tie(colour, count);
    return most;
}

// Every pixel where two pictures of one size differ.
QRegion Differences(const QImage& a, const QImage& b)
{
    QRegion differing;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                differing += QRect(x, y, 1, 1);
    return differing;
}

class MemoInput : public testing::Test {
protected:
    void SetUp() override
    {
        window.resize(800, 600);
        memo.SetParent(&window);
        memo.SetColor(clNavy);
        memo.SetFontSize(18);
        memo.SetParserDll(QString::fromStdString(TestPlugin("runs.dll")));
        // Square corners, so that the whole memo can be compared.
        memo.SetAngleRoundLeftTop(false);
        memo.SetAngleRoundLeftBottom(false);
        memo.SetAngleRoundRightTop(false);
        memo.SetAngleRoundRightBottom(false);
        window.show();
        QApplication::processEvents();
        Snapshot(memo);
        memo.SetBounds(0, 0, kColumns * memo.XStep() + memo.XStep() / 2, kRows * memo.YStep() + memo.YStep() / 2);
        Snapshot(memo);
        ASSERT_EQ(memo.ClWidth(), kColumns);
        ASSERT_EQ(memo.ClHeight(), kRows);
        memo.SetOnUTF8KeyPress(TUTF8KeyPressEvent([this](TObject*, TUTF8Char& character) { typed += character; }));
    }

    TVCursor& Cursor() { return memo.FText->VCursor; }
    std::vector<std::string> Lines() { return LinesOf(*memo.FText, 0); }

    // Replaces the text and puts the cursor at (x, y), with the view at the
    // top left, in insert mode.
    void Start(const std::vector<std::string>& lines, int x, int y, std::optional<TSelection> selection = {})
    {
        while (memo.FText->Count(0) > 0)
            memo.FText->DeleteLine(0, 0);
        for (const std::string& line : lines)
            memo.FText->Add(0, line);
        Cursor() = TVCursor();
        Cursor().X = x;
        Cursor().Y = y;
        if (selection) {
            Cursor().SelXStart = (*selection)[0];
            Cursor().SelYStart = (*selection)[1];
            Cursor().SelXEnd = (*selection)[2];
            Cursor().SelYEnd = (*selection)[3];
            Cursor().SelPres = true;
        }
        memo.SetInsMode(true);
        typed.clear();
    }

    // The pixels of visible cell (column, row), counted from 0, as the
    // cursor cell covers them.
    QRect Cell(int column, int row) const
    {
        return QRect(column * memo.XStep(), row * memo.YStep(), memo.XStep(), memo.YStep());
    }

    QWidget window;
    TMemoProbe& memo = *new TMemoProbe(&window);
    QLineEdit* other = new QLineEdit(&window);
    // The characters the published character event saw.
    std::string typed;
};

TEST_F(MemoInput, CommittedTextIsTypedCharacterByCharacterAsKeysTypeIt)
{
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        int x, y;
        std::optional<TSelection> selection;
        bool insert;
        std::string committed;
        std::vector<std::string> expectedLines;
        int expectedX, expectedY;
    } cases[] = {
        {"into a line", {"5555566666"}, 6, 1, {}, true, "ab", {"55555ab66666", ""}, 8, 1},
        {"beyond the line's end, padded", {"55"}, 5, 1, {}, true, "xy", {"55  xy", ""}, 7, 1},
        {"below the text", {"55"}, 2, 3, {}, true, "z", {"55", "", " z", ""}, 3, 3},
        {"over a selection, the cursor on its end cell", {"abcdef"}, 4, 1, TSelection{2, 1, 4, 1}, true,
            "\xD0\x96", {"a\xD0\x96" "def", ""}, 3, 1},
        {"over a selection, the cursor at its start", {"abcdef"}, 2, 1, TSelection{2, 1, 4, 1}, true, "\xD0\x96",
            {"a\xD0\x96" "ef", ""}, 3, 1},
        {"over a selection of three lines", {"abc", "def", "ghi"}, 2, 3, TSelection{2, 1, 2, 3}, true, "Q",
            {"aQhi", ""}, 3, 1},
        {"overwriting", {"abcdef"}, 2, 1, {}, false, "XY", {"aXYdef", ""}, 4, 1},
        {"overwriting past the end appends", {"ab"}, 2, 1, {}, false, "xyz", {"axyz", ""}, 5, 1},
        {"Cyrillic", {"\xD0\xB0\xD0\xB1\xD0\xB2"}, 2, 1, {}, true, "\xD0\xB6\xD1\x91",
            {"\xD0\xB0\xD0\xB6\xD1\x91\xD0\xB1\xD0\xB2", ""}, 4, 1},
        {"CJK, one character beyond the 16-bit range", {"ab"}, 2, 1, {}, true,
            "\xE4\xB8\xAD\xE6\x96\x87\xF0\xA0\x80\x80", {"a\xE4\xB8\xAD\xE6\x96\x87\xF0\xA0\x80\x80" "b", ""}, 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same characters typed as the keyboard types them.
        Start(c.lines, c.x, c.y, c.selection);
        memo.SetInsMode(c.insert);
        for (std::size_t at = 0; at < c.committed.size();) {
            TUTF8Char character = c.committed.substr(at, UTF8CharacterLength(std::string_view(c.committed).substr(at)));
            at += character.size();
            memo.UTF8KeyPress(character);
        }
        const std::vector<std::string> typedLines = Lines();
        const TVCursor typedCursor = Cursor();

        Start(c.lines, c.x, c.y, c.selection);
        memo.SetInsMode(c.insert);
        Compose(memo, QStringLiteral("\u3042"));
        Commit(memo, QString::fromStdString(c.committed));
        EXPECT_EQ(Lines(), c.expectedLines);
        EXPECT_EQ(Cursor().X, c.expectedX);
        EXPECT_EQ(Cursor().Y, c.expectedY);
        EXPECT_FALSE(Cursor().SelPres);
        EXPECT_EQ(Lines(), typedLines);
        EXPECT_TRUE(Cursor() == typedCursor);
        EXPECT_EQ(typed, c.committed);
    }
}

TEST_F(MemoInput, ACommitReplacesTheTextAroundTheCursorThatTheInputMethodNames)
{
    struct Case {
        const char* name;
        std::string line;
        int x;
        std::optional<TSelection> selection;
        QString committed;
        int start, length;  // UTF-16 units from the cursor
        std::vector<std::string> expectedLines;
        int expectedX;
    } cases[] = {
        {"two characters before the cursor go", "abcdef", 4, {}, "", -2, 2, {"adef"}, 2},
        {"the word before the cursor is replaced", "abc def", 8, {}, "XYZ", -3, 3, {"abc XYZ", ""}, 8},
        {"characters after the cursor go", "abcd", 2, {}, "", 1, 2, {"ab"}, 3},
        {"a character beyond the 16-bit range", "a\xF0\xA0\x80\x80" "b", 4, {}, "c", -3, 2, {"acb", ""}, 3},
        {"from a cursor beyond the line's end, the line's end", "ab", 6, {}, "", -1, 1, {"a"}, 2},
        {"nothing to replace leaves the cursor beyond the end", "ab", 6, {}, "x", 0, 3, {"ab   x", ""}, 7},
        {"a selection stays out of it", "abcdef", 3, TSelection{3, 1, 5, 1}, "", -1, 1, {"acdef"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start({c.line}, c.x, 1, c.selection);
        CommitReplacing(memo, c.committed, c.start, c.length);
        EXPECT_EQ(Lines(), c.expectedLines);
        EXPECT_EQ(Cursor().X, c.expectedX);
        EXPECT_FALSE(Cursor().SelPres);
    }
}

TEST_F(MemoInput, ACompositionShowsAtTheCursorUnderlinedAndPushesTheRestAlong)
{
    Start({"5555566666", "7777"}, 6, 1);
    const QImage before = Snapshot(memo);
    Compose(memo, QStringLiteral("aa"));
    const QImage composing = Snapshot(memo);
    // Nothing is stored yet.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"5555566666", "7777"}));
    EXPECT_EQ(Cursor().X, 6);
    EXPECT_EQ(typed, "");

    // Right of the composition's two cells the row shows what it showed from
    // the cursor's cell on, the cursor cell itself included.
    const int left = 5 * memo.XStep();
    const int shift = 2 * memo.XStep();
    const QRect tail(left + shift, 0, memo.width() - left - shift, memo.YStep());
    EXPECT_EQ(composing.copy(tail), before.copy(tail.translated(-shift, 0)));
    // The other rows and the cells before the cursor are untouched.
    const QRegion changed = Differences(before, composing);
    EXPECT_TRUE((changed - QRect(left, 0, memo.width() - left, memo.YStep())).isEmpty());

    // Committed, the text shows as the memo draws it: the same picture but
    // for the underline, which lies below the baseline under the composed
    // characters.
    Commit(memo, QStringLiteral("aa"));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"55555aa66666", "7777"}));
    const QImage committed = Snapshot(memo);
    const QFontMetrics metrics(memo.StyleFont(0).ToQFont());
    const QRegion underline = Differences(composing, committed);
    ASSERT_FALSE(underline.isEmpty());
    EXPECT_TRUE((underline - QRect(left, metrics.ascent(), shift + 1, memo.YStep() - metrics.ascent())).isEmpty());
    // A full line of the text's colour under both characters.
    bool fullLine = false;
    for (int y = metrics.ascent(); y < memo.YStep(); ++y) {
        int white = 0;
        for (int x = left + 1; x < left + shift; ++x)
            white += composing.pixel(x, y) == Rgb(clWhite);
        fullLine = fullLine || white >= shift - 2;
    }
    EXPECT_TRUE(fullLine);
}

// Glyphs whose ink leaves their row, when a composition pushes them along,
// show where the committed text will put them, above and below the row too:
// the picture differs from the committed one in the composition's cells
// alone. The composition is of digits, so that committed it is a token of
// its own and the text around it is drawn in the same pieces.
TEST_F(MemoInput, GlyphsPushedAlongShowTheirInkWhereTheCommittedTextPutsIt)
{
    const std::string tallCapitals = "\u1EAA\u1EAA\u01FA\u1EA4";
    struct Case {
        const char* name;
        std::string line;
        int x;
    } cases[] = {
        {"tall capitals after the cursor", "55555" + tallCapitals, 6},
        {"letters from a fallback font after the cursor", "55555\u2230\u2230", 6},
        {"the cursor inside a word of tall capitals", tallCapitals, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start({"abc", c.line, "def"}, c.x, 2);
        Compose(memo, QStringLiteral("77"));
        const QImage composing = Snapshot(memo);
        Commit(memo, QStringLiteral("77"));
        const QImage committed = Snapshot(memo);
        // The underline may reach a pixel past the cells.
        const QRect composition((c.x - 1) * memo.XStep(), memo.YStep(), 2 * memo.XStep() + 1, memo.YStep());
        const QRegion outside = Differences(composing, committed) - composition;
        EXPECT_TRUE(outside.isEmpty()) << "first differing pixels at " << outside.boundingRect().x() << ","
                                       << outside.boundingRect().y();
    }
}

TEST_F(MemoInput, ACancelledCompositionLeavesTextSelectionAndPictureAsTheyWere)
{
    Start({"5555566666", "abc"}, 4, 1, TSelection{2, 1, 4, 1});
    const TVCursor cursor = Cursor();
    const QImage before = Snapshot(memo);
    Compose(memo, QStringLiteral("x"));
    Compose(memo, QStringLiteral("xy"));
    ASSERT_NE(Snapshot(memo), before);
    CancelComposition(memo);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"5555566666", "abc"}));
    EXPECT_TRUE(Cursor() == cursor);
    EXPECT_EQ(typed, "");
    EXPECT_EQ(Snapshot(memo), before);
}

TEST_F(MemoInput, TheInputMethodPlacesTheCompositionsCursorAndColoursItsParts)
{
    const QRgb aqua = Rgb(clAqua);
    Start({"5555566666"}, 3, 1);
    Compose(memo, QStringLiteral("abc"), {CompositionCursor(1)});
    QImage picture = Snapshot(memo);
    EXPECT_EQ(Background(picture, Cell(3, 0)), aqua);
    EXPECT_NE(Background(picture, Cell(2, 0)), aqua);
    EXPECT_NE(Background(picture, Cell(5, 0)), aqua);

    Compose(memo, QStringLiteral("abc"), {CompositionCursor(1, false)});
    picture = Snapshot(memo);
    for (int column = 0; column < kColumns; ++column)
        EXPECT_NE(Background(picture, Cell(column, 0)), aqua) << column;

    // The clause being converted on red, the rest on the memo's background.
    Compose(memo, QStringLiteral("abc"), {CompositionBackground(1, 2, Qt::red)});
    picture = Snapshot(memo);
    EXPECT_EQ(Background(picture, Cell(2, 0)), Rgb(clNavy));
    EXPECT_EQ(Background(picture, Cell(3, 0)), Rgb(clRed));
    EXPECT_EQ(Background(picture, Cell(4, 0)), Rgb(clRed));
    EXPECT_EQ(Background(picture, Cell(5, 0)), aqua);
}

TEST_F(MemoInput, TheCursorRectangleIsTheCellWhereTheCursorShows)
{
    struct Case {
        const char* name;
        int x, y, wx, wy;
        QString composing;
        QList<QInputMethodEvent::Attribute> attributes;
        int column, row;  // the visible cell expected
    } cases[] = {
        {"at the top left", 1, 1, 1, 1, "", {}, 0, 0},
        {"inside the text", 4, 2, 1, 1, "", {}, 3, 1},
        {"beyond the text", 15, 9, 1, 1, "", {}, 14, 8},
        {"scrolled", 9, 6, 5, 4, "", {}, 4, 2},
        {"after a composition", 4, 2, 1, 1, "ab", {}, 5, 1},
        {"within a composition", 4, 2, 1, 1, "ab", {CompositionCursor(1)}, 4, 1},
        {"a composition beyond the 16-bit range", 4, 2, 1, 1, "\U00020000\U00020001", {CompositionCursor(2)}, 4, 1},
        {"scrolled, after a composition", 9, 6, 5, 4, "xyz", {}, 7, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start({"111", "2222222", "333"}, c.x, c.y);
        Cursor().WX = c.wx;
        Cursor().WY = c.wy;
        if (!c.composing.isEmpty())
            Compose(memo, c.composing, c.attributes);
        ASSERT_EQ(Cursor().WX, c.wx);
        ASSERT_EQ(Cursor().WY, c.wy);
        const QRect reported = AskInputMethodQuery(memo, Qt::ImCursorRectangle).toRect();
        EXPECT_EQ(reported, Cell(c.column, c.row));
        EXPECT_EQ(Background(Snapshot(memo), reported), Rgb(clAqua));
        CancelComposition(memo);
    }
}

TEST_F(MemoInput, TheTextAroundTheCursorIsItsLineCountedInUtf16Units)
{
    // a, zhe, a CJK letter, one beyond the 16-bit range (two units), b.
    const std::string line = "a\xD0\xB6\xE4\xB8\xAD\xF0\xA0\x80\x80" "b";
    const QString text = QString::fromStdString(line);
    struct Case {
        const char* name;
        int x, y;
        std::optional<TSelection> selection;
        QString surrounding;
        int cursor, anchor;
        QString selected;
    } cases[] = {
        {"at the start", 1, 1, {}, text, 0, 0, ""},
        {"after the two-unit letter", 5, 1, {}, text, 5, 5, ""},
        {"beyond the end, at the end", 9, 1, {}, text, 6, 6, ""},
        {"below the text", 3, 3, {}, "", 0, 0, ""},
        {"on the end cell of a selection", 4, 1, TSelection{2, 1, 4, 1}, text, 3, 1, text.mid(1, 2)},
        {"at the start of a selection", 2, 1, TSelection{2, 1, 4, 1}, text, 1, 5, text.mid(1, 4)},
        {"at the end of a selection from the line above", 3, 2, TSelection{4, 1, 3, 2}, "xyz", 2, 0, "xy"},
        {"at the start of a selection to the line below", 2, 1, TSelection{2, 1, 2, 2}, text, 1, 6, text.mid(1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start({line, "xyz"}, c.x, c.y, c.selection);
        EXPECT_EQ(AskInputMethodQuery(memo, Qt::ImSurroundingText).toString(), c.surrounding);
        EXPECT_EQ(AskInputMethodQuery(memo, Qt::ImCursorPosition).toInt(), c.cursor);
        EXPECT_EQ(AskInputMethodQuery(memo, Qt::ImAnchorPosition).toInt(), c.anchor);
        EXPECT_EQ(AskInputMethodQuery(memo, Qt::ImCurrentSelection).toString(), c.selected);
    }
}

TEST_F(MemoInput, AKeyAClickOrLeavingEndsACompositionTheInputMethodDoesNotCommit)
{
    // No input method runs here to commit on request, so what it composed
    // is dropped, as Qt's own editors drop it.
    Start({"5555566666", "abc"}, 3, 1);
    const QImage plain = Snapshot(memo);

    Compose(memo, QStringLiteral("xy"));
    std::uint16_t key = VK_RIGHT;
    memo.KeyDown(key, {});
    EXPECT_EQ(Cursor().X, 4);
    Cursor().X = 3;
    EXPECT_EQ(Snapshot(memo), plain);

    Compose(memo, QStringLiteral("xy"));
    memo.MouseDown(mbLeft, {}, 4 * memo.XStep() + 1, memo.YStep() + 1);
    EXPECT_EQ(Cursor().X, 5);
    EXPECT_EQ(Cursor().Y, 2);
    Cursor().X = 3;
    Cursor().Y = 1;
    EXPECT_EQ(Snapshot(memo), plain);

    memo.SetFocus();
    QApplication::processEvents();
    ASSERT_TRUE(memo.hasFocus());
    Compose(memo, QStringLiteral("xy"));
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(Snapshot(memo), plain);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"5555566666", "abc"}));
}

TEST_F(MemoInput, TakesInputOnlyWhileItsContextExists)
{
    Start({"abc"}, 2, 1);
    EXPECT_TRUE(memo.testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_TRUE(AskInputMethodQuery(memo, Qt::ImEnabled).toBool());
    EXPECT_TRUE(AskInputMethodQuery(memo, Qt::ImHints).toInt() & Qt::ImhMultiLine);
    EXPECT_EQ(AskInputMethodQuery(memo, Qt::ImFont).value<QFont>(), memo.StyleFont(0).ToQFont());

    memo.SetLinesContext(5);
    EXPECT_FALSE(AskInputMethodQuery(memo, Qt::ImEnabled).toBool());
    EXPECT_FALSE(AskInputMethodQuery(memo, Qt::ImSurroundingText).isValid());
    const QImage inert = Snapshot(memo);
    Compose(memo, QStringLiteral("xy"));
    EXPECT_EQ(Snapshot(memo), inert);
    Commit(memo, QStringLiteral("xy"));
    memo.SetLinesContext(0);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"abc"}));
    EXPECT_EQ(typed, "");
}

} // namespace

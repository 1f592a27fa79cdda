#include <QApplication>
#include <QFontMetrics>
#include <QScreen>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "PluginTestSupport.h"
#include "VMemoRepaintRows.h"
#include "VToken.h"
#include "WidgetProbe.h"
#include "vmemotextunit.h"

// The memo's painting read back from pixels, cell by cell of the grid that
// the memo measured. Most tests use the "runs" plug-in: one token per run of
// equal characters, its type the digit ("11122" is a token of type 1 and one
// of type 2), spaces left without a token.

namespace {

QRgb Rgb(TGraphicsColor colour)
{
    return ToQColor(colour).rgb();
}

int CountColour(const QImage& image, const QRect& area, QRgb colour)
{
    int count = 0;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += image.pixel(x, y) == colour;
    return count;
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

// A memo as the test window configures it, on a window of its own, square at
// every corner so that its edges can be read, and with the cursor parked
// below the text.
class Memo : public testing::Test {
protected:
    void SetUp() override
    {
        window.resize(600, 400);
        memo.SetParent(&window);
        memo.SetBounds(0, 0, 400, 300);
        memo.SetAngleRoundLeftTop(false);
        memo.SetAngleRoundLeftBottom(false);
        memo.SetAngleRoundRightTop(false);
        memo.SetAngleRoundRightBottom(false);
        memo.SetColor(clNavy);
        memo.SetCursorIColor(clAqua);
        memo.SetCursorRColor(clRed);
        memo.SetFontSize(18);
        memo.SetParserDll(QString::fromStdString(TestPlugin("runs.dll")));
        Cursor().Y = 100;
        window.show();
        QApplication::processEvents();
        Paint();
        ASSERT_GT(memo.XStep(), 0);
    }

    template <typename TStrings>
    void Lines(const TStrings& lines)
    {
        for (const auto& line : lines)
            memo.FText->Add(0, line);
    }
    void Lines(std::initializer_list<const char*> lines) { Lines<std::initializer_list<const char*>>(lines); }

    // Empties the context and puts the cursor record back as it was made.
    void ClearText()
    {
        while (memo.FText->Count(0) > 0)
            memo.FText->DeleteLine(0, 0);
        Cursor() = TVCursor();
    }

    TVCursor& Cursor() { return memo.FText->VCursor; }

    QImage Paint() { return Snapshot(memo); }

    // The pixels of a visible text cell, counted from 0: text starts one
    // pixel right of the memo's edge.
    QRect TextCell(int column, int row) const
    {
        return QRect(1 + column * memo.XStep(), row * memo.YStep(), memo.XStep(), memo.YStep());
    }

    // The cursor cell starts one pixel left of its text.
    QRect CursorCell(int column, int row) const
    {
        return QRect(column * memo.XStep(), row * memo.YStep(), memo.XStep(), memo.YStep());
    }

    // Sizes the memo to `columns` whole columns and `rows` whole lines, plus
    // half a cell of each.
    void SizeInCells(int columns, int rows)
    {
        memo.SetBounds(0, 0, columns * memo.XStep() + memo.XStep() / 2, rows * memo.YStep() + memo.YStep() / 2);
        Paint();
        ASSERT_EQ(memo.ClWidth(), columns);
        ASSERT_EQ(memo.ClHeight(), rows);
    }

    // Checks a row of visible cells against a picture of them, one letter a
    // cell: 'n' the character in its token's colour on the background, 's'
    // the character selected (black on yellow), '.' background only. The
    // characters are the line's, from the first visible column on.
    void ExpectRow(const QImage& image, int row, const std::string& line, const std::string& picture)
    {
        for (std::size_t k = 0; k < picture.size(); ++k) {
            const QRect cell = TextCell(int(k), row);
            const std::string where = "row " + std::to_string(row) + ", cell " + std::to_string(k);
            switch (picture[k]) {
            case 'n': {
                const int type = line.at(std::size_t(Cursor().WX) - 1 + k) - '0';
                EXPECT_EQ(Background(image, cell), Rgb(clNavy)) << where;
                EXPECT_GE(CountColour(image, cell, Rgb(TVMemoText::ColArr[std::size_t(type)])), 4) << where;
                break;
            }
            case 's':
                EXPECT_EQ(Background(image, cell), Rgb(clYellow)) << where;
                EXPECT_GE(CountColour(image, cell, Rgb(clBlack)), 4) << where;
                break;
            default:
                EXPECT_EQ(CountColour(image, cell, Rgb(clNavy)), cell.width() * cell.height()) << where;
                break;
            }
        }
    }

    QWidget window;
    TVMemoText& memo = *new TVMemoText(&window);
};

TEST(MemoCreation, AMemoMadeInCodeIsBlackWithoutAParserAndShowsAnAquaCursor)
{
    // The store loads "txt.dll", found here, and the memo unloads it again.
    const TWorkingDirectory beside(QUILL_BIN_DIR);
    QWidget window;
    auto* memo = new TVMemoText(&window);
    EXPECT_EQ(memo->Parent(), nullptr) << "the owner does not become the parent";
    EXPECT_EQ(TVText::ParserHandle(), nullptr);
    EXPECT_EQ(memo->FText->ParserStatusInt, -1);

    EXPECT_EQ(memo->Width(), 250);
    EXPECT_EQ(memo->Height(), 250);
    EXPECT_EQ(memo->BevelInner(), bvNone);
    EXPECT_EQ(memo->BevelOuter(), bvNone);
    EXPECT_EQ(memo->BorderWidth(), 0);
    EXPECT_EQ(memo->BorderStyle(), bsNone);
    EXPECT_EQ(memo->LinesContext(), 0);
    EXPECT_EQ(memo->Color(), clBlack);
    EXPECT_EQ(memo->CursorFColor(), clBlack);
    EXPECT_EQ(memo->CursorIColor(), clAqua);
    EXPECT_EQ(memo->CursorRColor(), clFuchsia);
    EXPECT_EQ(memo->SelBColor(), clYellow);
    EXPECT_EQ(memo->SelFColor(), clBlack);
    EXPECT_EQ(memo->FontSize(), 18);
    EXPECT_EQ(memo->MouseWheelStep(), 2);
    EXPECT_EQ(memo->ParserDll(), QString());
    EXPECT_TRUE(memo->ShowCursor());
    EXPECT_TRUE(memo->InsMode());
    EXPECT_EQ(memo->AngleRoundX(), 20);
    EXPECT_TRUE(memo->AngleRoundLeftTop() && memo->AngleRoundLeftBottom() && memo->AngleRoundRightTop()
        && memo->AngleRoundRightBottom());
    EXPECT_EQ(memo->XStep(), 0);
    EXPECT_EQ(memo->ClHeight(), 0);
    for (int type = 0; type < TVMemoText::TokenTypes; ++type) {
        const TFont& font = memo->StyleFont(type);
        EXPECT_EQ(font.Name(), "Courier new");
        EXPECT_EQ(font.Style(), TFontStyles(fsBold));
        EXPECT_EQ(font.Color(), TVMemoText::ColArr[std::size_t(type)]);
        EXPECT_EQ(font.Height(), 0) << "the default size until FontSize is assigned";
    }

    memo->SetParent(&window);
    window.show();
    QApplication::processEvents();
    QImage image = Snapshot(*memo);
    const QFontMetrics metrics(memo->StyleFont(0).ToQFont());
    ASSERT_EQ(memo->XStep(), metrics.horizontalAdvance(QStringLiteral("W")));
    ASSERT_EQ(memo->YStep(), metrics.height());
    const QRect cursor(0, 0, memo->XStep(), memo->YStep());
    const int cursorPixels = cursor.width() * cursor.height();
    EXPECT_EQ(CountColour(image, cursor, Rgb(clAqua)), cursorPixels) << "a block holding a space";
    EXPECT_EQ(CountColour(image, image.rect(), Rgb(clBlack)), 250 * 250 - cursorPixels);

    // Without a parser the line has no tokens and shows nothing; the cursor
    // cell still shows its first character.
    memo->FText->Add(0, "text without tokens");
    image = Snapshot(*memo);
    const int blackInCursor = CountColour(image, cursor, Rgb(clBlack));
    EXPECT_EQ(CountColour(image, image.rect(), Rgb(clBlack)) - blackInCursor, 250 * 250 - cursorPixels);
    EXPECT_EQ(Background(image, cursor), Rgb(clAqua));
    EXPECT_GE(blackInCursor, 4);
}

TEST_F(Memo, EachTokenTypeDrawsInItsColourAndPiecesFollowByCharacterCount)
{
    // The space has no token: '9' follows '8' in the next cell. Type 9 lies
    // outside the types and draws as type 0.
    Lines({"012345678 9"});
    const QImage image = Paint();
    for (int k = 0; k <= 9; ++k) {
        const QRgb ink = Rgb(TVMemoText::ColArr[std::size_t(k == 9 ? 0 : k)]);
        EXPECT_EQ(Background(image, TextCell(k, 0)), Rgb(clNavy)) << k;
        EXPECT_GE(CountColour(image, TextCell(k, 0), ink), 4) << "cell " << k;
    }
    EXPECT_EQ(CountColour(image, TextCell(10, 0), Rgb(clNavy)), memo.XStep() * memo.YStep());
}

TEST_F(Memo, SelectedColumnsDrawInTheSelectionColours)
{
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        int xStart, yStart, xEnd, yEnd;
        bool shown;
        std::vector<std::string> rows;
    } cases[] = {
        {"inside one token", {"11111111"}, 3, 1, 5, 1, true, {"nnsssnnn"}},
        {"from a token's last character to the next one's first", {"11122233"}, 3, 1, 4, 1, true, {"nnssnnnn"}},
        {"over three lines, no further than the text", {"1111", "22", "3333", "4444"}, 2, 1, 3, 3, true,
            {"nsss", "ss..", "sssn", "nnnn"}},
        {"kept but not shown", {"1111"}, 1, 1, 4, 1, false, {"nnnn"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearText();
        Lines(c.lines);
        Cursor().Y = 100;
        Cursor().SelXStart = c.xStart;
        Cursor().SelYStart = c.yStart;
        Cursor().SelXEnd = c.xEnd;
        Cursor().SelYEnd = c.yEnd;
        Cursor().SelPres = c.shown;
        const QImage image = Paint();
        for (std::size_t row = 0; row < c.rows.size(); ++row)
            ExpectRow(image, int(row), c.lines[row], c.rows[row]);
    }
}

TEST_F(Memo, TheHorizontalScrollDropsTheFirstCharactersOfTheLine)
{
    // The five-character first token loses two characters and draws its
    // last three from x = 1; the selection keeps to its columns.
    Lines({"11111222"});
    Cursor().WX = 3;
    Cursor().SelXStart = 4;
    Cursor().SelXEnd = 6;
    Cursor().SelYStart = Cursor().SelYEnd = 1;
    Cursor().SelPres = true;
    const QImage image = Paint();
    ExpectRow(image, 0, "11111222", "nsssnn.");
    const int selectionLeft = TextCell(1, 0).left();
    EXPECT_EQ(image.pixel(selectionLeft, 1), Rgb(clYellow));
    EXPECT_EQ(image.pixel(selectionLeft - 1, 1), Rgb(clNavy)) << "cells follow from x = 1";
}

TEST_F(Memo, ATokenCrossingTheRightEdgeShowsItsPartlyVisibleCharacter)
{
    SizeInCells(3, 2);
    Lines({"888881"});
    const QImage image = Paint();
    ExpectRow(image, 0, "888881", "nnn");
    const QRect partCell = TextCell(3, 0) & image.rect();
    ASSERT_GT(partCell.width(), 0);
    EXPECT_GE(CountColour(image, partCell, Rgb(clLime)), 2);
}

// A token far longer than the view (a line padded out to a far column) is
// cut at the right edge a stretch at a time; wherever the view stands in it,
// the cells show as for a short one, the selection's included.
TEST_F(Memo, ALongTokenShowsItsVisibleCellsWhereverTheViewStandsInIt)
{
    SizeInCells(3, 2);
    const std::string line = std::string(100000, '8') + "111";
    Lines({line.c_str()});
    for (const std::int32_t column : {1, 255, 256, 257, 50000, 99998, 99999}) {
        Cursor().WX = column;
        Cursor().SelXStart = column + 1;
        Cursor().SelXEnd = column + 1;
        Cursor().SelYStart = Cursor().SelYEnd = 1;
        Cursor().SelPres = true;
        const QImage image = Paint();
        SCOPED_TRACE(column);
        ExpectRow(image, 0, line, "nsn");
        const QRect partCell = TextCell(3, 0) & image.rect();
        const QRgb partColour = Rgb(TVMemoText::ColArr[std::size_t(line.at(std::size_t(column) + 2) - '0')]);
        EXPECT_GE(CountColour(image, partCell, partColour), 2) << "the partly visible character";
    }
}

TEST_F(Memo, TheCursorIsABlockInTheInsertOrOverwriteColour)
{
    SizeInCells(6, 3);
    struct Case {
        const char* name;
        bool insert, show;
        int x, y;
        bool drawn;
        bool holdsCharacter;
    } cases[] = {
        {"insert mode on a character", true, true, 2, 1, true, true},
        {"overwrite mode", false, true, 2, 1, true, true},
        {"beyond the end of the line", true, true, 5, 1, true, false},
        {"on a line that does not exist", true, true, 1, 3, true, false},
        {"hidden", true, false, 2, 1, false, false},
        {"in the partly visible column after the whole ones", true, true, 7, 2, true, true},
        {"in the partly visible line after the whole ones", true, true, 2, 4, false, false},
    };
    Lines({"1111", "222222222"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        memo.SetInsMode(c.insert);
        memo.SetShowCursor(c.show);
        Cursor().X = c.x;
        Cursor().Y = c.y;
        const QImage image = Paint();
        const QRgb block = Rgb(c.insert ? clAqua : clRed);
        const QRect cell = CursorCell(c.x - 1, c.y - 1) & image.rect();
        const int blockPixels = CountColour(image, image.rect(), block);
        if (!c.drawn) {
            EXPECT_EQ(blockPixels, 0);
            continue;
        }
        EXPECT_EQ(CountColour(image, cell, block), blockPixels) << "nothing outside the cell";
        EXPECT_EQ(image.pixel(cell.left(), cell.top()), block);
        if (c.holdsCharacter) {
            EXPECT_EQ(Background(image, cell), block);
            EXPECT_GE(CountColour(image, cell, Rgb(clBlack)), 4) << "the character in CursorFColor";
        } else {
            EXPECT_EQ(blockPixels, cell.width() * cell.height()) << "a block holding a space";
        }
    }
}

// The memo shows no text of a context that does not exist: what reaches the
// screen is its background alone, not the text and cursor it showed before.
TEST_F(Memo, AContextThatDoesNotExistShowsTheBackgroundAloneUntilSetBack)
{
    Lines({"1111"});
    Cursor().X = 5;
    Cursor().Y = 1;
    memo.repaint();
    memo.SetLinesContext(5);
    QApplication::processEvents();
    const QImage onScreen = window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    QImage background(memo.size(), QImage::Format_RGB32);
    background.fill(ToQColor(clNavy));
    EXPECT_EQ(onScreen.copy(memo.geometry()), background);
    EXPECT_EQ(memo.FText->ContextCount(), 1) << "the memo creates no context";

    memo.SetLinesContext(0);
    ExpectRow(Paint(), 0, "1111", "nnnn");
}

TEST_F(Memo, FontSizeSizesAllNineFontsAndTheNextPaintsCells)
{
    const int largeStep = memo.XStep();
    memo.SetFontSize(10);
    for (int type = 0; type < TVMemoText::TokenTypes; ++type)
        EXPECT_EQ(memo.StyleFont(type).Size(), 10) << type;
    EXPECT_EQ(memo.XStep(), largeStep) << "the grid follows only at the next paint";
    Paint();
    const QFontMetrics metrics(memo.StyleFont(0).ToQFont());
    EXPECT_EQ(memo.XStep(), metrics.horizontalAdvance(QStringLiteral("W")));
    EXPECT_EQ(memo.YStep(), metrics.height());
    EXPECT_LT(memo.XStep(), largeStep);
    EXPECT_EQ(memo.ClWidth(), memo.Width() / memo.XStep());
    EXPECT_EQ(memo.ClHeight(), memo.Height() / memo.YStep());
}

TEST_F(Memo, SettersRepaintOnlyWhenTheValueChanges)
{
    struct Case {
        const char* name;
        std::function<void()> set;
        int repaints;  // for each of two identical writes
    } cases[] = {
        {"LinesContext", [&] { memo.SetLinesContext(3); }, 1},
        {"Color", [&] { memo.SetColor(clTeal); }, 1},
        {"ShowCursor", [&] { memo.SetShowCursor(false); }, 1},
        {"CursorIColor", [&] { memo.SetCursorIColor(clBlue); }, 1},
        {"CursorRColor", [&] { memo.SetCursorRColor(clBlue); }, 1},
        {"CursorFColor", [&] { memo.SetCursorFColor(clBlue); }, 1},
        {"SelBColor", [&] { memo.SetSelBColor(clBlue); }, 1},
        {"SelFColor", [&] { memo.SetSelFColor(clBlue); }, 1},
        {"InsMode", [&] { memo.SetInsMode(false); }, 1},
        {"FontSize, even unchanged", [&] { memo.SetFontSize(12); }, 2},
        {"MouseWheelStep, straight to the field", [&] { memo.setProperty("MouseWheelStep", 5); }, 0},
        {"ParserDll", [&] { memo.SetParserDll(QString::fromStdString(TxtPlugin())); }, 0},
    };
    for (const Case& c : cases) {
        const PaintCounter counter(&memo);
        c.set();
        QApplication::processEvents();
        c.set();
        QApplication::processEvents();
        EXPECT_EQ(counter.Count, c.repaints) << c.name;
    }
    EXPECT_EQ(memo.MouseWheelStep(), 5);
}

TEST_F(Memo, ParserDllLoadsTheLibraryAndStoredLinesKeepTheirTokens)
{
    Lines({"1122"});
    memo.SetParserDll(QString::fromStdString(TxtPlugin()));
    EXPECT_EQ(memo.FText->ParserStatusInt, VTOKEN_INTERFACE_VERSION);
    EXPECT_EQ(memo.FText->LineToken(0, 0)->Count(), 2) << "still the tokens of runs.dll";
    Lines({"1122"});
    EXPECT_EQ(memo.FText->LineToken(0, 1)->Count(), 1) << "txt.dll reads it as one number";
    memo.SetParserDll(QString());
    EXPECT_EQ(TVText::ParserHandle(), nullptr);
}

TEST_F(Memo, TokensThatDisagreeWithTheirTextDrawOnlyWhatTheirTextHolds)
{
    // "ab" claims 1000 characters, "cd" a negative count, a list item is
    // null, "Жz" claims one character and a type of -1, and the last token
    // has no text (see badtokens.cpp).
    memo.SetParserDll(QString::fromStdString(TestPlugin("badtokens.dll")));
    Lines({"abcdefghij"});
    const QImage image = Paint();
    for (int k = 0; k < 3; ++k)
        EXPECT_GE(CountColour(image, TextCell(k, 0), Rgb(clWhite)), 4) << "a, b and Ж in the type-0 colour, cell " << k;
    for (int k = 3; k < 10; ++k)
        EXPECT_EQ(CountColour(image, TextCell(k, 0), Rgb(clWhite)), 0) << "cell " << k;
}

TEST_F(Memo, WinPosBringsTheCursorIntoTheWholeCells)
{
    SizeInCells(20, 10);
    struct Step {
        int x, y;
        int wx, wy;
    } steps[] = {{25, 1, 6, 1}, {3, 1, 3, 1}, {3, 14, 3, 5}, {3, 2, 3, 2}, {22, 11, 3, 2}, {23, 12, 4, 3}};
    for (const Step& step : steps) {
        Cursor().X = step.x;
        Cursor().Y = step.y;
        memo.WinPos();
        EXPECT_EQ(Cursor().WX, step.wx) << "X " << step.x;
        EXPECT_EQ(Cursor().WY, step.wy) << "Y " << step.y;
    }
}

TEST(MemoParser, DestroyingOneMemoLeavesTheOtherMemosTokensToItsLibrary)
{
    QWidget window;
    window.resize(500, 300);
    auto* first = new TVMemoText(&window);
    auto* second = new TVMemoText(&window);
    for (TVMemoText* memo : {first, second}) {
        memo->SetParent(&window);
        memo->SetFontSize(18);
        memo->SetParserDll(QString::fromStdString(TestPlugin("runs.dll")));
        memo->FText->Add(0, "888");
        memo->FText->VCursor.Y = 100;
    }
    second->SetLeft(250);
    window.show();
    QApplication::processEvents();

    delete first;
    EXPECT_TRUE(IsLoaded(TestPlugin("runs.dll"))) << "the second memo's tokens still need their library";
    const QImage image = Snapshot(*second);
    EXPECT_GE(CountColour(image, QRect(1, 0, 3 * second->XStep(), second->YStep()), Rgb(clLime)), 12);

    delete second;
    EXPECT_FALSE(IsLoaded(TestPlugin("runs.dll")));
}

} // namespace

// Rows 10 pixels high in a view of 65 pixels: 6 whole rows and a part row.
TEST(MemoRepaintBand, TheBandCoversTheChangedGlyphsAndGrowsByTheCellsOfEveryRowReachingIntoIt)
{
    struct Case {
        const char* name;
        std::vector<TVInkReach> reach;
        std::int32_t changed;
        TVInkReach changedReach;
        TVPixelBand expected;
    } cases[] = {
        {"glyphs within their rows", {{}, {}, {}, {}}, 2, {}, {20, 30}},
        {"the changed glyphs reach into both neighbours, a strip of each", {{}, {}, {}, {}}, 2, {1, 3}, {19, 33}},
        {"and two rows up, clamped to the top", {{}, {}, {}, {}}, 1, {25, 0}, {0, 20}},
        {"into the part row, clamped to the view", {{}, {}, {}, {}, {}, {}}, 5, {0, 30}, {50, 65}},
        {"neighbours touching the row only", {{}, {0, 1}, {}, {1, 0}, {}}, 2, {}, {10, 40}},
        {"a row reaching over one that does not", {{0, 12}, {}, {}, {}}, 2, {}, {0, 30}},
        {"a row reaching just short", {{0, 10}, {}, {}, {}}, 2, {}, {20, 30}},
        {"a row reaching short of the row, into the strip", {{0, 9}, {}, {}, {}}, 2, {2, 0}, {0, 30}},
        {"a chain of rows, each reaching the next", {{0, 1}, {0, 1}, {}, {1, 0}, {1, 0}, {}}, 2, {}, {0, 50}},
        {"a row reaching into the grown band", {{}, {}, {}, {0, 0}, {12, 0}, {}}, 2, {0, 1}, {20, 50}},
        {"a neighbour that reaches, inside the strip", {{}, {0, 4}, {}, {}}, 2, {5, 0}, {15, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BandToRepaint(c.reach, c.changed, c.changedReach, 10, 65), c.expected);
    }
}

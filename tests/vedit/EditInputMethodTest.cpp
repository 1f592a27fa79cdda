#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EditProbe.h"
#include "InputMethodProbe.h"
#include "WidgetProbe.h"
#include "vedit.h"

// The edit and input methods: committed text typed as keys type it, the
// composition shown in front of the cursor without touching the text, and
// the answers an input method asks for.

namespace {

QRgb Rgb(TGraphicsColor color)
{
    return ToQColor(color).rgb();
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

// The edit in editor mode in a proportional font, square at its corners so
// that its whole picture can be compared.
class EditInput : public testing::Test {
protected:
    static constexpr int kWidth = 204;
    static constexpr int kHeight = 30;

    void SetUp() override
    {
        window.resize(300, 100);
        edit.SetBounds(10, 10, kWidth, kHeight);
        edit.Font()->SetName("Verdana");
        edit.Font()->SetColor(clWhite);
        edit.Font()->SetHeight(-19);
        edit.SetAngleRoundLeftTop(false);
        edit.SetAngleRoundLeftBottom(false);
        edit.SetAngleRoundRightTop(false);
        edit.SetAngleRoundRightBottom(false);
        edit.SetEditorMode(true);
        edit.SetOnUTF8KeyPress(TUTF8KeyPressEvent([this](TObject*, TUTF8Char& character) { typed += character; }));
        window.show();
        QApplication::processEvents();
    }

    // The text `text` with the keys `keys` pressed on it from its first
    // character in insert mode, and nothing typed yet.
    void Start(const char* text, const char* keys)
    {
        edit.SetModeInsert(true);
        edit.SetText(QString::fromUtf8(text));
        SendKeys(edit, "<Home>");
        SendKeys(edit, keys);
        typed.clear();
    }

    QFontMetrics Metrics() const { return QFontMetrics(edit.Font()->ToQFont()); }
    int WidthOf(const std::string& text) const { return Metrics().horizontalAdvance(QString::fromStdString(text)); }
    int CentredTop() const { return (kHeight - Metrics().height()) / 2; }
    // The left edge of character `index` of the stored text, centred, drawn
    // one character at a time.
    int CellLeft(int index) const
    {
        const std::string& text = edit.EditText().FText;
        int x = (kWidth - WidthOf(text)) / 2;
        for (int before = 1; before < index; ++before)
            x += WidthOf(UTF8Copy(text, before, 1));
        return x;
    }

    QWidget window;
    TVEdit& edit = *new TVEdit(&window);
    QLineEdit* other = new QLineEdit(&window);
    std::string typed;
};

TEST_F(EditInput, CommittedTextIsTypedCharacterByCharacterAsKeysTypeIt)
{
    struct Case {
        const char* name;
        const char* text;
        const char* keys;  // from the first character
        const char* committed;
        const char* shown;  // see Render
    } cases[] = {
        {"into the text", "abc", "<Right>", "xy", "axy[b]c"},
        {"into a blank text, which starts afresh", "   ", "<Right>", "ab", "ab[ ]"},
        {"a space into a blank text is ignored", " ", "", " ", "[ ]"},
        {"over a selection", "abcdef", "<Right><S-Right><S-Right>", "\xD0\x96", "a\xD0\x96[e]f"},
        {"overwriting", "abcd", "<Right><Ins>", "XY", "aXY[d]"},
        {"at the trailing cursor space", "ab", "<End>", "c", "abc[ ]"},
        {"Cyrillic", "ab", "<Right>", "\xD0\xB6\xD1\x91", "a\xD0\xB6\xD1\x91[b]"},
        {"CJK, one character beyond the 16-bit range", "ab", "<Right>", "\xE4\xB8\xAD\xF0\xA0\x80\x80",
            "a\xE4\xB8\xAD\xF0\xA0\x80\x80[b]"},
        {"control characters type nothing", "ab", "<Right>", "x\ty\n", "axy[b]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.text, c.keys);
        SendKeys(edit, c.committed);
        const std::string byKeys = Render(edit.EditText());
        const std::string typedByKeys = typed;

        Start(c.text, c.keys);
        Compose(edit, QStringLiteral("\u3042"));
        Commit(edit, QString::fromUtf8(c.committed));
        EXPECT_EQ(Render(edit.EditText()), c.shown);
        EXPECT_EQ(Render(edit.EditText()), byKeys);
        EXPECT_EQ(typed, typedByKeys);
    }
}

TEST_F(EditInput, ACommitReplacesTheTextAroundTheCursorThatTheInputMethodNames)
{
    struct Case {
        const char* name;
        const char* text;
        const char* keys;
        const char* committed;
        int start, length;  // UTF-16 units from the cursor
        const char* shown;  // see Render
    } cases[] = {
        {"two characters before the cursor go", "abcdef", "<Right><Right><Right>", "", -2, 2, "a[d]ef"},
        {"the word before the cursor is replaced", "abc def", "<End>", "XYZ", -3, 3, "abc XYZ[ ]"},
        {"a character beyond the 16-bit range", "a\xF0\xA0\x80\x80" "b", "<End><Left>", "c", -2, 2, "ac[b]"},
        {"everything, which leaves a blank text", "ab", "", "", 0, 2, "[ ]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.text, c.keys);
        CommitReplacing(edit, QString::fromUtf8(c.committed), c.start, c.length);
        EXPECT_EQ(Render(edit.EditText()), c.shown);
    }
}

TEST_F(EditInput, ACompositionShowsInFrontOfTheCursorUnderlinedAndIsNotStored)
{
    struct Case {
        const char* name;
        const char* text;
        const char* keys;
        const char* shown;      // see Render
        const char* committed;  // after committing "xy"
        int first;              // the first composed character once committed
    } cases[] = {
        {"inside the text", "abcd", "<Right><Right>", "ab[c]d", "abxy[c]d", 3},
        {"into a blank text, which starts afresh", "   ", "", "[ ]  ", "xy[ ]", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.text, c.keys);
        // Untrimmed.
        edit.SetText(QString::fromUtf8(c.text));
        const QImage before = Snapshot(edit);
        Compose(edit, QStringLiteral("xy"));
        const QImage composing = Snapshot(edit);
        EXPECT_EQ(Render(edit.EditText()), c.shown);
        EXPECT_EQ(typed, "");
        EXPECT_NE(composing, before);

        // Committed, the text shows as the edit draws it, with the cursor on
        // the same character: the same picture but for the underline, below
        // the baseline under the composed characters.
        Commit(edit, QStringLiteral("xy"));
        ASSERT_EQ(Render(edit.EditText()), c.committed);
        const QImage committed = Snapshot(edit);
        const QRegion underline = Differences(composing, committed);
        ASSERT_FALSE(underline.isEmpty());
        const int baseline = CentredTop() + Metrics().ascent();
        const QRect composed(
            CellLeft(c.first), baseline, CellLeft(c.first + 2) - CellLeft(c.first), kHeight - baseline);
        EXPECT_TRUE((underline - composed).isEmpty());
        bool fullLine = false;
        for (int y = baseline; y < kHeight; ++y) {
            int white = 0;
            for (int x = composed.left(); x <= composed.right(); ++x)
                white += composing.pixel(x, y) == Rgb(clWhite);
            fullLine = fullLine || white >= composed.width() - 2;
        }
        EXPECT_TRUE(fullLine);
    }
}

// Glyphs whose ink leaves their cell, above the text or into the next
// character, show where the committed text will put them while a
// composition pushes them along: the picture differs from the committed one
// in the composed characters' columns alone.
TEST_F(EditInput, GlyphsPushedAlongShowTheirInkWhereTheCommittedTextPutsIt)
{
    struct Case {
        const char* name;
        const char* text;
        const char* keys;
        int first;  // the first composed character once committed
    } cases[] = {
        {"tall capitals after the cursor", "ab\u1EAA\u1EAA\u01FA", "<Right><Right>", 3},
        {"stacked marks after the cursor", "ab" "e\u0301\u0301\u0301" "q\u0316\u0316\u0316", "<Right><Right>", 3},
        {"a letter from a fallback font after the cursor", "a\u2230\u2230", "<Right>", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.text, c.keys);
        Snapshot(edit);
        Compose(edit, QStringLiteral("xy"));
        const QImage composing = Snapshot(edit);
        Commit(edit, QStringLiteral("xy"));
        const QImage committed = Snapshot(edit);
        const QRect composed(CellLeft(c.first), 0, CellLeft(c.first + 2) - CellLeft(c.first), kHeight);
        const QRegion outside = Differences(composing, committed) - composed;
        EXPECT_TRUE(outside.isEmpty()) << "first differing pixels at " << outside.boundingRect().x() << ","
                                       << outside.boundingRect().y();
    }
}

// In a text scrolled along, a composition shows more of the text's end than
// the text alone. Once it is dropped, a click lands on the character under
// the pointer in the picture of the text alone, whether or not the edit has
// been painted again in between.
TEST_F(EditInput, AfterADroppedCompositionAClickLandsOnTheCharacterUnderThePointer)
{
    struct Case {
        const char* name;
        std::function<void()> drop;
    } cases[] = {
        {"cancelled", [&] { CancelComposition(edit); }},
        // The cursor stands at the end, where the key leaves it.
        {"dropped by a key", [&] { SendKeys(edit, "<Right>"); }},
        {"dropped by leaving", [&] { other->setFocus(); }},
    };
    const char* text = "abcdefghijklmnopqrstuvwxyz0123456789";
    ASSERT_GT(WidthOf(text), 2 * kWidth);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const int x : {kWidth / 4, kWidth / 2, kWidth - 20}) {
            SCOPED_TRACE(x);
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(x, kHeight / 2), QPointF(), Qt::LeftButton,
                Qt::LeftButton, Qt::NoModifier);
            QMouseEvent release(QEvent::MouseButtonRelease, QPointF(x, kHeight / 2), QPointF(), Qt::LeftButton,
                Qt::NoButton, Qt::NoModifier);
            // Where the click lands on the text alone, painted as it is.
            edit.SetFocus();
            Start(text, "<End>");
            Snapshot(edit);
            c.drop();
            Snapshot(edit);
            QCoreApplication::sendEvent(&edit, &press);
            QCoreApplication::sendEvent(&edit, &release);
            const std::string expected = Render(edit.EditText());

            for (const bool painted : {false, true}) {
                SCOPED_TRACE(painted ? "painted again" : "not painted again");
                edit.SetFocus();
                Start(text, "<End>");
                Compose(edit, QStringLiteral("WWWW"));
                Snapshot(edit);
                c.drop();
                if (painted)
                    Snapshot(edit);
                QCoreApplication::sendEvent(&edit, &press);
                QCoreApplication::sendEvent(&edit, &release);
                EXPECT_EQ(Render(edit.EditText()), expected);
            }
        }
    }
}

TEST_F(EditInput, ACancelledCompositionLeavesTextSelectionAndPictureAsTheyWere)
{
    Start("abcdef", "<Right><S-Right><S-Right>");
    const std::string shown = Render(edit.EditText());
    const QImage before = Snapshot(edit);
    Compose(edit, QStringLiteral("x"));
    Compose(edit, QStringLiteral("xy"));
    ASSERT_NE(Snapshot(edit), before);
    CancelComposition(edit);
    EXPECT_EQ(Render(edit.EditText()), shown);
    EXPECT_EQ(typed, "");
    EXPECT_EQ(Snapshot(edit), before);
}

TEST_F(EditInput, TheInputMethodPlacesTheCompositionsCursorAndColoursItsParts)
{
    Start("abcd", "<Right><Right>");
    // Drawn as committed, "abxyzcd", with the cursor on "y".
    Compose(edit, QStringLiteral("xyz"), {CompositionCursor(1), CompositionBackground(2, 1, Qt::red)});
    QImage picture = Snapshot(edit);
    Commit(edit, QStringLiteral("xyz"));
    const auto colourOf = [&](int index) { return picture.pixel(CellLeft(index) + 2, CentredTop()); };
    EXPECT_EQ(colourOf(3), Rgb(clAqua));
    EXPECT_EQ(colourOf(4), Rgb(clYellow));
    EXPECT_EQ(colourOf(5), Rgb(clRed));
    EXPECT_EQ(colourOf(6), Rgb(clAqua)) << "\"c\", no longer under the cursor";

    Compose(edit, QStringLiteral("xyz"), {CompositionCursor(1, false)});
    picture = Snapshot(edit);
    for (int x = 0; x < kWidth; ++x)
        EXPECT_NE(picture.pixel(x, CentredTop()), Rgb(clYellow)) << x;
}

TEST_F(EditInput, TheCursorRectangleIsTheCellWhereTheCursorShows)
{
    struct Case {
        const char* name;
        const char* text;
        const char* keys;
        QString composing;
        QList<QInputMethodEvent::Attribute> attributes;
        const char* committed;  // the text as drawn while composing
        int index;              // the character the cursor shows on
    } cases[] = {
        {"on the first character", "abcd", "", "", {}, "abcd", 1},
        {"on the third", "abcd", "<Right><Right>", "", {}, "abcd", 3},
        {"on the trailing cursor space", "abcd", "<End>", "", {}, "abcd ", 5},
        {"after a composition", "abcd", "<Right>", "xy", {}, "axybcd", 4},
        {"within a composition", "abcd", "<Right>", "xy", {CompositionCursor(1)}, "axybcd", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.text, c.keys);
        if (!c.composing.isEmpty())
            Compose(edit, c.composing, c.attributes);
        const QRect reported = AskInputMethodQuery(edit, Qt::ImCursorRectangle).toRect();
        const QImage picture = Snapshot(edit);
        CancelComposition(edit);
        // Measured in the text as drawn.
        const std::string drawn = c.committed;
        int left = (kWidth - WidthOf(drawn)) / 2;
        for (int before = 1; before < c.index; ++before)
            left += WidthOf(UTF8Copy(drawn, before, 1));
        EXPECT_EQ(reported, QRect(left, CentredTop(), WidthOf(UTF8Copy(drawn, c.index, 1)), Metrics().height()));
        EXPECT_EQ(picture.pixel(reported.center().x(), reported.top()), Rgb(clYellow));
    }

    // Scrolled: a long text shows from a later character on.
    Start("The quick brown fox jumps over the lazy dog", "<End><Left><Left><Left><Left><Left><Left><Left><Left>");
    ASSERT_EQ(UTF8Copy(edit.EditText().FText, edit.EditText().CursorX, 1), "l");
    const QRect reported = AskInputMethodQuery(edit, Qt::ImCursorRectangle).toRect();
    EXPECT_EQ(reported.width(), WidthOf("l"));
    EXPECT_LE(reported.right(), kWidth);
    EXPECT_EQ(Snapshot(edit).pixel(reported.center().x(), reported.top()), Rgb(clYellow));
}

TEST_F(EditInput, AnswersWithItsTextCountedInUtf16UnitsAndItsSelection)
{
    EXPECT_TRUE(edit.testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_TRUE(AskInputMethodQuery(edit, Qt::ImEnabled).toBool());
    EXPECT_EQ(AskInputMethodQuery(edit, Qt::ImFont).value<QFont>(), edit.Font()->ToQFont());

    // a, one character beyond the 16-bit range (two units), b, c.
    const char* wide = "a\xF0\xA0\x80\x80" "bc";
    struct Case {
        const char* name;
        const char* text;
        const char* keys;
        const char* surrounding;
        int cursor, anchor;
        const char* selected;
    } cases[] = {
        {"on the first character", "abc", "", "abc", 0, 0, ""},
        {"after the two-unit character", wide, "<Right><Right>", wide, 3, 3, ""},
        {"on the trailing cursor space", "abc", "<End>", "abc ", 3, 3, ""},
        {"at the end of a selection", wide, "<S-Right><S-Right>", wide, 4, 0, "a\xF0\xA0\x80\x80" "b"},
        {"at the start of a selection", wide, "<End><Left><S-Left>", wide, 3, 5, "bc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.text, c.keys);
        EXPECT_EQ(AskInputMethodQuery(edit, Qt::ImSurroundingText).toString(), QString::fromUtf8(c.surrounding));
        EXPECT_EQ(AskInputMethodQuery(edit, Qt::ImCursorPosition).toInt(), c.cursor);
        EXPECT_EQ(AskInputMethodQuery(edit, Qt::ImAnchorPosition).toInt(), c.anchor);
        EXPECT_EQ(AskInputMethodQuery(edit, Qt::ImCurrentSelection).toString(), QString::fromUtf8(c.selected));
    }
}

TEST_F(EditInput, AKeyAClickOrLeavingEndsACompositionTheInputMethodDoesNotCommit)
{
    // No input method runs here to commit on request, so what it composed
    // is dropped, as Qt's own editors drop it.
    Start("abcd", "<Right>");
    Compose(edit, QStringLiteral("xy"));
    SendKeys(edit, "<Right>");
    EXPECT_EQ(Render(edit.EditText()), "ab[c]d");
    SendKeys(edit, "<Left>");
    const QImage plain = Snapshot(edit);
    ASSERT_EQ(Render(edit.EditText()), "a[b]cd");

    Compose(edit, QStringLiteral("xy"));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(CellLeft(2) + 2, kHeight / 2), QPointF(), Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&edit, &press);
    EXPECT_EQ(Render(edit.EditText()), "a[b]cd");
    EXPECT_EQ(Snapshot(edit), plain);

    edit.SetFocus();
    QApplication::processEvents();
    ASSERT_TRUE(edit.hasFocus());
    Compose(edit, QStringLiteral("xy"));
    other->setFocus();
    QApplication::processEvents();
    edit.SetEditorMode(true);
    EXPECT_EQ(Snapshot(edit), plain);
    EXPECT_EQ(typed, "");
}

} // namespace

// The values Qt's form tools hand the controls (QColor, QFont, QStringList,
// QPixmap), converted to the class library's own types as QUiLoader and
// uic's code need them: both write a property with the Qt type.

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QStringList>
#include <gtest/gtest.h>
#include <tuple>

#include "TFont.h"
#include "TGraphicsColor.h"
#include "TPicture.h"
#include "TStringListMeta.h"
#include "vbutton.h"

namespace {

// Copies the variant because QVariant::convert changes it in place. A failed conversion is
// recorded as a non-fatal failure that names the source's type, and the test goes on with whatever
// value<T>() then yields.
template <typename T>
T Converted(const QVariant& value)
{
    QVariant converted = value;
    EXPECT_TRUE(converted.convert(QMetaType::fromType<T>())) << value.metaType().name();
    return converted.value<T>();
}

// Builds a pixmap of one solid colour, so each control's picture can be told apart by its size and
// a pixel.
QPixmap Filled(QSize size, const QColor& colour)
{
    QPixmap pixmap(size);
    pixmap.fill(colour);
    return pixmap;
}

} // namespace

TEST(FormValueConversion, ColoursConvertBothWays)
{
    // TGraphicsColor keeps red in the low byte: QColor(18, 52, 86) is 0x12, 0x34, 0x56, which
    // packs to 0x563412. Fully transparent maps to clNone and an invalid QColor maps to clDefault.
    const std::tuple<QColor, TGraphicsColor> cases[] = {
        {QColor(18, 52, 86), 0x563412},
        {QColor(255, 0, 0), clRed},
        {QColor(0, 0, 255), clBlue},
        {QColor(10, 20, 30, 128), 0x1E140A}, // alpha is dropped
        {QColor(Qt::transparent), clNone},
        {QColor(), clDefault},
    };
    // The trace names the Qt colour as #AARRGGBB, so a failing case shows which entry it was.
    for (const auto& [qt, ours] : cases) {
        SCOPED_TRACE(qt.name(QColor::HexArgb).toStdString());
        EXPECT_EQ(Converted<TGraphicsColor>(qt), ours);
    }
    // Only a packed value and clNone are checked on the way back; clDefault and the dropped alpha
    // are not.
    EXPECT_EQ(Converted<QColor>(QVariant::fromValue(TGraphicsColor(0x563412))), QColor(18, 52, 86));
    EXPECT_EQ(Converted<QColor>(QVariant::fromValue(clNone)), QColor(Qt::transparent));
}

TEST(FormValueConversion, FontHeightsSurviveTheWayThroughAQFont)
{
    // Each height from -1 to -300 goes TFont → QFont → TFont* and is assigned back. ASSERT stops
    // at the first height that does not come back, rather than reporting up to 300 failures.
    for (int height = -1; height >= -300; --height) {
        TFont source;
        source.SetHeight(height);
        const QFont qt = Converted<QFont>(QVariant::fromValue(&source));
        TFont target;
        target.Assign(*Converted<TFont*>(qt));
        ASSERT_EQ(target.Height(), height);
    }
}

TEST(FormValueConversion, AQFontChangesOnlyWhatItStates)
{
    TFont font;
    font.SetName(QStringLiteral("Courier New"));
    font.SetHeight(-30);
    font.SetStyle(TFontStyles(fsBold) | fsUnderline);
    font.SetColor(clRed);
    font.SetPitch(fpFixed);

    // A QFont that states only italic adds fsItalic to the bold and underline already set. It
    // leaves name, height, colour and pitch as they were.
    QFont italic;
    italic.setItalic(true);
    font.Assign(*Converted<TFont*>(italic));
    EXPECT_EQ(font.Name(), QStringLiteral("Courier New"));
    EXPECT_EQ(font.Height(), -30);
    EXPECT_EQ(font.Style(), TFontStyles(fsBold) | fsUnderline | fsItalic);
    EXPECT_EQ(font.Color(), clRed);
    EXPECT_EQ(font.Pitch(), fpFixed);

    // Stated values replace the old ones. Pixel size 25 becomes height -25, and explicit false
    // clears bold and underline. Italic stays from the previous assignment, and the colour stays
    // because a QFont carries none.
    QFont stated;
    stated.setFamilies({QStringLiteral("DejaVu Sans")});
    stated.setPixelSize(25);
    stated.setBold(false);
    stated.setUnderline(false);
    font.Assign(*Converted<TFont*>(stated));
    EXPECT_EQ(font.Name(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(font.Height(), -25);
    EXPECT_EQ(font.Style(), TFontStyles(fsItalic));
    EXPECT_EQ(font.Color(), clRed);

    // A font too large for any screen is bounded as a height is.
    QFont huge;
    // 1 << 20 is 1048576 pixels, well past the bound, so the height comes out as
    // -TFont::MaxHeight.
    huge.setPixelSize(1 << 20);
    font.Assign(*Converted<TFont*>(huge));
    EXPECT_EQ(font.Height(), -TFont::MaxHeight);
}

TEST(FormValueConversion, ADefaultFontStatesNoFamily)
{
    TFont font;
    font.SetStyle(fsStrikeOut);
    const QFont qt = Converted<QFont>(QVariant::fromValue(&font));
    // Family and size of a default TFont are left unresolved in the QFont, so assigning it back
    // keeps the target's own name. Only strike-out is carried.
    EXPECT_FALSE(qt.resolveMask() & (QFont::FamilyResolved | QFont::FamiliesResolved));
    EXPECT_FALSE(qt.resolveMask() & QFont::SizeResolved);
    EXPECT_TRUE(qt.strikeOut());

    TFont named;
    named.SetName(QStringLiteral("Courier New"));
    named.Assign(*Converted<TFont*>(qt));
    EXPECT_EQ(named.Name(), QStringLiteral("Courier New"));
    EXPECT_EQ(named.Style(), TFontStyles(fsStrikeOut));
}

TEST(FormValueConversion, StringListsConvertBothWays)
{
    // Covers an empty list, a list holding one null string, and a mix with an empty entry,
    // non-ASCII text and a character outside the Basic Multilingual Plane.
    const QStringList cases[] = {{}, {QString()}, {QStringLiteral("one"), QString(), QStringLiteral("дв\u00e4"), QStringLiteral("😀 x")}};
    for (const QStringList& strings : cases) {
        SCOPED_TRACE(strings.join(u'|').toStdString());
        const auto list = Converted<TStringList>(strings);
        // The counts must match before indexing, so this is an ASSERT.
        ASSERT_EQ(list.Count(), strings.size());
        for (int i = 0; i < strings.size(); ++i)
            EXPECT_EQ(list[i], strings[i].toStdString());
        EXPECT_EQ(Converted<QStringList>(QVariant::fromValue(list)), strings);
    }
}

// The converted font and picture are handed to a setter that copies them:
// a later conversion for another control leaves the first one's own.
TEST(FormValueConversion, ControlsKeepCopiesOfConvertedFontsAndPictures)
{
    // The buttons have no owner. setProperty with Qt-typed values goes through the conversion and
    // returns false if the property cannot be written, hence the ASSERTs.
    TVButton first(nullptr);
    TVButton second(nullptr);
    QFont big;
    big.setPixelSize(40);
    QFont small;
    small.setPixelSize(9);
    ASSERT_TRUE(first.setProperty("Font", big));
    ASSERT_TRUE(first.setProperty("Picture", Filled({3, 2}, Qt::green)));
    ASSERT_TRUE(second.setProperty("Font", small));
    ASSERT_TRUE(second.setProperty("Picture", Filled({5, 1}, Qt::blue)));

    EXPECT_EQ(first.Font()->Height(), -40);
    EXPECT_EQ(second.Font()->Height(), -9);
    // Distinct font objects show that each control keeps its own copy.
    EXPECT_NE(first.Font(), second.Font());
    // The first picture keeps its 3×2 size, and its corner pixel (2, 1) stays green after the
    // second control's conversion.
    const QImage image = first.Picture()->Image();
    ASSERT_EQ(image.size(), QSize(3, 2));
    EXPECT_EQ(image.pixelColor(2, 1), QColor(Qt::green));
    EXPECT_EQ(second.Picture()->Image().size(), QSize(5, 1));
}

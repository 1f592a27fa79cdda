#include "TFont.h"

#include "ClampedMath.h"
#include "StoreIfChanged.h"

#include <QGuiApplication>
#include <algorithm>
#include <cmath>

namespace {

// What a QFont converts to where a font property is written with one (a .ui
// file's <font>, through QUiLoader or uic's code): a font standing for what
// the QFont states, which the property's setter assigns to the control's own
// font. Every such setter copies at once, so one per thread, filled anew by
// each conversion, serves them all and nothing is left to free.
class TFormFont : public TFont {
public:
    static TFont* Stating(const QFont& font)
    {
        thread_local TFormFont formFont;
        formFont.FStated = font;
        formFont.SetName(DefaultName);
        formFont.SetHeight(0);
        formFont.SetStyle({});
        formFont.AssignFormFont(font);
        return &formFont;
    }

    const QFont& Stated() const { return FStated; }

private:
    QFont FStated;
};

const bool FontsConvertWithQFont
    = QMetaType::registerConverter<QFont, TFont*>(&TFormFont::Stating)
    && QMetaType::registerConverter<TFont*, QFont>([](TFont* font) { return font ? font->ToFormFont() : QFont(); });

} // namespace

TFont::TFont(QObject* parent) : QObject(parent) {}

void TFont::Change()
{
    emit Changed();
}

void TFont::SetCharSet(TFontCharSet value)
{
    if (StoreIfChanged(FCharSet, value))
        Change();
}

void TFont::SetColor(TGraphicsColor value)
{
    if (StoreIfChanged(FColor, value))
        Change();
}

void TFont::SetHeight(int value)
{
    if (StoreIfChanged(FHeight, std::clamp(value, -MaxHeight, MaxHeight)))
        Change();
}

void TFont::SetName(const QString& value)
{
    if (StoreIfChanged(FName, value))
        Change();
}

void TFont::SetPitch(TFontPitch value)
{
    if (StoreIfChanged(FPitch, value))
        Change();
}

void TFont::SetQuality(TFontQuality value)
{
    if (StoreIfChanged(FQuality, value))
        Change();
}

int TFont::Size() const
{
    if (FHeight == 0)
        return 0;
    return int(std::lround(std::abs(FHeight) * 72.0 / PixelsPerInch));
}

void TFont::SetSize(int points)
{
    // Rounded in 64 bits: the largest sizes give heights beyond an int, which
    // SetHeight then bounds.
    SetHeight(ClampToInt(-std::llround(points * double(PixelsPerInch) / 72.0)));
}

void TFont::SetStyle(TFontStyles value)
{
    if (StoreIfChanged(FStyle, value))
        Change();
}

void TFont::Assign(const TFont& source)
{
    if (const auto* formFont = dynamic_cast<const TFormFont*>(&source)) {
        AssignFormFont(formFont->Stated());
        return;
    }
    if (IsEqual(source))
        return;
    FCharSet = source.FCharSet;
    FColor = source.FColor;
    FHeight = source.FHeight;
    FName = source.FName;
    FPitch = source.FPitch;
    FQuality = source.FQuality;
    FStyle = source.FStyle;
    Change();
}

bool TFont::IsEqual(const TFont& other) const
{
    return FCharSet == other.FCharSet && FColor == other.FColor && FHeight == other.FHeight && FName == other.FName
        && FPitch == other.FPitch && FQuality == other.FQuality && FStyle == other.FStyle;
}

QFont TFont::ToQFont() const
{
    QFont font = QGuiApplication::font();
    // Whole-pixel advances, as the class library measures text: a text is as
    // wide as its characters together, so controls can lay text out in cells.
    font.setHintingPreference(QFont::PreferFullHinting);
    if (FName.compare(DefaultName, Qt::CaseInsensitive) != 0)
        font.setFamily(FName);
    if (FHeight != 0)
        font.setPixelSize(std::abs(FHeight));
    font.setBold(FStyle.testFlag(fsBold));
    font.setItalic(FStyle.testFlag(fsItalic));
    font.setUnderline(FStyle.testFlag(fsUnderline));
    font.setStrikeOut(FStyle.testFlag(fsStrikeOut));
    if (FPitch == fpFixed) {
        font.setFixedPitch(true);
        font.setStyleHint(QFont::TypeWriter);
    }
    switch (FQuality) {
    case fqNonAntialiased:
        font.setStyleStrategy(QFont::NoAntialias);
        break;
    case fqAntialiased:
    case fqCleartype:
    case fqCleartypeNatural:
        font.setStyleStrategy(QFont::PreferAntialias);
        break;
    default:
        break;
    }
    return font;
}

QFont TFont::ToFormFont() const
{
    QFont font;
    if (FName.compare(DefaultName, Qt::CaseInsensitive) != 0)
        font.setFamilies({FName});
    if (FHeight != 0)
        font.setPointSizeF(std::abs(FHeight) * 72.0 / PixelsPerInch);
    font.setBold(FStyle.testFlag(fsBold));
    font.setItalic(FStyle.testFlag(fsItalic));
    font.setUnderline(FStyle.testFlag(fsUnderline));
    font.setStrikeOut(FStyle.testFlag(fsStrikeOut));
    return font;
}

void TFont::AssignFormFont(const QFont& font)
{
    const auto states = [&](uint attributes) { return (font.resolveMask() & attributes) != 0; };
    QString name = FName;
    int height = FHeight;
    TFontStyles style = FStyle;
    if (states(QFont::FamilyResolved | QFont::FamiliesResolved))
        name = font.family().isEmpty() ? DefaultName : font.family();
    if (states(QFont::SizeResolved)) {
        // Points at 96 pixels per inch, as Size counts them, so a size read
        // back from ToFormFont gives the height it came from.
        const qint64 pixels = font.pixelSize() > 0 ? font.pixelSize() : std::llround(font.pointSizeF() * PixelsPerInch / 72.0);
        if (pixels > 0)
            height = -int(std::min<qint64>(pixels, MaxHeight));
    }
    const auto setStyle = [&](TFontStyle flag, uint attribute, bool on) {
        if (states(attribute))
            style.setFlag(flag, on);
    };
    setStyle(fsBold, QFont::WeightResolved, font.bold());
    setStyle(fsItalic, QFont::StyleResolved, font.italic());
    setStyle(fsUnderline, QFont::UnderlineResolved, font.underline());
    setStyle(fsStrikeOut, QFont::StrikeOutResolved, font.strikeOut());
    if (name == FName && height == FHeight && style == FStyle)
        return;
    FName = name;
    FHeight = height;
    FStyle = style;
    Change();
}

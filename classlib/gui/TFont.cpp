#include "TFont.h"

#include "ClampedMath.h"
#include "StoreIfChanged.h"

#include <QGuiApplication>
#include <algorithm>
#include <cmath>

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

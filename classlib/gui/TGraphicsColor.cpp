/*
 * Converts colours between TGraphicsColor and QColor, and between colours and their cl names.
 * ToQColor turns clNone into transparent, sends system colours and clDefault through SystemRole to
 * the application palette, and unpacks the rest byte by byte. ColorFromQColor packs a QColor back
 * the same way. The one table kNamedColors serves both name lookups and the property grid's list,
 * so a colour entered there gains all three at once.
 */
#include "TGraphicsColor.h"

#include <QGuiApplication>
#include <QPalette>
#include <cstring>
#include <iterator>

namespace {

struct NamedColor {
    const char* Name;
    TGraphicsColor Color;
};

const NamedColor kNamedColors[] = {
    {"clBlack", clBlack}, {"clMaroon", clMaroon}, {"clGreen", clGreen}, {"clOlive", clOlive},
    {"clNavy", clNavy}, {"clPurple", clPurple}, {"clTeal", clTeal}, {"clGray", clGray},
    {"clSilver", clSilver}, {"clRed", clRed}, {"clLime", clLime}, {"clYellow", clYellow},
    {"clBlue", clBlue}, {"clFuchsia", clFuchsia}, {"clAqua", clAqua}, {"clWhite", clWhite},
    {"clMoneyGreen", clMoneyGreen}, {"clSkyBlue", clSkyBlue}, {"clCream", clCream},
    {"clMedGray", clMedGray}, {"clNone", clNone}, {"clDefault", clDefault},
    {"clHighlight", clHighlight}, {"clHighlightText", clHighlightText}, {"clBtnFace", clBtnFace},
    {"clWindow", clWindow}, {"clWindowText", clWindowText},
};

// Colours with no role of their own, clDefault among them, fall to Window, the window background.
QPalette::ColorRole SystemRole(TGraphicsColor color)
{
    switch (color.Value) {
    case clHighlight.Value:
        return QPalette::Highlight;
    case clHighlightText.Value:
        return QPalette::HighlightedText;
    case clBtnFace.Value:
        return QPalette::Button;
    case clWindowText.Value:
        return QPalette::WindowText;
    case clWindow.Value:
        return QPalette::Base;
    default:
        return QPalette::Window;
    }
}

} // namespace

QColor ToQColor(TGraphicsColor color)
{
    // Tested before the byte unpacking: clNone's low 24 bits are all set, so it would otherwise
    // draw as white.
    if (color == clNone)
        return Qt::transparent;
    if (color.IsSystem() || color == clDefault)
        return QGuiApplication::palette().color(SystemRole(color));
    // Red is the low byte: clOlive, 0x008080, gives red 128, green 128, blue 0.
    const auto value = std::uint32_t(color.Value);
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

TGraphicsColor ColorFromQColor(const QColor& color)
{
    if (!color.isValid())
        return clDefault;
    if (color.alpha() == 0)
        return clNone;
    // A half-transparent red, with alpha 128, still gives clRed, 0x0000FF, since only a fully
    // transparent colour is told apart.
    return TGraphicsColor(std::int32_t(color.red() | (color.green() << 8) | (color.blue() << 16)));
}

// Qt's form tools hold colours as QColor: a .ui file's <color> reaches a
// colour property as one through QUiLoader and uic's code alike, and
// Designer edits one.
static const bool ColorsConvertWithQColor = QMetaType::registerConverter<QColor, TGraphicsColor>(ColorFromQColor)
    && QMetaType::registerConverter<TGraphicsColor, QColor>(ToQColor);

const char* ColorToIdent(TGraphicsColor color)
{
    for (const NamedColor& named : kNamedColors)
        if (named.Color == color)
            return named.Name;
    return nullptr;
}

// Names match case-sensitively; on no match `color` is left as it was.
bool IdentToColor(const char* ident, TGraphicsColor& color)
{
    for (const NamedColor& named : kNamedColors)
        if (std::strcmp(named.Name, ident) == 0) {
            color = named.Color;
            return true;
        }
    return false;
}

QStringList ColorIdents()
{
    QStringList idents;
    for (const NamedColor& named : kNamedColors)
        idents.append(QLatin1String(named.Name));
    return idents;
}

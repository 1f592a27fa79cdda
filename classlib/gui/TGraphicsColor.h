#pragma once

#include <QColor>
#include <QMetaType>
#include <QStringList>
#include <cstdint>

// A colour as 0x00BBGGRR, or one of the system colours (0x80000000 and up)
// and clDefault (0x20000000), which stand for a colour chosen by the theme.
struct TGraphicsColor {
    std::int32_t Value = 0;

    constexpr TGraphicsColor() = default;
    constexpr TGraphicsColor(std::int32_t value) : Value(value) {}
    constexpr operator std::int32_t() const { return Value; }

    constexpr bool IsSystem() const { return (std::uint32_t(Value) & 0x80000000u) != 0; }
};
Q_DECLARE_METATYPE(TGraphicsColor)

constexpr TGraphicsColor clBlack = 0x000000;
constexpr TGraphicsColor clMaroon = 0x000080;
constexpr TGraphicsColor clGreen = 0x008000;
constexpr TGraphicsColor clOlive = 0x008080;
constexpr TGraphicsColor clNavy = 0x800000;
constexpr TGraphicsColor clPurple = 0x800080;
constexpr TGraphicsColor clTeal = 0x808000;
constexpr TGraphicsColor clGray = 0x808080;
constexpr TGraphicsColor clSilver = 0xC0C0C0;
constexpr TGraphicsColor clRed = 0x0000FF;
constexpr TGraphicsColor clLime = 0x00FF00;
constexpr TGraphicsColor clYellow = 0x00FFFF;
constexpr TGraphicsColor clBlue = 0xFF0000;
constexpr TGraphicsColor clFuchsia = 0xFF00FF;
constexpr TGraphicsColor clAqua = 0xFFFF00;
constexpr TGraphicsColor clWhite = 0xFFFFFF;
constexpr TGraphicsColor clMoneyGreen = 0xC0DCC0;
constexpr TGraphicsColor clSkyBlue = 0xF0CAA6;
constexpr TGraphicsColor clCream = 0xF0FBFF;
constexpr TGraphicsColor clMedGray = 0xA4A0A0;

constexpr TGraphicsColor clNone = 0x1FFFFFFF;
constexpr TGraphicsColor clDefault = 0x20000000;

// System colours: resolved from the application palette when drawn.
constexpr TGraphicsColor clHighlight = std::int32_t(0x8000000D);
constexpr TGraphicsColor clHighlightText = std::int32_t(0x8000000E);
constexpr TGraphicsColor clBtnFace = std::int32_t(0x8000000F);
constexpr TGraphicsColor clWindow = std::int32_t(0x80000005);
constexpr TGraphicsColor clWindowText = std::int32_t(0x80000008);

// The colour to draw with; system colours and clDefault come from the
// application palette (clDefault meaning the window background).
QColor ToQColor(TGraphicsColor color);
// The plain colour of a QColor (its alpha dropped); a transparent one is
// clNone and an invalid one clDefault, as ToQColor gives them back.
TGraphicsColor ColorFromQColor(const QColor& color);

// The named colours, for streaming and for the property grid.
const char* ColorToIdent(TGraphicsColor color); // nullptr when it has no name
bool IdentToColor(const char* ident, TGraphicsColor& color);
// Every colour name, for the property grid's choices.
QStringList ColorIdents();

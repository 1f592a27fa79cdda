#pragma once

#include <QFlags>
#include <QObject>
#include <cstdint>
#include <string>

// Enumerations and sets of the class library, published through Qt's
// meta-object system so that form descriptions and property grids can name
// their values.
namespace ClassLib {
Q_NAMESPACE

enum TAlignment { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };
Q_ENUM_NS(TAlignment)

enum TVerticalAlignment { taAlignTop = 0, taAlignBottom = 1, taVerticalCenter = 2 };
Q_ENUM_NS(TVerticalAlignment)

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
Q_ENUM_NS(TAlign)

enum TAnchorKind { akTop = 1, akLeft = 2, akRight = 4, akBottom = 8 };
Q_DECLARE_FLAGS(TAnchors, TAnchorKind)
Q_FLAG_NS(TAnchors)

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
Q_ENUM_NS(TBevelCut)

enum TBorderStyle { bsNone, bsSingle };
Q_ENUM_NS(TBorderStyle)

enum TMouseButton { mbLeft, mbRight, mbMiddle, mbExtra1, mbExtra2 };
Q_ENUM_NS(TMouseButton)

enum TShiftStateEnum { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32, ssDouble = 64 };
Q_DECLARE_FLAGS(TShiftState, TShiftStateEnum)
Q_FLAG_NS(TShiftState)

enum TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
Q_FLAG_NS(TFontStyles)

enum TFontPitch { fpDefault, fpVariable, fpFixed };
Q_ENUM_NS(TFontPitch)

enum TFontQuality { fqDefault, fqDraft, fqProof, fqNonAntialiased, fqAntialiased, fqCleartype, fqCleartypeNatural };
Q_ENUM_NS(TFontQuality)

// Character sets of the fonts; kept for the form description and the grids,
// the text itself is always Unicode.
enum TFontCharSet {
    ANSI_CHARSET = 0,
    DEFAULT_CHARSET = 1,
    SYMBOL_CHARSET = 2,
    SHIFTJIS_CHARSET = 128,
    HANGEUL_CHARSET = 129,
    GB2312_CHARSET = 134,
    CHINESEBIG5_CHARSET = 136,
    GREEK_CHARSET = 161,
    TURKISH_CHARSET = 162,
    HEBREW_CHARSET = 177,
    ARABIC_CHARSET = 178,
    BALTIC_CHARSET = 186,
    RUSSIAN_CHARSET = 204,
    THAI_CHARSET = 222,
    EASTEUROPE_CHARSET = 238,
    OEM_CHARSET = 255,
};
Q_ENUM_NS(TFontCharSet)

enum TBrushStyle { bsSolid, bsClear };
Q_ENUM_NS(TBrushStyle)

enum TPenStyle { psSolid, psDash, psDot, psClear };
Q_ENUM_NS(TPenStyle)

} // namespace ClassLib

Q_DECLARE_OPERATORS_FOR_FLAGS(ClassLib::TAnchors)
Q_DECLARE_OPERATORS_FOR_FLAGS(ClassLib::TShiftState)
Q_DECLARE_OPERATORS_FOR_FLAGS(ClassLib::TFontStyles)

// The class library's names are used unqualified throughout the controls.
using namespace ClassLib;

// A rectangle whose right and bottom edges lie just outside it.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool operator==(const TRect&) const = default;
};

inline TRect Rect(int left, int top, int right, int bottom)
{
    return TRect{left, top, right, bottom};
}

struct TPoint {
    int X = 0;
    int Y = 0;
    bool operator==(const TPoint&) const = default;
};

using TUTF8Char = std::string;

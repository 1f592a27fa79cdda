#pragma once

#include <QFont>
#include <QHash>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

// How many pixels glyphs draw above the top and below the bottom of the cell
// they are written in. Accented capitals, stacked combining marks and letters
// from fallback fonts leave their line's height and draw onto the rows
// around it.
struct TVInkReach {
    std::int32_t Above = 0;
    std::int32_t Below = 0;

    void Include(TVInkReach other) noexcept
    {
        Above = std::max(Above, other.Above);
        Below = std::max(Below, other.Below);
    }
    bool Zero() const noexcept { return Above == 0 && Below == 0; }
    bool operator==(const TVInkReach&) const = default;
};

// How many pixels glyphs draw left of the left edge and right of the right
// edge of their cells, a cell starting one pixel left of its glyph.
struct TVInkSpill {
    std::int32_t Left = 0;
    std::int32_t Right = 0;

    void Include(TVInkSpill other) noexcept
    {
        Left = std::max(Left, other.Left);
        Right = std::max(Right, other.Right);
    }
    bool operator==(const TVInkSpill&) const = default;
};

// What a row of the memo's view draws over some of its columns: whether it
// draws anything but the background there, and how far its glyphs draw
// beyond its cells.
struct TVRowInk {
    bool Drawn = false;
    TVInkReach Reach;
    // Nothing when some of its glyphs do not keep to their cells.
    std::optional<TVInkSpill> Spill = TVInkSpill{};
};

// Measures the reach of texts drawn as the canvas draws them: shaped as one
// line, with the baseline at the font's ascent below the cell's top. The
// glyphs' own outlines are measured where shaping placed them, fallback
// fonts and stacked marks included, which the font's metrics do not tell.
//
// A paint's lines repeat the same words and a typed character changes one,
// so what was measured is kept until the font changes; printable ASCII
// shares one measure of the whole range.
class TVMemoInk {
public:
    TVInkReach Reach(const QFont& font, std::string_view utf8);
    // How far the text's glyphs draw beyond their cells sideways, when each
    // of its characters is one glyph of the font's own that advances by
    // exactly one cell (the width of "W"); nothing otherwise. One pixel is
    // added for the edges of antialiased glyphs. A glyph is taken to be the
    // same whatever its neighbours, as in the fixed-pitch fonts the memo
    // uses, so a part of the text keeps to its cells as the whole does.
    std::optional<TVInkSpill> Spill(const QFont& font, std::string_view utf8);

private:
    struct TMeasure {
        TVInkReach Reach;
        std::optional<TVInkSpill> Spill = TVInkSpill{};
    };

    void UseFont(const QFont& font);
    const TMeasure& Measured(std::string_view utf8);
    const TMeasure& Measured(const QString& character);
    TMeasure Measure(QString text) const;

    std::optional<QFont> FFont;
    std::int32_t FAscent = 0;
    std::int32_t FHeight = 0;
    std::int32_t FCellWidth = 0;
    TMeasure FAscii;
    QHash<QString, TMeasure> FMeasured;
};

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

// How far some glyphs draw beyond their cells.
struct TVInk {
    TVInkReach Reach;
    // Nothing when some of them do not keep to their cells.
    std::optional<TVInkSpill> Spill = TVInkSpill{};

    void Include(const TVInk& other) noexcept
    {
        Reach.Include(other.Reach);
        if (!other.Spill)
            Spill.reset();
        else if (Spill)
            Spill->Include(*other.Spill);
    }
};

// What a row of the memo's view draws over some of its columns: whether it
// draws anything but the background there, and its glyphs' ink.
struct TVRowInk {
    bool Drawn = false;
    TVInk Ink;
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
    // How far the text's glyphs reach, and how far they draw beyond their
    // cells sideways when each of its characters is one glyph that advances
    // by exactly one cell (the width of "W"); no spill otherwise. One pixel
    // is added to the spill for the edges of antialiased glyphs. A glyph is
    // taken to be the same whatever its neighbours, as in the fixed-pitch
    // fonts the memo uses, so a part of the text keeps to its cells as the
    // whole does.
    TVInk Ink(const QFont& font, std::string_view utf8);

private:
    void UseFont(const QFont& font);
    const TVInk& Measured(std::string_view utf8);
    const TVInk& Measured(const QString& character);
    TVInk Measure(QString text) const;

    std::optional<QFont> FFont;
    std::int32_t FAscent = 0;
    std::int32_t FHeight = 0;
    std::int32_t FCellWidth = 0;
    TVInk FAscii;
    QHash<QString, TVInk> FMeasured;
};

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

private:
    void UseFont(const QFont& font);
    TVInkReach Measure(QString text) const;

    std::optional<QFont> FFont;
    std::int32_t FAscent = 0;
    std::int32_t FHeight = 0;
    TVInkReach FAscii;
    QHash<QString, TVInkReach> FMeasured;
};

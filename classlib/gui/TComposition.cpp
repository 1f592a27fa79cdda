/*
 * Turns an input method's preedit event into code-point positions and coloured runs. Take copies
 * the text, decodes it to UTF-32 for indexing, and converts the cursor and each format attribute's
 * UTF-16 range to character indices. It then colours each character and merges neighbours of equal
 * look into segments. CharactersInUnits and UnitsOfCharacters convert between the two counts, both
 * stepping over surrogate pairs with CharacterUnits.
 */
#include "TComposition.h"

#include <QInputMethodEvent>
#include <QTextCharFormat>

#include <algorithm>

namespace {

qsizetype CharacterUnits(const QString& text, qsizetype at)
{
    // An unpaired surrogate counts as one unit on its own.
    return text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate() ? 2 : 1;
}

TGraphicsColor FromQColor(const QColor& color)
{
    // Red goes in the low byte and blue in the third, the same packing TCanvas::Pixel uses.
    return TGraphicsColor(color.red() | color.green() << 8 | color.blue() << 16);
}

} // namespace

void TComposition::Take(const QInputMethodEvent& event)
{
    FText = event.preeditString();
    FCharacters = FText.toStdU32String();
    const std::int32_t length = Length();
    // The cursor defaults to the end; a Cursor attribute with length 0 hides it.
    FCursorIndex = length;
    FCursorVisible = true;

    std::vector<TSegment> looks(std::size_t(length), TSegment{});
    const auto toCharacters = [this](qsizetype units) {
        // Clamping keeps out-of-range attribute positions within the text, so indices into looks
        // stay below length.
        return CharactersInUnits(FText, std::clamp<qsizetype>(units, 0, FText.size()));
    };
    for (const QInputMethodEvent::Attribute& attribute : event.attributes()) {
        if (attribute.type == QInputMethodEvent::Cursor) {
            FCursorIndex = toCharacters(attribute.start);
            FCursorVisible = attribute.length != 0;
            continue;
        }
        if (attribute.type != QInputMethodEvent::TextFormat)
            continue;
        const QTextCharFormat format = attribute.value.value<QTextFormat>().toCharFormat();
        const std::int32_t first = toCharacters(attribute.start);
        const std::int32_t end = toCharacters(qsizetype(attribute.start) + attribute.length);
        for (std::int32_t at = first; at < end; ++at) {
            TSegment& look = looks[std::size_t(at)];
            if (format.hasProperty(QTextFormat::ForegroundBrush))
                look.Fore = FromQColor(format.foreground().color());
            if (format.hasProperty(QTextFormat::BackgroundBrush))
                look.Back = FromQColor(format.background().color());
        }
    }

    FSegments.clear();
    for (std::int32_t at = 0; at < length; ++at) {
        const TSegment& look = looks[std::size_t(at)];
        // Looks [none, red, red, none] give segments {0,1}, {1,2}, {3,1}.
        if (FSegments.empty() || FSegments.back().Fore != look.Fore || FSegments.back().Back != look.Back)
            FSegments.push_back({at, 0, look.Fore, look.Back});
        ++FSegments.back().Length;
    }
}

void TComposition::Clear()
{
    *this = TComposition();
}

std::string TComposition::Character(std::int32_t index) const
{
    return Characters(index, 1);
}

std::string TComposition::Characters(std::int32_t start, std::int32_t count) const
{
    // start and count must lie within Length(); there is no bounds check.
    return QString::fromUcs4(FCharacters.data() + start, count).toStdString();
}

std::int32_t CharactersInUnits(const QString& text, qsizetype units)
{
    std::int32_t characters = 0;
    // For "a😀b" and units 2, 'a' advances to 1, and the pair at 1 (inside the limit) advances to
    // 3, giving 2 characters.
    for (qsizetype at = 0; at < units && at < text.size(); ++characters)
        at += CharacterUnits(text, at);
    return characters;
}

qsizetype UnitsOfCharacters(const QString& text, std::int32_t characters)
{
    qsizetype at = 0;
    // Stops at the text's end, so asking for more characters than exist returns size().
    for (; characters > 0 && at < text.size(); --characters)
        at += CharacterUnits(text, at);
    return at;
}

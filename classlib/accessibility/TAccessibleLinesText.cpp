/*
 * Answers the interface's reads from the four line queries a subclass supplies, touching only the
 * lines a range covers. RangeAt finds the span around an offset: it handles the whole text, lines
 * and breaks itself, and finds words and sentences within one line through QTextBoundaryFinder,
 * which counts UTF-16 units, so positions are converted to code points and back. The before, at
 * and after queries step from one span to its neighbour.
 */
#include "TAccessibleLinesText.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <limits>
#include <string>

#include "AccessibleString.h"
#include "UTF8.h"

namespace {

int ClampToInt(std::int64_t value)
{
    return int(std::clamp<std::int64_t>(value, 0, std::numeric_limits<int>::max()));
}

// The characters of `text` from `first` (from 0) up to before `end`.
std::string_view Characters(std::string_view text, int first, int end)
{
    // The routine is given character + 1; a character past the last gives npos, read as the text's
    // end, so an end at the line's length takes the rest of the line.
    const auto byteAt = [text](int character) {
        const std::size_t at = UTF8CharToByteIndex(text, character + 1);
        return at == std::string_view::npos ? text.size() : at;
    };
    const std::size_t from = byteAt(first);
    return text.substr(from, byteAt(end) - from);
}

// The index in `text` of its code point `codePoint`.
qsizetype Utf16Index(const QString& text, int codePoint)
{
    // Steps two units over a high surrogate that has a unit after it, else one, and stops at the
    // text's end: code point 2 of "a", U+1F600, "b" is index 3.
    qsizetype index = 0;
    for (int counted = 0; counted < codePoint && index < text.size(); ++counted)
        index += text.at(index).isHighSurrogate() && index + 1 < text.size() ? 2 : 1;
    return index;
}

int CodePointIndex(const QString& text, qsizetype index)
{
    // The inverse of Utf16Index: a low surrogate after a high one adds nothing, so index 3 of that
    // same text gives 2.
    int codePoints = 0;
    for (qsizetype i = 0; i < index && i < text.size(); ++i)
        codePoints += text.at(i).isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate() ? 0 : 1;
    return codePoints;
}

QTextBoundaryFinder::BoundaryType FinderType(QAccessible::TextBoundaryType boundaryType)
{
    return boundaryType == QAccessible::SentenceBoundary ? QTextBoundaryFinder::Sentence
                                                          : QTextBoundaryFinder::Word;
}

} // namespace

int TAccessibleLinesText::characterCount() const
{
    // Lines "ab" and "c" give LineStart(2) = 5, so 4 characters, the break included.
    return ClampToInt(LineStart(LineCount()) - 1);
}

int TAccessibleLinesText::LineEnd(int line) const
{
    return ClampToInt(LineStart(line) + UTF8Length(LineText(line)));
}

QString TAccessibleLinesText::text(int startOffset, int endOffset) const
{
    const int count = characterCount();
    startOffset = std::clamp(startOffset, 0, count);
    endOffset = std::clamp(endOffset, startOffset, count);
    if (startOffset == endOffset)
        return {};
    // UTF-8 is collected and converted once; each piece is copied here before the next LineText
    // call ends its view.
    std::string pieces;
    int line = LineAt(startOffset);
    std::int64_t lineStart = LineStart(line);
    while (lineStart < endOffset) {
        const std::string_view lineText = LineText(line);
        const std::int64_t length = UTF8Length(lineText);
        const int first = int(std::max<std::int64_t>(startOffset - lineStart, 0));
        const int end = int(std::min<std::int64_t>(endOffset - lineStart, length));
        if (first < end)
            pieces.append(Characters(lineText, first, end));
        if (lineStart + length >= endOffset)
            break;
        pieces.push_back('\n');
        lineStart += length + 1;
        ++line;
    }
    return AccessibleString(pieces);
}

TAccessibleLinesText::TRange TAccessibleLinesText::RangeAt(int offset,
    QAccessible::TextBoundaryType boundaryType) const
{
    const int count = characterCount();
    offset = std::clamp(offset, 0, count);
    if (boundaryType == QAccessible::NoBoundary)
        return {0, count};
    const int line = LineAt(offset);
    const int lineStart = ClampToInt(LineStart(line));
    const bool lastLine = line + 1 >= LineCount();
    // A line runs through its break, up to the next line's start.
    if (boundaryType == QAccessible::LineBoundary || boundaryType == QAccessible::ParagraphBoundary)
        return {lineStart, lastLine ? count : ClampToInt(LineStart(line + 1))};
    const int lineEnd = LineEnd(line);
    // The end of the text is a place, not a character; a line's break is a
    // character and a word of its own.
    if (offset >= lineEnd)
        return {offset, lastLine ? offset : offset + 1};
    if (boundaryType == QAccessible::CharBoundary)
        return {offset, offset + 1};
    // The finder sees one line, so a word or sentence never crosses a break.
    const QString lineText = AccessibleString(LineText(line));
    const qsizetype at = Utf16Index(lineText, offset - lineStart);
    QTextBoundaryFinder finder(FinderType(boundaryType), lineText);
    finder.setPosition(at);
    // The position is set again because toPreviousBoundary moves it; in "hi there", offset 4 gives
    // boundaries 3 and 8, the word "there".
    qsizetype start = finder.isAtBoundary() ? at : finder.toPreviousBoundary();
    finder.setPosition(at);
    qsizetype end = finder.toNextBoundary();
    if (start < 0)
        start = 0;
    if (end < 0)
        end = lineText.size();
    return {lineStart + CodePointIndex(lineText, start), lineStart + CodePointIndex(lineText, end)};
}

QString TAccessibleLinesText::TextOf(TRange range, int* startOffset, int* endOffset) const
{
    *startOffset = range.Start;
    *endOffset = range.End;
    return text(range.Start, range.End);
}

QString TAccessibleLinesText::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
    int* startOffset, int* endOffset) const
{
    return TextOf(RangeAt(offset, boundaryType), startOffset, endOffset);
}

QString TAccessibleLinesText::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
    int* startOffset, int* endOffset) const
{
    const TRange at = RangeAt(offset, boundaryType);
    // Nothing comes before the first span or the whole text: an empty range at 0.
    if (at.Start == 0 || boundaryType == QAccessible::NoBoundary)
        return TextOf({0, 0}, startOffset, endOffset);
    return TextOf(RangeAt(at.Start - 1, boundaryType), startOffset, endOffset);
}

QString TAccessibleLinesText::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
    int* startOffset, int* endOffset) const
{
    const TRange at = RangeAt(offset, boundaryType);
    const int count = characterCount();
    if (at.End >= count || boundaryType == QAccessible::NoBoundary)
        return TextOf({count, count}, startOffset, endOffset);
    // The span that starts where this one ends: after the word "ab" in "ab\nc" comes the break at
    // 2.
    return TextOf(RangeAt(at.End, boundaryType), startOffset, endOffset);
}

QString TAccessibleLinesText::attributes(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

#pragma once

#include <QAccessibleTextInterface>
#include <QString>
#include <cstdint>
#include <string_view>

// The reading half of QAccessibleTextInterface for a control whose text is
// lines joined by line breaks ("\n", one character each), read a line at a
// time: a tool that asks for a few characters of a large text pays for the
// lines it asks about, never for the whole text.
//
// Offsets count characters (code points, as the UTF-8 routines count them)
// from the start of the text, as assistive technology counts them, so a
// character outside the Basic Multilingual Plane is one offset, not two.
class TAccessibleLinesText : public QAccessibleTextInterface {
public:
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
        int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
        int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
        int* endOffset) const override;
    int characterCount() const override;
    // The text has no formatting to tell: one run without attributes.
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

protected:
    // How many lines there are; at least 1, as an empty text is one empty
    // line.
    virtual int LineCount() const = 0;
    // The offset at which `line` (from 0) starts. LineCount() gives the
    // text's length plus one, as if a break followed the last line.
    virtual std::int64_t LineStart(int line) const = 0;
    // The line that holds `offset`, its break included; an offset at or past
    // the end gives the last line.
    virtual int LineAt(std::int64_t offset) const = 0;
    // The UTF-8 text of `line`, without its break; valid until the next call.
    virtual std::string_view LineText(int line) const = 0;

private:
    struct TRange {
        int Start = 0;
        int End = 0;
    };

    int LineEnd(int line) const;
    TRange RangeAt(int offset, QAccessible::TextBoundaryType boundaryType) const;
    QString TextOf(TRange range, int* startOffset, int* endOffset) const;
};

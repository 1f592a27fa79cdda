#pragma once

#include <QTextLayout>

// Lays `layout` out as QPainter::drawText lays out a line of text: left to
// right and unwrapped. Painting and measuring that must match the painted
// pixels both go through here.
inline QTextLine LayOutOneLine(QTextLayout& layout)
{
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    return line;
}

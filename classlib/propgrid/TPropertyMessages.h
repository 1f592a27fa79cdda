#pragma once

#include <QString>
#include <QStringList>

struct TPropertyRow;

// The messages of a property grid, in the grid's language: what a row's
// property takes, said so that the person who typed or picked a refused value
// knows what to give instead.
namespace TPropertyMessages {

// "Width takes a whole number from 0 to 16777215"; `choices` are what the
// row's drop-down offers, for the kinds that have one.
QString Accepted(const TPropertyRow& row, const QStringList& choices);
// A setter refused the value with its own reason.
QString Refused(const QString& path, const QString& reason);
// An image file that cannot be read.
QString UnreadableImage(const QString& path, const QString& file);

} // namespace TPropertyMessages

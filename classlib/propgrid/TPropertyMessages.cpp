/*
 * Builds the grid's messages through Qt translation in the "TTIPropertyGrid" context. Accepted
 * picks one sentence by the row's kind. Listed shows an empty choice as "(none)".
 */
#include "TPropertyMessages.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "TPropertyCodec.h"
#include "TPropertyRow.h"

namespace {

QString Tr(const char* text)
{
    return QCoreApplication::translate("TTIPropertyGrid", text);
}

// The choices as a person reads them: none offered as "(none)".
QString Listed(const QStringList& choices)
{
    QStringList names;
    for (const QString& choice : choices)
        names.append(choice.isEmpty() ? Tr("(none)") : choice);
    return names.join(QStringLiteral(", "));
}

} // namespace

QString TPropertyMessages::Accepted(const TPropertyRow& row, const QStringList& choices)
{
    // A member row's Path is its set's, so member X of "Font.Style" is named "Font.Style.X".
    const QString name = row.IsMember() ? row.Path + u'.' + row.Name : row.Path;
    switch (row.Kind()) {
    case TPropertyKind::Integer: {
        // A property with no stated Range falls back to the codec's range for its type.
        const TAcceptedRange range = row.Property->Range.value_or(TPropertyCodec::TypeRange(*row.Property));
        return Tr("%1 takes a whole number from %2 to %3").arg(name).arg(range.Min).arg(range.Max);
    }
    case TPropertyKind::Boolean:
        return Tr("%1 takes True or False").arg(name);
    case TPropertyKind::Enumeration:
        return Tr("%1 takes one of %2").arg(name, Listed(choices));
    case TPropertyKind::Set:
        // The example is the first choice, or empty brackets when no choice is offered.
        return Tr("%1 takes some of %2 in brackets, such as [%3]").arg(name, Listed(choices), choices.value(0));
    case TPropertyKind::Colour:
        return Tr("%1 takes a colour name such as clRed, or a number such as 0x0000FF").arg(name);
    case TPropertyKind::Component:
        return Tr("%1 takes one of %2").arg(name, Listed(choices));
    case TPropertyKind::Event:
        return Tr("%1 takes one of the handlers %2").arg(name, Listed(choices));
    case TPropertyKind::Image:
    case TPropertyKind::Picture:
        return Tr("%1 takes an image file").arg(name);
    // Any kind not listed above gets this sentence.
    default:
        return Tr("%1 cannot be set here").arg(name);
    }
}

QString TPropertyMessages::Refused(const QString& path, const QString& reason)
{
    return Tr("%1 stays as it was: %2").arg(path, reason);
}

QString TPropertyMessages::UnreadableImage(const QString& path, const QString& file)
{
    // Names only the file, not its folders, to keep the message short.
    return Tr("%1 takes an image file; %2 cannot be read as one").arg(path, QFileInfo(file).fileName());
}

#include "TStringListMeta.h"

#include <QStringList>

namespace {

QStringList ToQStringList(const TStringList& list)
{
    QStringList strings;
    strings.reserve(list.Count());
    for (const std::string& item : list)
        strings.append(QString::fromStdString(item));
    return strings;
}

TStringList FromQStringList(const QStringList& strings)
{
    TStringList list;
    for (const QString& item : strings)
        list.Add(item.toStdString());
    return list;
}

} // namespace

// A .ui file's <stringlist> reaches Items as a QStringList through QUiLoader
// and uic's code alike, and Designer edits one.
bool RegisterStringListConversions()
{
    static const bool registered = QMetaType::registerConverter<QStringList, TStringList>(FromQStringList)
        && QMetaType::registerConverter<TStringList, QStringList>(ToQStringList);
    return registered;
}

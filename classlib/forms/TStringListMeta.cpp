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

// Qt's form tools hold string lists as QStringList: a .ui file's
// <stringlist> reaches Items as one through QUiLoader and uic's code alike,
// and Designer edits one.
const bool StringListsConvertWithQStringList = QMetaType::registerConverter<QStringList, TStringList>(FromQStringList)
    && QMetaType::registerConverter<TStringList, QStringList>(ToQStringList);

} // namespace

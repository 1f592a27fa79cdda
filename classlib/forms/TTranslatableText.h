#pragma once

#include <QMetaProperty>
#include <QPointer>
#include <QString>

// A translatable property as streamed: the text the description gave it, to
// translate again whenever the language changes.
struct TTranslatableText {
    QPointer<QObject> Object;
    QMetaProperty Property;
    QString Source;
};

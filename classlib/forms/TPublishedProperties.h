#pragma once

#include <QByteArrayView>
#include <QList>
#include <QMetaProperty>
#include <QString>
#include <QVariant>

// What a published property holds; decides how descriptions spell its values
// and how the property grids edit it.
enum class TPropertyKind {
    Integer,
    Boolean,
    Enumeration,
    Set,
    Colour,
    String,
    Font,
    StringList,
    Picture,
    Image,
    Component,
    Event,
    // A type none of the kinds above covers; listed, but not streamable.
    Unsupported,
};

const char* PropertyKindName(TPropertyKind kind);

// One published property of a class.
struct TPublishedProperty {
    QMetaProperty Meta;
    TPropertyKind Kind = TPropertyKind::Unsupported;
    // Whether its text is translated at run time (captions, hints).
    bool Translatable = false;

    QString Name() const { return QString::fromLatin1(Meta.name()); }
    QVariant Read(const QObject* object) const { return Meta.read(object); }
    bool Write(QObject* object, const QVariant& value) const { return Meta.write(object, value); }
};

// The published properties of a class: those declared by the class and its
// ancestors up to (not including) Qt's own classes, base classes first, each
// in declaration order. Properties marked DESIGNABLE false (the form's
// component fields) are not published.
class TPublishedProperties {
public:
    static const TPublishedProperties& Of(const QMetaObject& metaObject);

    const QList<TPublishedProperty>& List() const { return FList; }
    const TPublishedProperty* Find(QByteArrayView name) const;

    // The kind of a property type, whatever class declares it.
    static TPropertyKind KindOf(const QMetaProperty& property);

private:
    explicit TPublishedProperties(const QMetaObject& metaObject);

    QList<TPublishedProperty> FList;
};

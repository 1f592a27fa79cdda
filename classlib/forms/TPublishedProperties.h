#pragma once

#include <QByteArrayView>
#include <QList>
#include <QMetaProperty>
#include <QString>
#include <QVariant>
#include <optional>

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
    // A pointer to an object that is no component (a tree node): shown by
    // its class, never set from text.
    Object,
    // A type none of the kinds above covers; listed, but not streamable.
    Unsupported,
};

const char* PropertyKindName(TPropertyKind kind);

// The values an integer property takes, both ends included.
struct TAcceptedRange {
    qint64 Min = 0;
    qint64 Max = 0;

    bool Contains(qint64 value) const { return Min <= value && value <= Max; }
};

// One published property of a class.
struct TPublishedProperty {
    QMetaProperty Meta;
    TPropertyKind Kind = TPropertyKind::Unsupported;
    // Whether its text is translated at run time (captions, hints).
    bool Translatable = false;
    // The value a new instance has, as TPropertyCodec::Text spells it, when
    // a class states one. Grids show values equal to it apart from the
    // others.
    std::optional<QString> Default;
    // The values an integer property takes, when its class states fewer than
    // its type holds; what the platform cannot show, say.
    std::optional<TAcceptedRange> Range;

    QString Name() const { return QString::fromLatin1(Meta.name()); }
    QVariant Read(const QObject* object) const { return Meta.read(object); }
    bool Write(QObject* object, const QVariant& value) const { return Meta.write(object, value); }
};

// Whether the class is one of Qt's that the class library builds on (QObject,
// QWidget); what those declare (objectName, geometry …) is Qt's, not ours.
bool IsQtClass(const QMetaObject& metaObject);
// The nearest ancestor of a QObject class (or the class itself) that
// IsQtClass: its properties and methods come before the published ones.
const QMetaObject& NearestQtAncestor(const QMetaObject& metaObject);

// The published properties of a class: those declared by the class and its
// ancestors up to (not including) Qt's own classes, base classes first, each
// in declaration order. A name is published once: a class that declares a
// name its ancestor declared replaces that entry with its own, in the place
// the ancestor gave it, so every class of a family lists its rows in the same
// order and Find returns what the class itself reads and writes. Properties
// whose last declaration is DESIGNABLE false (the form's component fields)
// are not published.
//
// The windowed-control base declares only what every control publishes (its
// place and size); the rest of what it offers is plain C++. A
// class publishes an inherited accessor by declaring it in its own list,
// where it then stands:
//     Q_PROPERTY(ClassLib::TAlign Align READ Align WRITE SetAlign)
// So the grids, the form streamer and code that looks properties up all see
// the one list each class declares.
//
// A class states a property's default, and an integer property's range,
// next to it:
//     Q_PROPERTY(int BevelWidth READ BevelWidth WRITE SetBevelWidth)
//     Q_CLASSINFO("Default BevelWidth", "1")
//     Q_CLASSINFO("Range BevelWidth", "1..100")
// A class may restate the default or the range of a property it inherits; a
// class that declares the property again drops what its ancestors stated.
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

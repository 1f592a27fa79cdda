/*
 * Builds and caches, per class, the list of properties that class publishes, and sorts each
 * property into a kind. The constructor walks the class's Qt properties past its nearest Qt
 * ancestor and keeps one entry per name. That entry holds the most derived declaration, placed
 * where the name was first declared. Non-designable entries are then dropped, and each remaining
 * one gets its kind plus any default and range stated through class info. Of keeps each list in a
 * static map keyed by meta-object and never removes it, so pointers returned by Find stay valid.
 */
#include "TPublishedProperties.h"

#include <QHash>
#include <QImage>
#include <QWidget>
#include <memory>
#include <unordered_map>

#include "TEvents.h"
#include "TFont.h"
#include "TGraphicsColor.h"
#include "TPicture.h"
#include "TStringListMeta.h"

namespace {

// Signed and unsigned integers of every width count; plain Char, bool and floating types are not
// listed here.
bool IsIntegerType(int typeId)
{
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool IsTranslatableName(QByteArrayView name)
{
    // Only these two exact names are translatable; a string property with any other name is not.
    return name == "Caption" || name == "Hint";
}

// What `metaObject` or one of its ancestors states for the property under
// `topic` ("Default", "Range"), looking no higher than the class that
// declares it.
std::optional<QString> StatedFor(const QMetaObject& metaObject, const QMetaProperty& property, QByteArrayView topic)
{
    // Topic "Range" and property "BevelWidth" give the key "Range BevelWidth", the name written in
    // Q_CLASSINFO.
    const QByteArray key = topic.toByteArray() + ' ' + property.name();
    // Each level searches only its own class infos, starting at classInfoOffset, so a descendant's
    // statement is found before an ancestor's. The property must belong to metaObject or one of
    // its ancestors, or the walk never meets its enclosing class.
    for (const QMetaObject* owner = &metaObject;; owner = owner->superClass()) {
        for (int index = owner->classInfoOffset(); index < owner->classInfoCount(); ++index)
            if (key == owner->classInfo(index).name())
                return QString::fromUtf8(owner->classInfo(index).value());
        // Tested after the search, so the declaring class's own statements count but those of
        // classes above it do not.
        if (owner == property.enclosingMetaObject())
            return std::nullopt;
    }
}

// A range stated as "min..max".
std::optional<TAcceptedRange> RangeOf(const QMetaObject& metaObject, const QMetaProperty& property)
{
    const std::optional<QString> stated = StatedFor(metaObject, property, "Range");
    if (!stated)
        return std::nullopt;
    // "1..100" splits into "1" and "100"; a missing end reads as 0 with its flag left false, which
    // only the assertion reports.
    const QStringList ends = stated->split(QStringLiteral(".."));
    bool minRead = false;
    bool maxRead = false;
    const TAcceptedRange range{ends.value(0).toLongLong(&minRead), ends.value(1).toLongLong(&maxRead)};
    Q_ASSERT_X(ends.size() == 2 && minRead && maxRead && range.Min <= range.Max, property.name(), "range is not min..max");
    return range;
}

} // namespace

const char* PropertyKindName(TPropertyKind kind)
{
    switch (kind) {
    case TPropertyKind::Integer:
        return "integer";
    case TPropertyKind::Boolean:
        return "Boolean";
    case TPropertyKind::Enumeration:
        return "enumeration";
    case TPropertyKind::Set:
        return "set";
    case TPropertyKind::Colour:
        return "colour";
    case TPropertyKind::String:
        return "string";
    case TPropertyKind::Font:
        return "font";
    case TPropertyKind::StringList:
        return "string list";
    case TPropertyKind::Picture:
        return "picture";
    case TPropertyKind::Image:
        return "image";
    case TPropertyKind::Component:
        return "component";
    case TPropertyKind::Event:
        return "event";
    case TPropertyKind::Object:
        return "object";
    case TPropertyKind::Unsupported:
        break;
    }
    return "unsupported";
}

TPropertyKind TPublishedProperties::KindOf(const QMetaProperty& property)
{
    // Qt reports flag properties as enum types too, so Set must be tested before Enumeration.
    if (property.isFlagType())
        return TPropertyKind::Set;
    if (property.isEnumType())
        return TPropertyKind::Enumeration;
    const QMetaType type = property.metaType();
    if (type == QMetaType::fromType<TGraphicsColor>())
        return TPropertyKind::Colour;
    if (type == QMetaType::fromType<TStringList>())
        return TPropertyKind::StringList;
    if (type == QMetaType::fromType<QImage>())
        return TPropertyKind::Image;
    if (type == QMetaType::fromType<QString>())
        return TPropertyKind::String;
    if (type == QMetaType::fromType<bool>())
        return TPropertyKind::Boolean;
    if (IsIntegerType(type.id()))
        return TPropertyKind::Integer;
    if (FindEventType(type))
        return TPropertyKind::Event;
    // Any QObject pointer that is neither a font nor a picture is taken as a component reference;
    // other pointers become Object.
    if (type.flags().testFlag(QMetaType::PointerToQObject)) {
        if (type.metaObject()->inherits(&TFont::staticMetaObject))
            return TPropertyKind::Font;
        if (type.metaObject()->inherits(&TPicture::staticMetaObject))
            return TPropertyKind::Picture;
        return TPropertyKind::Component;
    }
    if (type.flags().testFlag(QMetaType::IsPointer))
        return TPropertyKind::Object;
    return TPropertyKind::Unsupported;
}

bool IsQtClass(const QMetaObject& metaObject)
{
    // Compares addresses, so only these exact classes match, never their subclasses.
    return &metaObject == &QObject::staticMetaObject || &metaObject == &QWidget::staticMetaObject;
}

const QMetaObject& NearestQtAncestor(const QMetaObject& metaObject)
{
    const QMetaObject* ancestor = &metaObject;
    // The class must descend from QObject, or superClass eventually yields null.
    while (!IsQtClass(*ancestor))
        ancestor = ancestor->superClass();
    return *ancestor;
}

TPublishedProperties::TPublishedProperties(const QMetaObject& metaObject)
{
    // Qt numbers a class's properties after its ancestors', so a name's last
    // declaration is its most derived one; it takes the place of the first.
    QList<QMetaProperty> declarations;
    QHash<QByteArray, qsizetype> positions;
    // Starting at the Qt ancestor's count skips what Qt itself declares, such as objectName and
    // geometry.
    for (int index = NearestQtAncestor(metaObject).propertyCount(); index < metaObject.propertyCount(); ++index) {
        const QMetaProperty meta = metaObject.property(index);
        const QByteArray name(meta.name());
        // If a base declares Align at position 2 and a subclass declares it again, entry 2 is
        // overwritten with the subclass's declaration.
        if (const auto found = positions.constFind(name); found != positions.constEnd()) {
            declarations[*found] = meta;
        } else {
            positions.insert(name, declarations.size());
            declarations.append(meta);
        }
    }
    for (const QMetaProperty& meta : std::as_const(declarations)) {
        // Tested on the surviving, most derived declaration only.
        if (!meta.isDesignable())
            continue;
        const TPropertyKind kind = KindOf(meta);
        // Default and range are looked up from the most derived class, so a descendant that
        // restates them wins.
        FList.append({meta, kind, kind == TPropertyKind::String && IsTranslatableName(meta.name()),
            StatedFor(metaObject, meta, "Default"), RangeOf(metaObject, meta)});
    }
}

const TPublishedProperties& TPublishedProperties::Of(const QMetaObject& metaObject)
{
    // Built on first use per class (GUI thread only) and kept for the life of
    // the program.
    static std::unordered_map<const QMetaObject*, std::unique_ptr<const TPublishedProperties>> classes;
    // On first lookup operator[] inserts an empty pointer, which the next line fills.
    auto& properties = classes[&metaObject];
    if (!properties)
        properties.reset(new TPublishedProperties(metaObject));
    return *properties;
}

const TPublishedProperty* TPublishedProperties::Find(QByteArrayView name) const
{
    // Linear search; names are unique in FList by construction, so the first match is the only
    // one.
    for (const TPublishedProperty& property : FList)
        if (name == property.Meta.name())
            return &property;
    return nullptr;
}

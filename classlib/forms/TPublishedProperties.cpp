#include "TPublishedProperties.h"

#include <QImage>
#include <algorithm>
#include <memory>
#include <unordered_map>

#include "TEvents.h"
#include "TGraphicsColor.h"
#include "TStringListMeta.h"

namespace {

// Qt's own classes (QObject, QWidget …) publish nothing of ours.
bool IsQtClass(const QMetaObject& metaObject)
{
    const char* name = metaObject.className();
    return name[0] == 'Q' && name[1] >= 'A' && name[1] <= 'Z';
}

bool InheritsClassNamed(const QMetaObject* metaObject, const char* className)
{
    for (; metaObject; metaObject = metaObject->superClass())
        if (qstrcmp(metaObject->className(), className) == 0)
            return true;
    return false;
}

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
    return name == "Caption" || name == "Hint";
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
    case TPropertyKind::Unsupported:
        break;
    }
    return "unsupported";
}

TPropertyKind TPublishedProperties::KindOf(const QMetaProperty& property)
{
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
    if (type.flags().testFlag(QMetaType::PointerToQObject)) {
        if (InheritsClassNamed(type.metaObject(), "TFont"))
            return TPropertyKind::Font;
        if (InheritsClassNamed(type.metaObject(), "TPicture"))
            return TPropertyKind::Picture;
        return TPropertyKind::Component;
    }
    return TPropertyKind::Unsupported;
}

TPublishedProperties::TPublishedProperties(const QMetaObject& metaObject)
{
    int firstOwn = 0;
    for (const QMetaObject* ancestor = &metaObject; ancestor; ancestor = ancestor->superClass())
        if (IsQtClass(*ancestor))
            firstOwn = std::max(firstOwn, ancestor->propertyCount());
    for (int index = firstOwn; index < metaObject.propertyCount(); ++index) {
        const QMetaProperty meta = metaObject.property(index);
        if (!meta.isDesignable())
            continue;
        const TPropertyKind kind = KindOf(meta);
        FList.append({meta, kind, kind == TPropertyKind::String && IsTranslatableName(meta.name())});
    }
}

const TPublishedProperties& TPublishedProperties::Of(const QMetaObject& metaObject)
{
    // Built on first use per class (GUI thread only) and kept for the life of
    // the program.
    static std::unordered_map<const QMetaObject*, std::unique_ptr<const TPublishedProperties>> classes;
    auto& properties = classes[&metaObject];
    if (!properties)
        properties.reset(new TPublishedProperties(metaObject));
    return *properties;
}

const TPublishedProperty* TPublishedProperties::Find(QByteArrayView name) const
{
    for (const TPublishedProperty& property : FList)
        if (name == property.Meta.name())
            return &property;
    return nullptr;
}

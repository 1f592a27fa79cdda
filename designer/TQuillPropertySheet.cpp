#include "TQuillPropertySheet.h"

#include <QColor>
#include <QFont>
#include <QStringList>

#include "TPublishedProperties.h"

namespace {

// The Qt type Designer edits a published property as; invalid for the kinds
// it shows as they are or not at all.
QMetaType EditedAs(const TPublishedProperty& property)
{
    switch (property.Kind) {
    case TPropertyKind::Colour:
        return QMetaType::fromType<QColor>();
    case TPropertyKind::Font:
        return QMetaType::fromType<QFont>();
    case TPropertyKind::StringList:
        return QMetaType::fromType<QStringList>();
    default:
        return {};
    }
}

bool IsShown(const TPublishedProperty& property)
{
    switch (property.Kind) {
    case TPropertyKind::Picture:
    case TPropertyKind::Image:
    case TPropertyKind::Component:
    case TPropertyKind::Event:
    case TPropertyKind::Object:
    case TPropertyKind::Unsupported:
        return false;
    default:
        return true;
    }
}

} // namespace

TQuillPropertySheet::TQuillPropertySheet(QDesignerPropertySheetExtension& designerSheet, const QObject& control, QObject* parent)
    : QObject(parent), FDesignerSheet(designerSheet), FPublished(TPublishedProperties::Of(*control.metaObject()))
{
}

const TPublishedProperty* TQuillPropertySheet::Published(int index) const
{
    return FPublished.Find(FDesignerSheet.propertyName(index).toLatin1());
}

int TQuillPropertySheet::count() const
{
    return FDesignerSheet.count();
}

int TQuillPropertySheet::indexOf(const QString& name) const
{
    return FDesignerSheet.indexOf(name);
}

QString TQuillPropertySheet::propertyName(int index) const
{
    return FDesignerSheet.propertyName(index);
}

QString TQuillPropertySheet::propertyGroup(int index) const
{
    return FDesignerSheet.propertyGroup(index);
}

void TQuillPropertySheet::setPropertyGroup(int index, const QString& group)
{
    FDesignerSheet.setPropertyGroup(index, group);
}

bool TQuillPropertySheet::hasReset(int index) const
{
    return FDesignerSheet.hasReset(index);
}

bool TQuillPropertySheet::reset(int index)
{
    return FDesignerSheet.reset(index);
}

bool TQuillPropertySheet::isVisible(int index) const
{
    const TPublishedProperty* published = Published(index);
    return (!published || IsShown(*published)) && FDesignerSheet.isVisible(index);
}

void TQuillPropertySheet::setVisible(int index, bool visible)
{
    FDesignerSheet.setVisible(index, visible);
}

bool TQuillPropertySheet::isAttribute(int index) const
{
    return FDesignerSheet.isAttribute(index);
}

void TQuillPropertySheet::setAttribute(int index, bool attribute)
{
    FDesignerSheet.setAttribute(index, attribute);
}

QVariant TQuillPropertySheet::property(int index) const
{
    QVariant value = FDesignerSheet.property(index);
    if (const TPublishedProperty* published = Published(index))
        if (const QMetaType edited = EditedAs(*published); edited.isValid())
            value.convert(edited);
    return value;
}

// Designer hands back the Qt type it edited; the control's own type is what
// its setter takes, so the value reaches the control as a write from code
// would.
void TQuillPropertySheet::setProperty(int index, const QVariant& value)
{
    QVariant written = value;
    if (const TPublishedProperty* published = Published(index))
        if (const QMetaType edited = EditedAs(*published); edited.isValid() && value.metaType() == edited)
            written.convert(published->Meta.metaType());
    FDesignerSheet.setProperty(index, written);
}

bool TQuillPropertySheet::isChanged(int index) const
{
    return FDesignerSheet.isChanged(index);
}

void TQuillPropertySheet::setChanged(int index, bool changed)
{
    FDesignerSheet.setChanged(index, changed);
}

bool TQuillPropertySheet::isEnabled(int index) const
{
    return FDesignerSheet.isEnabled(index);
}

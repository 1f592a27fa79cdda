#include "TQuillPropertySheet.h"

#include <QColor>
#include <QDesignerFormWindowInterface>
#include <QFont>
#include <QStringList>
#include <QtDesigner/private/formwindowbase_p.h>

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

TQuillPropertySheet::TQuillPropertySheet(QDesignerPropertySheetExtension& designerSheet, QObject& control, QObject* parent)
    : QObject(parent),
      FDesignerSheet(designerSheet),
      FControl(control),
      FPublished(TPublishedProperties::Of(*control.metaObject()))
{
}

const TPublishedProperty* TQuillPropertySheet::Published(int index) const
{
    return FPublished.Find(FDesignerSheet.propertyName(index).toLatin1());
}

bool TQuillPropertySheet::IsPicture(int index) const
{
    const TPublishedProperty* published = Published(index);
    return published && published->Kind == TPropertyKind::Picture;
}

// The control copies the picture it is given into its own, as a write from
// code would; the source is kept for Designer to show and save.
void TQuillPropertySheet::ShowPicture(int index, const TPictureSource& source)
{
    FPictureSources.insert(index, source);
    QVariant picture = QVariant::fromValue(Loaded(source));
    picture.convert(Published(index)->Meta.metaType());
    FDesignerSheet.setProperty(index, picture);
}

void TQuillPropertySheet::ReloadPictures()
{
    const QHash<int, TPictureSource> sources = FPictureSources;
    for (auto source = sources.begin(); source != sources.end(); ++source)
        ShowPicture(source.key(), source.value());
}

// A form window loads the pixmaps of its forms through its own cache, which
// knows the resources the form uses and is emptied when they change; the
// pictures are then loaded again, as Designer does for its own pixmap
// properties. A control outside any form loads the file itself.
QPixmap TQuillPropertySheet::Loaded(const TPictureSource& source)
{
    if (source.path().isEmpty())
        return {};
    auto* form = qobject_cast<qdesigner_internal::FormWindowBase*>(QDesignerFormWindowInterface::findFormWindow(&FControl));
    if (!form)
        return QPixmap(source.path());
    connect(form->pixmapCache(), &qdesigner_internal::DesignerPixmapCache::reloaded, this,
        &TQuillPropertySheet::ReloadPictures, Qt::UniqueConnection);
    return form->pixmapCache()->pixmap(source);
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

// A picture's reset empties it: the control has no other default to go back
// to.
bool TQuillPropertySheet::reset(int index)
{
    if (!IsPicture(index))
        return FDesignerSheet.reset(index);
    ShowPicture(index, {});
    return true;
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
    if (IsPicture(index))
        return QVariant::fromValue(FPictureSources.value(index));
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
    if (IsPicture(index) && value.metaType() == QMetaType::fromType<TPictureSource>()) {
        ShowPicture(index, value.value<TPictureSource>());
        return;
    }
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

#include "TQuillPropertySheetFactory.h"

#include <QDesignerDynamicPropertySheetExtension>
#include <QExtensionManager>

#include "TQuillPropertySheet.h"

TQuillPropertySheetFactory::TQuillPropertySheetFactory(const QMetaObject& controlClass, QExtensionManager* manager)
    : QExtensionFactory(manager), FControlClass(controlClass)
{
}

QObject* TQuillPropertySheetFactory::createExtension(QObject* object, const QString& iid, QObject* parent) const
{
    if (iid != Q_TYPEID(QDesignerPropertySheetExtension) || object->metaObject() != &FControlClass)
        return nullptr;
    // The sheet Designer makes for every widget lists Qt's properties and
    // keeps what was changed; ours only converts on top of it. The extension
    // manager offers no way to ask the factories below this one for it, but
    // Designer's sheet is also the object's dynamic-property sheet, which is
    // not taken over here, so asking for that reaches it. Should that ever
    // not hold, Designer keeps its own sheet.
    QObject* designerSheet = extensionManager()->extension(object, Q_TYPEID(QDesignerDynamicPropertySheetExtension));
    auto* sheet = qobject_cast<QDesignerPropertySheetExtension*>(designerSheet);
    if (!sheet)
        return nullptr;
    return new TQuillPropertySheet(*sheet, *object, parent);
}

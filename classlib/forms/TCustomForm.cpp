#include "TCustomForm.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>

#include "AccessibleFactory.h"
#include "EFormError.h"
#include "TApplication.h"
#include "TCustomFormAccessible.h"
#include "TFormReader.h"
#include "TFormStreamer.h"
#include "TPublishedProperties.h"

namespace {

// A control's owner frees it while its parent shows it; any other component
// is owned by its Qt parent.
const QObject* OwnerOf(const QObject* component)
{
    if (const auto* control = qobject_cast<const TWinControl*>(component))
        return control->Owner();
    return component->parent();
}

} // namespace

TCustomForm::TCustomForm(TComponent* owner) : TWinControl(owner)
{
    InstallAccessibleFactory<TCustomForm, TCustomFormAccessible>();
}

QString TCustomForm::DescriptionOf(const QMetaObject& formClass)
{
    const int index = formClass.indexOfClassInfo("FormDescription");
    return index < 0 ? QString() : QString::fromUtf8(formClass.classInfo(index).value());
}

void TCustomForm::ReadDescription(const QString& text, const QString& source)
{
    TFormStreamer streamer(this, source);
    streamer.Stream(ReadFormDescription(text, source));
    FTranslatableTexts = streamer.TranslatableTexts();
}

void TCustomForm::ReadOwnDescription()
{
    const QString className = QString::fromLatin1(metaObject()->className());
    const QString source = DescriptionOf(*metaObject());
    if (source.isEmpty())
        throw EFormError(QStringLiteral("%1 has no form description").arg(className).toStdString());
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        throw EFormError(
            QStringLiteral("%1: cannot read the form description of %2: %3").arg(source, className, file.errorString()).toStdString());
    ReadDescription(QString::fromUtf8(file.readAll()), source);
}

QList<QObject*> TCustomForm::Components(const QMetaObject& ofClass) const
{
    QList<QObject*> components;
    for (QObject* object : findChildren<QObject*>())
        if (OwnerOf(object) == this && !object->objectName().isEmpty() && object->metaObject()->inherits(&ofClass))
            components.append(object);
    return components;
}

QObject* TCustomForm::FindComponent(QStringView name) const
{
    for (QObject* component : Components())
        if (component->objectName() == name)
            return component;
    return nullptr;
}

QList<QMetaMethod> TCustomForm::PublishedMethods() const
{
    const QMetaObject& formClass = *metaObject();
    QList<QMetaMethod> methods;
    for (int index = NearestQtAncestor(formClass).methodCount(); index < formClass.methodCount(); ++index) {
        const QMetaMethod method = formClass.method(index);
        if (method.methodType() == QMetaMethod::Method || method.methodType() == QMetaMethod::Slot)
            methods.append(method);
    }
    return methods;
}

QList<QMetaMethod> TCustomForm::Handlers(QMetaType eventType) const
{
    const TEventType* event = FindEventType(eventType);
    if (!event)
        return {};
    QList<QMetaMethod> handlers = PublishedMethods();
    handlers.removeIf([event](const QMetaMethod& method) { return !event->Accepts(method); });
    return handlers;
}

void TCustomForm::DoCreate()
{
    FOnCreate(this);
}

void TCustomForm::Retranslate()
{
    const char* context = metaObject()->className();
    for (const TTranslatableText& text : std::as_const(FTranslatableTexts))
        if (text.Object)
            text.Property.write(text.Object, QCoreApplication::translate(context, text.Source.toUtf8().constData()));
}

void TCustomForm::SetCaption(const QString& value)
{
    TWinControl::SetCaption(value);
    setWindowTitle(value);
}

void TCustomForm::closeEvent(QCloseEvent* event)
{
    TWinControl::closeEvent(event);
    // Closing the main window ends the program, whatever other windows are open.
    if (event->isAccepted() && Application.MainForm() == this)
        QCoreApplication::quit();
}

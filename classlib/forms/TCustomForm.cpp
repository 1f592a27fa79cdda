/*
 * Builds a form from its description and answers the form's lookups. ReadOwnDescription reads the
 * resource the class names and passes its text to ReadDescription, which streams it and keeps the
 * translatable texts that Retranslate writes again later. The component and handler lookups
 * forward to FormComponents. Closing the window emits Closed unless a handler kept it open.
 */
#include "TCustomForm.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>

#include "AccessibleFactory.h"
#include "EFormError.h"
#include "FormComponents.h"
#include "TCustomFormAccessible.h"
#include "TFormReader.h"
#include "TFormStreamer.h"

TCustomForm::TCustomForm(TComponent* owner) : TWinControl(owner)
{
    InstallAccessibleFactory<TCustomForm, TCustomFormAccessible>();
}

QString TCustomForm::DescriptionOf(const QMetaObject& formClass)
{
    const int index = formClass.indexOfClassInfo("FormDescription");
    // With Q_CLASSINFO("FormDescription", ":/unit/unit.form") this returns ":/unit/unit.form"; a
    // class without that entry gets an empty string.
    return index < 0 ? QString() : QString::fromUtf8(formClass.classInfo(index).value());
}

void TCustomForm::ReadDescription(const QString& text, const QString& source)
{
    TFormStreamer streamer(this, source);
    streamer.Stream(ReadFormDescription(text, source));
    // Taken only after Stream returns, so a description that throws leaves the texts from before.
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
    return OwnedComponents(*this, ofClass);
}

QObject* TCustomForm::FindComponent(QStringView name) const
{
    return FindOwnedComponent(*this, name);
}

QList<QMetaMethod> TCustomForm::PublishedMethods() const
{
    return ::PublishedMethods(*this);
}

QList<QMetaMethod> TCustomForm::Handlers(QMetaType eventType) const
{
    return EventHandlers(*this, eventType);
}

void TCustomForm::DoCreate()
{
    FOnCreate(this);
}

void TCustomForm::Retranslate()
{
    const char* context = metaObject()->className();
    // The class name is the translation context and the streamed source text the key; an entry
    // whose Object is null is skipped.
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
    // A close handler may ignore the event to keep the window open, so Closed, and the quit
    // TApplication ties to the main form's Closed, follow only a close that stayed accepted.
    if (event->isAccepted())
        emit Closed();
}

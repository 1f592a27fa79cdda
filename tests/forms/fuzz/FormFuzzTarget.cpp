#include "FormFuzzTarget.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <memory>

#include "EFormError.h"
#include "GridTestForm.h"
#include "TClassRegistry.h"
#include "TFormReader.h"
#include "TTestForm.h"
#include "unit1.h"

namespace {

const QString kSource = QStringLiteral("fuzzed.form");

using TFormFactory = std::unique_ptr<TCustomForm> (*)();

template <typename T>
std::unique_ptr<TCustomForm> MakeForm()
{
    return std::make_unique<T>(nullptr);
}

// The form classes whose fields and handlers a description may bind.
TFormFactory FormFactory(const QByteArray& className)
{
    if (className == TTestForm::staticMetaObject.className())
        return MakeForm<TTestForm>;
    if (className == TGridTestForm::staticMetaObject.className())
        return MakeForm<TGridTestForm>;
    return MakeForm<TForm1>;
}

// The class the text's root object names; empty when the text does not read.
QByteArray RootClass(const QString& text)
{
    try {
        return ReadFormDescription(text, kSource).ClassName;
    } catch (const EFormError&) {
        return {};
    }
}

// A message names the description and a line of it: "fuzzed.form:12: ...".
std::string CheckMessage(const std::string& message, const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^fuzzed\\.form:(\\d+): \\S"));
    const QRegularExpressionMatch match = pattern.match(QString::fromStdString(message));
    if (!match.hasMatch())
        return "the message does not name the description and a line: " + message;
    const qsizetype lines = text.count(u'\n') + 1;
    const qsizetype line = match.captured(1).toLongLong();
    if (line < 1 || line > lines)
        return "the message names line " + std::to_string(line) + " of " + std::to_string(lines) + ": " + message;
    return {};
}

// Every object of the description is a component of the form, of its class,
// and every control sits on the control it is nested in.
std::string CheckComponents(const TCustomForm& form, const TFormObject& object, const QWidget* container)
{
    for (const TFormObject& child : object.Children) {
        const QObject* component = form.FindComponent(child.Name);
        if (!component)
            return "the loaded form has no component " + child.Name.toStdString();
        if (component->metaObject()->className() != child.ClassName)
            return "component " + child.Name.toStdString() + " is a " + component->metaObject()->className();
        const auto* widget = qobject_cast<const QWidget*>(component);
        if (widget && widget->parentWidget() != container)
            return "control " + child.Name.toStdString() + " is not on the control it is nested in";
        const std::string problem = CheckComponents(form, child, widget ? widget : container);
        if (!problem.empty())
            return problem;
    }
    return {};
}

} // namespace

void RegisterFormFuzzClasses()
{
    RegisterUnit1Classes();
    RegisterClasses<TTestControl, TRepublishingControl, QTestPanel, TRefusingControl>();
}

TFormLoad LoadFormDescription(QByteArrayView bytes)
{
    const QString text = QString::fromUtf8(bytes);
    TFormLoad load;
    {
        const std::unique_ptr<TCustomForm> form = FormFactory(RootClass(text))();
        try {
            form->ReadDescription(text, kSource);
            load.Problem = CheckComponents(*form, ReadFormDescription(text, kSource), form.get());
        } catch (const EFormError& error) {
            load.Refusal = error.what();
            load.Problem = CheckMessage(load.Refusal, text);
        }
    }
    // What the form left to be freed later goes now, so that memory stays
    // flat over any number of inputs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return load;
}

/*
 * Applies a parsed form description to a live form. Stream checks the class, names the form and
 * sets the form's own properties. StreamComponent then creates each nested object through the
 * class registry, binds it to its field and sets its properties before descending into its
 * children. Component references are only checked for spelling during the walk and are written
 * after the whole tree exists. Windowed controls stay loading until EndLoading runs once at the
 * end. Property faults thrown as EPropertyError are rethrown through Fail as EFormError with the
 * source and the line.
 */
#include "TFormStreamer.h"

#include <QCoreApplication>
#include <QWidget>

#include "EFormError.h"
#include "EPropertyError.h"
#include "FormComponents.h"
#include "TClassRegistry.h"
#include "TWinControl.h"

namespace {

QString Describe(const QObject* object)
{
    return QStringLiteral("%1 (%2)").arg(object->objectName(), QString::fromLatin1(object->metaObject()->className()));
}

} // namespace

TFormStreamer::TFormStreamer(TWinControl* form, const QString& source)
    : FForm(form), FSource(source), FContext(form->metaObject()->className()), FCodec(form)
{
}

void TFormStreamer::Fail(int line, const QString& message) const
{
    throw EFormError(QStringLiteral("%1:%2: %3").arg(FSource).arg(line).arg(message).toStdString());
}

void TFormStreamer::Stream(const TFormObject& description)
{
    // The root's class must match the form object's own class exactly, not one of its bases.
    if (description.ClassName != FContext)
        Fail(description.Line,
            QStringLiteral("the description is of class '%1', the form is %2")
                .arg(QString::fromLatin1(description.ClassName), QString::fromLatin1(FContext)));
    FForm->setObjectName(description.Name);
    for (const TFormAssignment& assignment : description.Assignments)
        Assign(FForm, assignment);
    for (const TFormObject& child : description.Children)
        StreamComponent(child, FForm);
    // Runs only after every component exists, so a reference may name a component written later in
    // the text.
    for (const TReference& reference : std::as_const(FReferences))
        ResolveReference(reference);
    // Ends loading for all windowed controls at once, after every property and reference has been
    // set.
    TWinControl::EndLoading(FControls);
}

void TFormStreamer::StreamComponent(const TFormObject& description, QObject* container)
{
    const TClassRegistry::TFactory factory = TClassRegistry::Find(description.ClassName);
    if (!factory)
        Fail(description.Line, QStringLiteral("unknown class '%1'").arg(QString::fromLatin1(description.ClassName)));
    // A name must be unique among the form and everything it owns, since references and fields
    // find components by name.
    if (description.Name == FForm->objectName() || FindOwnedComponent(*FForm, description.Name))
        Fail(description.Line, QStringLiteral("duplicate component name '%1'").arg(description.Name));
    // The form owns every component whatever its nesting; the container only decides a widget's
    // parent.
    QObject* component = factory(FForm);
    component->setObjectName(description.Name);
    if (auto* widget = qobject_cast<QWidget*>(component)) {
        auto* parent = qobject_cast<QWidget*>(container);
        // A widget must sit inside a widget. A non-widget component takes no parent from its
        // container, but its own children are still streamed with it as their container.
        if (!parent)
            Fail(description.Line,
                QStringLiteral("control '%1' is nested in %2, which is not a control").arg(description.Name, Describe(container)));
        if (auto* control = qobject_cast<TWinControl*>(widget)) {
            control->SetParent(parent);
            // Loading begins only after the parent is set, and the control is kept so that Stream
            // can end its loading.
            control->BeginLoading();
            FControls.append(control);
        } else
            widget->setParent(parent);
    }
    // Bound before the component's properties are set, so the form's field already points at it
    // while they are assigned.
    BindField(component, description);
    for (const TFormAssignment& assignment : description.Assignments)
        Assign(component, assignment);
    for (const TFormObject& child : description.Children)
        StreamComponent(child, component);
}

void TFormStreamer::BindField(QObject* component, const TFormObject& description)
{
    const int index = FForm->metaObject()->indexOfProperty(description.Name.toLatin1().constData());
    // A component that has no property of the same name on the form is simply not bound.
    if (index < 0)
        return;
    const QMetaProperty field = FForm->metaObject()->property(index);
    const QMetaType type = field.metaType();
    // The property must be a QObject pointer whose class the component inherits; a field of type
    // TButton*, for example, takes a TButton or a subclass.
    const bool fits = type.flags().testFlag(QMetaType::PointerToQObject) && component->metaObject()->inherits(type.metaObject());
    if (!fits || !field.write(FForm, QVariant(type, &component)))
        Fail(description.Line,
            QStringLiteral("field '%1' of %2 cannot hold a %3")
                .arg(description.Name, QString::fromLatin1(FContext), QString::fromLatin1(component->metaObject()->className())));
}

void TFormStreamer::Assign(QObject* component, const TFormAssignment& assignment)
{
    const QList<QByteArray> names = assignment.Path.split('.');
    const TPropertyPath path{component, QString::fromLatin1(assignment.Path)};
    QObject* object = component;
    for (qsizetype depth = 0;; ++depth) {
        // At each step the name is looked up on the current object's class, starting with the
        // component itself.
        const TPublishedProperty* property = TPublishedProperties::Of(*object->metaObject()).Find(names[depth]);
        if (!property)
            Fail(assignment.Line, QStringLiteral("unknown property '%1' of %2").arg(path.Path, Describe(component)));
        // The last name is the property to set; for Font.Style that is Style on the font object.
        if (depth + 1 == names.size()) {
            try {
                SetValue(object, *property, assignment, path);
            } catch (const EPropertyError& error) {
                Fail(assignment.Line, QString::fromUtf8(error.what()));
            }
            return;
        }
        // Only font and picture properties lead further along a path.
        if (property->Kind != TPropertyKind::Font && property->Kind != TPropertyKind::Picture)
            Fail(assignment.Line,
                QStringLiteral("property '%1' of %2 has no sub-properties").arg(QString::fromLatin1(names[depth]), Describe(component)));
        object = property->Read(object).value<QObject*>();
        // A null sub-object has no sub-properties to set.
        if (!object)
            Fail(assignment.Line, QStringLiteral("property '%1' of %2 is not set").arg(QString::fromLatin1(names[depth]), Describe(component)));
    }
}

void TFormStreamer::SetValue(QObject* object, const TPublishedProperty& property, const TFormAssignment& assignment, const TPropertyPath& path)
{
    // A read-only property is refused before its value is looked at.
    TPropertyCodec::CheckWritable(property, path);
    if (property.Kind == TPropertyKind::Component) {
        // The component may come later in the description.
        TPropertyCodec::CheckSpelling(property, assignment.Value, path);
        FReferences.append({object, &property, assignment.Value, path, assignment.Line});
        return;
    }
    QVariant value = FCodec.FromFormValue(property, assignment.Value, path);
    // The untranslated text is recorded first, then the property receives its translation in the
    // context of the form's class.
    if (property.Translatable) {
        FTexts.append({object, property.Meta, value.toString()});
        value = QCoreApplication::translate(FContext.constData(), value.toString().toUtf8().constData());
    }
    TPropertyCodec::Write(object, property, value, path);
}

void TFormStreamer::ResolveReference(const TReference& reference) const
{
    try {
        const TPublishedProperty& property = *reference.Property;
        // Conversion happens now, when every component exists, and its faults are reported at the
        // line of the assignment.
        TPropertyCodec::Write(reference.Object, property, FCodec.FromFormValue(property, reference.Value, reference.Path), reference.Path);
    } catch (const EPropertyError& error) {
        Fail(reference.Line, QString::fromUtf8(error.what()));
    }
}

#include "TFormStreamer.h"

#include <QCoreApplication>
#include <QImage>
#include <QWidget>
#include <limits>

#include "EFormError.h"
#include "TClassRegistry.h"
#include "TGraphicsColor.h"
#include "TStringListMeta.h"
#include "TWinControl.h"

namespace {

template <typename T>
bool Fits(qint64 value)
{
    if (value < 0)
        return std::numeric_limits<T>::is_signed && value >= qint64(std::numeric_limits<T>::min());
    return quint64(value) <= quint64(std::numeric_limits<T>::max());
}

bool FitsIntegerType(QMetaType type, qint64 value)
{
    switch (type.id()) {
    case QMetaType::Int:
        return Fits<int>(value);
    case QMetaType::UInt:
        return Fits<uint>(value);
    case QMetaType::Short:
        return Fits<short>(value);
    case QMetaType::UShort:
        return Fits<ushort>(value);
    case QMetaType::Long:
        return Fits<long>(value);
    case QMetaType::ULong:
        return Fits<ulong>(value);
    case QMetaType::ULongLong:
        return Fits<qulonglong>(value);
    case QMetaType::SChar:
        return Fits<signed char>(value);
    case QMetaType::UChar:
        return Fits<uchar>(value);
    default:
        return true;
    }
}

// A QVariant of the pointer type `type` holding `object`, which inherits the
// pointee class (QObject comes first in every such class).
QVariant PointerVariant(QMetaType type, QObject* object)
{
    return QVariant(type, &object);
}

bool CanHold(QMetaType pointerType, const QObject* object)
{
    return pointerType.flags().testFlag(QMetaType::PointerToQObject) && pointerType.metaObject()
        && object->metaObject()->inherits(pointerType.metaObject());
}

QString Describe(const QObject* object)
{
    return QStringLiteral("%1 (%2)").arg(object->objectName(), QString::fromLatin1(object->metaObject()->className()));
}

QString ValueKindName(TFormValue::TType type)
{
    switch (type) {
    case TFormValue::TType::Integer:
        return QStringLiteral("an integer");
    case TFormValue::TType::Identifier:
        return QStringLiteral("a name");
    case TFormValue::TType::String:
        return QStringLiteral("a string");
    case TFormValue::TType::Set:
        return QStringLiteral("a set");
    case TFormValue::TType::StringList:
        return QStringLiteral("a string list");
    case TFormValue::TType::Image:
        break;
    }
    return QStringLiteral("an image");
}

} // namespace

TFormStreamer::TFormStreamer(QObject* root, const QString& source)
    : FRoot(root), FSource(source), FContext(root->metaObject()->className())
{
}

void TFormStreamer::Fail(int line, const QString& message) const
{
    throw EFormError(QStringLiteral("%1:%2: %3").arg(FSource).arg(line).arg(message).toStdString());
}

void TFormStreamer::Stream(const TFormObject& description)
{
    if (description.ClassName != FContext)
        Fail(description.Line,
            QStringLiteral("the description is of class '%1', the form is %2")
                .arg(QString::fromLatin1(description.ClassName), QString::fromLatin1(FContext)));
    FRoot->setObjectName(description.Name);
    FComponents.insert(description.Name, FRoot);
    for (const TFormAssignment& assignment : description.Assignments)
        Assign(FRoot, assignment);
    for (const TFormObject& child : description.Children)
        StreamComponent(child, FRoot);
    for (const TReference& reference : std::as_const(FReferences))
        ResolveReference(reference);
}

void TFormStreamer::StreamComponent(const TFormObject& description, QObject* container)
{
    const TClassRegistry::TFactory factory = TClassRegistry::Find(description.ClassName);
    if (!factory)
        Fail(description.Line, QStringLiteral("unknown class '%1'").arg(QString::fromLatin1(description.ClassName)));
    if (FComponents.contains(description.Name))
        Fail(description.Line, QStringLiteral("duplicate component name '%1'").arg(description.Name));
    QObject* component = factory(FRoot);
    component->setObjectName(description.Name);
    FComponents.insert(description.Name, component);
    if (auto* widget = qobject_cast<QWidget*>(component)) {
        auto* parent = qobject_cast<QWidget*>(container);
        if (!parent)
            Fail(description.Line,
                QStringLiteral("control '%1' is nested in %2, which is not a control").arg(description.Name, Describe(container)));
        if (auto* control = qobject_cast<TWinControl*>(widget))
            control->SetParent(parent);
        else
            widget->setParent(parent);
    }
    BindField(component, description);
    for (const TFormAssignment& assignment : description.Assignments)
        Assign(component, assignment);
    for (const TFormObject& child : description.Children)
        StreamComponent(child, component);
}

void TFormStreamer::BindField(QObject* component, const TFormObject& description)
{
    const int index = FRoot->metaObject()->indexOfProperty(description.Name.toLatin1().constData());
    if (index < 0)
        return;
    const QMetaProperty field = FRoot->metaObject()->property(index);
    if (!CanHold(field.metaType(), component) || !field.write(FRoot, PointerVariant(field.metaType(), component)))
        Fail(description.Line,
            QStringLiteral("field '%1' of %2 cannot hold a %3")
                .arg(description.Name, QString::fromLatin1(FContext), QString::fromLatin1(component->metaObject()->className())));
}

void TFormStreamer::Assign(QObject* component, const TFormAssignment& assignment)
{
    const QList<QByteArray> names = assignment.Path.split('.');
    QObject* object = component;
    for (qsizetype depth = 0;; ++depth) {
        const TPublishedProperty* property = TPublishedProperties::Of(*object->metaObject()).Find(names[depth]);
        if (!property)
            Fail(assignment.Line,
                QStringLiteral("unknown property '%1' of %2").arg(QString::fromLatin1(assignment.Path), Describe(component)));
        if (depth + 1 == names.size()) {
            try {
                SetValue(component, object, *property, assignment);
            } catch (const EFormError&) {
                throw;
            } catch (const std::exception& error) {
                // A setter that refuses the value.
                Fail(assignment.Line,
                    QStringLiteral("cannot set '%1' of %2: %3")
                        .arg(QString::fromLatin1(assignment.Path), Describe(component), QString::fromUtf8(error.what())));
            }
            return;
        }
        if (property->Kind != TPropertyKind::Font && property->Kind != TPropertyKind::Picture)
            Fail(assignment.Line,
                QStringLiteral("property '%1' of %2 has no sub-properties").arg(QString::fromLatin1(names[depth]), Describe(component)));
        object = property->Read(object).value<QObject*>();
        if (!object)
            Fail(assignment.Line, QStringLiteral("property '%1' of %2 is not set").arg(QString::fromLatin1(names[depth]), Describe(component)));
    }
}

void TFormStreamer::SetValue(QObject* component, QObject* object, const TPublishedProperty& property, const TFormAssignment& assignment)
{
    const QString path = QString::fromLatin1(assignment.Path);
    if (!property.Meta.isWritable())
        Fail(assignment.Line, QStringLiteral("property '%1' of %2 is read-only").arg(path, Describe(component)));
    if (property.Kind == TPropertyKind::Component) {
        if (assignment.Value.Type != TFormValue::TType::Identifier)
            Fail(assignment.Line,
                QStringLiteral("'%1' of %2 expects a component name, not %3").arg(path, Describe(component), assignment.Value.Spelling));
        FReferences.append({object, &property, assignment.Value.Text, assignment.Line});
        return;
    }
    QVariant value = ConvertValue(component, property, assignment);
    if (property.Translatable) {
        FTexts.append({object, property.Meta, value.toString()});
        value = QCoreApplication::translate(FContext.constData(), value.toString().toUtf8().constData());
    }
    if (!property.Write(object, value))
        Fail(assignment.Line, QStringLiteral("cannot set '%1' of %2 to %3").arg(path, Describe(component), assignment.Value.Spelling));
}

QVariant TFormStreamer::ConvertValue(QObject* component, const TPublishedProperty& property, const TFormAssignment& assignment) const
{
    const TFormValue& value = assignment.Value;
    const QString path = QString::fromLatin1(assignment.Path);
    const QMetaType type = property.Meta.metaType();
    const auto expect = [&](TFormValue::TType wanted, const char* what) {
        if (value.Type != wanted)
            Fail(assignment.Line,
                QStringLiteral("'%1' of %2 expects %3, not %4 (%5)")
                    .arg(path, Describe(component), QLatin1String(what), ValueKindName(value.Type), value.Spelling));
    };
    const auto badName = [&](const QString& name) {
        Fail(assignment.Line,
            QStringLiteral("'%1' is no value of '%2' of %3 (%4)")
                .arg(name, path, Describe(component), QString::fromLatin1(type.name())));
    };

    switch (property.Kind) {
    case TPropertyKind::Integer: {
        expect(TFormValue::TType::Integer, "an integer");
        if (!FitsIntegerType(type, value.Integer))
            Fail(assignment.Line,
                QStringLiteral("%1 is out of range for '%2' of %3").arg(value.Spelling, path, Describe(component)));
        QVariant result(qlonglong(value.Integer));
        result.convert(type);
        return result;
    }
    case TPropertyKind::Boolean:
        expect(TFormValue::TType::Identifier, "True or False");
        if (value.Text != u"True" && value.Text != u"False")
            badName(value.Text);
        return value.Text == u"True";
    case TPropertyKind::Enumeration: {
        expect(TFormValue::TType::Identifier, "an enumeration value");
        bool ok = false;
        const int number = property.Meta.enumerator().keyToValue(value.Text.toLatin1().constData(), &ok);
        if (!ok)
            badName(value.Text);
        QVariant result(number);
        result.convert(type);
        return result;
    }
    case TPropertyKind::Set: {
        expect(TFormValue::TType::Set, "a set [...]");
        int bits = 0;
        for (const QString& member : value.Items) {
            bool ok = false;
            bits |= property.Meta.enumerator().keyToValue(member.toLatin1().constData(), &ok);
            if (!ok)
                badName(member);
        }
        QVariant result(bits);
        result.convert(type);
        return result;
    }
    case TPropertyKind::Colour: {
        TGraphicsColor colour;
        if (value.Type == TFormValue::TType::Integer) {
            if (value.Integer < std::numeric_limits<std::int32_t>::min() || value.Integer > std::numeric_limits<std::uint32_t>::max())
                Fail(assignment.Line, QStringLiteral("%1 is out of range for '%2' of %3").arg(value.Spelling, path, Describe(component)));
            colour = std::int32_t(std::uint32_t(value.Integer));
        } else {
            expect(TFormValue::TType::Identifier, "a colour");
            if (!IdentToColor(value.Text.toLatin1().constData(), colour))
                badName(value.Text);
        }
        return QVariant::fromValue(colour);
    }
    case TPropertyKind::String:
        expect(TFormValue::TType::String, "a string");
        return value.Text;
    case TPropertyKind::StringList: {
        expect(TFormValue::TType::StringList, "a string list (...)");
        TStringList list;
        for (const QString& item : value.Items)
            list.Add(item.toStdString());
        return QVariant::fromValue(list);
    }
    case TPropertyKind::Image: {
        expect(TFormValue::TType::Image, "an image(...)");
        const QImage image(value.Text);
        if (image.isNull())
            Fail(assignment.Line, QStringLiteral("cannot read image '%1' for '%2' of %3").arg(value.Text, path, Describe(component)));
        return image;
    }
    case TPropertyKind::Event:
        return EventValue(component, property, assignment);
    case TPropertyKind::Font:
    case TPropertyKind::Picture:
        Fail(assignment.Line,
            QStringLiteral("'%1' of %2 is set through its sub-properties (%1.Name = ...)").arg(path, Describe(component)));
    case TPropertyKind::Component:
    case TPropertyKind::Object:
    case TPropertyKind::Unsupported:
        break;
    }
    Fail(assignment.Line,
        QStringLiteral("'%1' of %2 has a type a description cannot set (%3)").arg(path, Describe(component), QString::fromLatin1(type.name())));
}

QVariant TFormStreamer::EventValue(QObject* component, const TPublishedProperty& property, const TFormAssignment& assignment) const
{
    const QString path = QString::fromLatin1(assignment.Path);
    if (assignment.Value.Type != TFormValue::TType::Identifier)
        Fail(assignment.Line,
            QStringLiteral("'%1' of %2 expects a handler name, not %3").arg(path, Describe(component), assignment.Value.Spelling));
    const QMetaObject* metaObject = FRoot->metaObject();
    const QByteArray name = assignment.Value.Text.toLatin1();
    const TEventType* eventType = FindEventType(property.Meta.metaType());
    bool found = false;
    for (int index = 0; index < metaObject->methodCount(); ++index) {
        const QMetaMethod method = metaObject->method(index);
        if (method.name() != name || method.methodType() == QMetaMethod::Signal)
            continue;
        found = true;
        if (eventType->Accepts(method))
            return eventType->Bind(FRoot, method);
    }
    Fail(assignment.Line,
        found ? QStringLiteral("handler '%1' of %2 has the wrong parameters for '%3' (%4)")
                    .arg(assignment.Value.Text, QString::fromLatin1(FContext), path, QString::fromLatin1(property.Meta.typeName()))
              : QStringLiteral("unknown handler '%1' for '%2': %3 has no such published method")
                    .arg(assignment.Value.Text, path, QString::fromLatin1(FContext)));
}

void TFormStreamer::ResolveReference(const TReference& reference) const
{
    QObject* target = FComponents.value(reference.Name);
    const QString name = QString::fromLatin1(reference.Property->Meta.name());
    if (!target)
        Fail(reference.Line, QStringLiteral("unknown component '%1' for '%2'").arg(reference.Name, name));
    const QMetaType type = reference.Property->Meta.metaType();
    if (!CanHold(type, target) || !reference.Property->Write(reference.Object, PointerVariant(type, target)))
        Fail(reference.Line,
            QStringLiteral("'%1' cannot refer to %2: it takes a %3").arg(name, Describe(target), QString::fromLatin1(type.name())));
}

/*
 * Converts between published property values and the ways they are written. Text renders a value
 * for display, FromText takes what a user typed in a property grid, FromFormValue takes a value
 * parsed from a description, and Choices lists the names a picker can offer. FromText builds a
 * TFormValue, directly for strings, lists and images or through ReadFormValue for the rest, and
 * hands it to FromFormValue, so both routes pass the same checks. Every refusal is thrown as
 * EPropertyError with a message naming the property path, and Write turns a failed or throwing
 * write into the same exception.
 */
#include "TPropertyCodec.h"

#include <QImage>
#include <algorithm>
#include <limits>
#include <optional>

#include "EFormError.h"
#include "EPropertyError.h"
#include "FormComponents.h"
#include "TEvents.h"
#include "TFormReader.h"
#include "TGraphicsColor.h"
#include "TStringListMeta.h"

namespace {

[[noreturn]] void Refuse(const QString& message)
{
    // The one exception the codec throws itself; the streamer catches it and adds the source and
    // line.
    throw EPropertyError(message.toStdString());
}

QString Describe(const QObject* object)
{
    return QStringLiteral("%1 (%2)").arg(object->objectName(), QString::fromLatin1(object->metaObject()->className()));
}

struct TIntegerRange {
    qint64 Min;
    qint64 Max;
};

template <typename T>
constexpr TIntegerRange RangeOf()
{
    using Limits = std::numeric_limits<T>;
    // The maximum is clamped to qint64, the width of a description's numbers: qulonglong gets 0 to
    // 2^63-1, while int keeps -2147483648 to 2147483647.
    return {qint64(Limits::min()), qint64(std::min<quint64>(Limits::max(), std::numeric_limits<qint64>::max()))};
}

// The values an integer property's type holds, as far as a description's
// 64-bit numbers reach.
TIntegerRange IntegerRange(QMetaType type)
{
    switch (type.id()) {
    case QMetaType::Int:
        return RangeOf<int>();
    case QMetaType::UInt:
        return RangeOf<uint>();
    case QMetaType::Short:
        return RangeOf<short>();
    case QMetaType::UShort:
        return RangeOf<ushort>();
    case QMetaType::Long:
        return RangeOf<long>();
    case QMetaType::ULong:
        return RangeOf<ulong>();
    case QMetaType::ULongLong:
        return RangeOf<qulonglong>();
    case QMetaType::SChar:
        return RangeOf<signed char>();
    case QMetaType::UChar:
        return RangeOf<uchar>();
    default:
        // Types not listed, qlonglong among them, take the full qint64 range.
        return RangeOf<qlonglong>();
    }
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
        // Image is answered by the return after the switch, so every path returns.
        break;
    }
    return QStringLiteral("an image");
}

// How a value of the kind is written; nothing for the kinds no text sets.
struct TSpelling {
    TFormValue::TType Type;
    // The words used in messages, as in "expects a string, not an integer".
    const char* What;
};

std::optional<TSpelling> SpellingOf(TPropertyKind kind)
{
    using TType = TFormValue::TType;
    switch (kind) {
    case TPropertyKind::Integer:
        return TSpelling{TType::Integer, "an integer"};
    case TPropertyKind::Boolean:
        return TSpelling{TType::Identifier, "True or False"};
    case TPropertyKind::Enumeration:
        return TSpelling{TType::Identifier, "an enumeration value"};
    case TPropertyKind::Set:
        return TSpelling{TType::Set, "a set [...]"};
    case TPropertyKind::Colour:
        return TSpelling{TType::Identifier, "a colour"};
    case TPropertyKind::String:
        return TSpelling{TType::String, "a string"};
    case TPropertyKind::StringList:
        return TSpelling{TType::StringList, "a string list (...)"};
    case TPropertyKind::Image:
        return TSpelling{TType::Image, "an image(...)"};
    case TPropertyKind::Component:
        return TSpelling{TType::Identifier, "a component name"};
    case TPropertyKind::Event:
        return TSpelling{TType::Identifier, "a handler name"};
    case TPropertyKind::Font:
    case TPropertyKind::Picture:
    // These kinds hold objects or types that a single written value cannot set. IsSettable is
    // false for them, and CheckSpelling lets any value through to the refusal in FromFormValue.
    case TPropertyKind::Object:
    case TPropertyKind::Unsupported:
        break;
    }
    return std::nullopt;
}

// The class a plain object pointer points to, as its type spells it.
QString PointeeName(QMetaType pointerType)
{
    QByteArray name(pointerType.name());
    // Drops the trailing '*': a type named X* gives X.
    name.chop(1);
    return QString::fromLatin1(name);
}

[[noreturn]] void RefuseUnsettable(const TPublishedProperty& property, const TPropertyPath& path)
{
    const QMetaType type = property.Meta.metaType();
    switch (property.Kind) {
    case TPropertyKind::Font:
    case TPropertyKind::Picture:
        // Names the first published sub-property of the property's class as an example of the path
        // to write.
        Refuse(QStringLiteral("%1 is set through its sub-properties, such as %2.%3")
                   .arg(path.Describe(), path.Path, TPublishedProperties::Of(*type.metaObject()).List().first().Name()));
    case TPropertyKind::Object:
        Refuse(QStringLiteral("%1 refers to a %2, which is no component: it is shown, not set").arg(path.Describe(), PointeeName(type)));
    default:
        Refuse(QStringLiteral("%1 has a type a description cannot set (%2)").arg(path.Describe(), QString::fromLatin1(type.name())));
    }
}

} // namespace

QString TPropertyPath::Describe() const
{
    // Without a component, for a value not tied to one, only the path is quoted.
    if (!Component)
        return QStringLiteral("'%1'").arg(Path);
    return QStringLiteral("'%1' of %2").arg(Path, ::Describe(Component));
}

QString TPropertyCodec::Text(const TPublishedProperty& property, const QVariant& value)
{
    const QMetaType type = property.Meta.metaType();
    switch (property.Kind) {
    case TPropertyKind::Integer:
        // Through 64 bits: a quint8 would read as a character.
        return IntegerRange(type).Min < 0 ? QString::number(value.toLongLong()) : QString::number(value.toULongLong());
    case TPropertyKind::String:
        return value.toString();
    case TPropertyKind::Boolean:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case TPropertyKind::Enumeration: {
        const int number = value.toInt();
        // An enumeration value that has no key is shown as its number.
        const char* key = property.Meta.enumerator().valueToKey(number);
        return key ? QString::fromLatin1(key) : QString::number(number);
    }
    case TPropertyKind::Set: {
        const QMetaEnum members = property.Meta.enumerator();
        const int bits = value.toInt();
        QStringList names;
        // A member is listed when it is not zero and all its bits are set: with A=1, B=2, C=4 and
        // bits 5, the text is [A, C].
        for (int index = 0; index < members.keyCount(); ++index)
            if (members.value(index) != 0 && (bits & members.value(index)) == members.value(index))
                names.append(QString::fromLatin1(members.key(index)));
        return u'[' + names.join(QStringLiteral(", ")) + u']';
    }
    case TPropertyKind::Colour: {
        const auto colour = value.value<TGraphicsColor>();
        if (const char* ident = ColorToIdent(colour))
            return QString::fromLatin1(ident);
        // A colour without a name prints as hex padded to six digits: 255 gives 0x0000FF, and -1,
        // through the unsigned cast, gives 0xFFFFFFFF.
        return QStringLiteral("0x") + QString::number(std::uint32_t(colour.Value), 16).toUpper().rightJustified(6, u'0');
    }
    case TPropertyKind::StringList:
        return QString::fromStdString(value.value<TStringList>().Text());
    case TPropertyKind::Image: {
        const auto image = value.value<QImage>();
        return image.isNull() ? QStringLiteral("(none)") : QStringLiteral("(image %1x%2)").arg(image.width()).arg(image.height());
    }
    case TPropertyKind::Font:
    case TPropertyKind::Picture: {
        const QObject* object = value.value<QObject*>();
        return object ? QStringLiteral("(%1)").arg(QString::fromLatin1(object->metaObject()->className())) : QStringLiteral("(none)");
    }
    case TPropertyKind::Component: {
        const QObject* object = value.value<QObject*>();
        return object ? object->objectName() : QString();
    }
    case TPropertyKind::Event:
        // Shows the name of the method that the handler value is bound to.
        return QString::fromLatin1(FindEventType(type)->BoundMethod(value).name());
    case TPropertyKind::Object:
        // Only checks whether the stored pointer is null; the object it points to is not read.
        return *static_cast<const void* const*>(value.constData()) ? QStringLiteral("(%1)").arg(PointeeName(type)) : QStringLiteral("(none)");
    case TPropertyKind::Unsupported:
        break;
    }
    // Other types fall back to Qt's string conversion or, failing that, to the type name in
    // parentheses.
    return value.canConvert<QString>() ? value.toString() : QStringLiteral("(%1)").arg(QString::fromLatin1(type.name()));
}

TAcceptedRange TPropertyCodec::TypeRange(const TPublishedProperty& property)
{
    const TIntegerRange range = IntegerRange(property.Meta.metaType());
    return {range.Min, range.Max};
}

bool TPropertyCodec::IsSettable(const TPublishedProperty& property)
{
    // A kind without a spelling, such as Font, is not settable from text even when the property is
    // writable.
    return property.Meta.isWritable() && SpellingOf(property.Kind).has_value();
}

QStringList TPropertyCodec::Choices(const TPublishedProperty& property) const
{
    const QMetaType type = property.Meta.metaType();
    switch (property.Kind) {
    case TPropertyKind::Boolean:
        return {QStringLiteral("False"), QStringLiteral("True")};
    case TPropertyKind::Enumeration:
    case TPropertyKind::Set: {
        const QMetaEnum values = property.Meta.enumerator();
        QStringList names;
        for (int index = 0; index < values.keyCount(); ++index)
            names.append(QString::fromLatin1(values.key(index)));
        return names;
    }
    case TPropertyKind::Colour:
        return ColorIdents();
    case TPropertyKind::Component: {
        if (!FForm)
            return {};
        QStringList names;
        // The form itself is offered when it has a name and its class fits the property.
        if (!FForm->objectName().isEmpty() && FForm->metaObject()->inherits(type.metaObject()))
            names.append(FForm->objectName());
        for (const QObject* component : OwnedComponents(*FForm, *type.metaObject()))
            names.append(component->objectName());
        return names;
    }
    case TPropertyKind::Event: {
        if (!FForm)
            return {};
        QStringList names;
        for (const QMetaMethod& handler : EventHandlers(*FForm, type))
            names.append(QString::fromLatin1(handler.name()));
        // A handler name is listed once even when more than one matching method has it.
        names.removeDuplicates();
        return names;
    }
    case TPropertyKind::Integer:
    case TPropertyKind::String:
    case TPropertyKind::StringList:
    case TPropertyKind::Image:
    case TPropertyKind::Font:
    case TPropertyKind::Picture:
    case TPropertyKind::Object:
    case TPropertyKind::Unsupported:
        break;
    }
    return {};
}

QVariant TPropertyCodec::FromText(const TPublishedProperty& property, const QString& text, const TPropertyPath& path) const
{
    TFormValue value;
    // Spelling keeps the typed text for messages, whichever branch fills the rest.
    value.Spelling = text;
    switch (property.Kind) {
    case TPropertyKind::String:
        // A string property takes the text as typed, without quotes or escapes.
        value.Type = TFormValue::TType::String;
        value.Text = text;
        break;
    case TPropertyKind::StringList: {
        TStringList lines;
        // The text is split into lines by TStringList, one item per line.
        lines.SetText(text.toStdString());
        value.Type = TFormValue::TType::StringList;
        for (const std::string& line : lines)
            value.Items.append(QString::fromStdString(line));
        break;
    }
    case TPropertyKind::Image:
        if (text.trimmed().isEmpty())
            return QImage();
        value.Type = TFormValue::TType::Image;
        value.Text = text;
        break;
    case TPropertyKind::Component:
    case TPropertyKind::Event:
        // Clears the reference or the handler.
        if (text.trimmed().isEmpty())
            return QVariant(property.Meta.metaType());
        [[fallthrough]];
    case TPropertyKind::Integer:
    case TPropertyKind::Boolean:
    case TPropertyKind::Enumeration:
    case TPropertyKind::Set:
    case TPropertyKind::Colour:
        try {
            // These kinds use description syntax, so a colour can be typed as clNavy or 0x800000
            // and a set as [akTop, akLeft].
            value = ReadFormValue(text);
        } catch (const EFormError& error) {
            // The parser's message gets the property path in front of it.
            Refuse(QStringLiteral("%1: %2").arg(path.Describe(), QString::fromUtf8(error.what())));
        }
        break;
    case TPropertyKind::Font:
    case TPropertyKind::Picture:
    case TPropertyKind::Object:
    case TPropertyKind::Unsupported:
        // This call never returns, so nothing below it runs for these kinds.
        RefuseUnsettable(property, path);
    }
    return FromFormValue(property, value, path);
}

void TPropertyCodec::CheckSpelling(const TPublishedProperty& property, const TFormValue& value, const TPropertyPath& path)
{
    const std::optional<TSpelling> spelling = SpellingOf(property.Kind);
    // A colour may also be written as a number; it is the one kind with two spellings.
    const bool colourNumber = property.Kind == TPropertyKind::Colour && value.Type == TFormValue::TType::Integer;
    // For example, Left = "8" is refused as: expects an integer, not a string ("8").
    if (spelling && value.Type != spelling->Type && !colourNumber)
        Refuse(QStringLiteral("%1 expects %2, not %3 (%4)")
                   .arg(path.Describe(), QLatin1String(spelling->What), ValueKindName(value.Type), value.Spelling));
}

QVariant TPropertyCodec::FromFormValue(const TPublishedProperty& property, const TFormValue& value, const TPropertyPath& path) const
{
    CheckSpelling(property, value, path);
    const QMetaType type = property.Meta.metaType();
    const auto refuseName = [&](const QString& name) {
        Refuse(QStringLiteral("'%1' is no value of %2 (%3)").arg(name, path.Describe(), QString::fromLatin1(type.name())));
    };
    const auto enumValue = [&](const QString& name) {
        bool ok = false;
        // Key names must match exactly as the enumeration declares them.
        const int number = property.Meta.enumerator().keyToValue(name.toLatin1().constData(), &ok);
        if (!ok)
            refuseName(name);
        return number;
    };
    const auto ofType = [&](QVariant result) {
        // Converts to the property's own type, for example qlonglong to short, once the range
        // check has passed.
        result.convert(type);
        return result;
    };

    switch (property.Kind) {
    case TPropertyKind::Integer: {
        const TIntegerRange range = IntegerRange(type);
        // For example, 70000 for a short property is refused, since its range is -32768 to 32767.
        if (value.Integer < range.Min || value.Integer > range.Max)
            Refuse(QStringLiteral("%1 is out of range for %2, which takes %3 to %4").arg(value.Spelling, path.Describe()).arg(range.Min).arg(range.Max));
        return ofType(qlonglong(value.Integer));
    }
    case TPropertyKind::Boolean:
        // Case matters: true or TRUE is refused.
        if (value.Text != u"True" && value.Text != u"False")
            refuseName(value.Text);
        return value.Text == u"True";
    case TPropertyKind::Enumeration:
        return ofType(enumValue(value.Text));
    case TPropertyKind::Set: {
        // An empty set [] gives 0, and repeating a member changes nothing.
        int bits = 0;
        for (const QString& member : value.Items)
            bits |= enumValue(member);
        return ofType(bits);
    }
    case TPropertyKind::Colour: {
        TGraphicsColor colour;
        if (value.Type == TFormValue::TType::Integer) {
            // Both signed and unsigned 32-bit spellings are accepted: -1 and 0xFFFFFFFF give the
            // same bits, stored as -1.
            if (value.Integer < std::numeric_limits<std::int32_t>::min() || value.Integer > std::numeric_limits<std::uint32_t>::max())
                Refuse(QStringLiteral("%1 is out of range for %2").arg(value.Spelling, path.Describe()));
            colour = std::int32_t(std::uint32_t(value.Integer));
        } else if (!IdentToColor(value.Text.toLatin1().constData(), colour)) {
            refuseName(value.Text);
        }
        return QVariant::fromValue(colour);
    }
    case TPropertyKind::String:
        return value.Text;
    case TPropertyKind::StringList: {
        TStringList list;
        for (const QString& item : value.Items)
            list.Add(item.toStdString());
        return QVariant::fromValue(list);
    }
    case TPropertyKind::Image: {
        // The text is read as a file or Qt resource path, such as :/unit1/button.png.
        const QImage image(value.Text);
        if (image.isNull())
            Refuse(QStringLiteral("cannot read image '%1' for %2").arg(value.Text, path.Describe()));
        return image;
    }
    case TPropertyKind::Component:
        return ComponentValue(property, value.Text, path);
    case TPropertyKind::Event:
        return EventValue(property, value.Text, path);
    case TPropertyKind::Font:
    case TPropertyKind::Picture:
    case TPropertyKind::Object:
    case TPropertyKind::Unsupported:
        break;
    }
    // RefuseUnsettable throws, so the function never falls off its end.
    RefuseUnsettable(property, path);
}

QObject* TPropertyCodec::FindComponent(const QString& name) const
{
    // Callers check FForm first. The form is found by its own name, otherwise the name is looked
    // up among the form's owned components.
    return name == FForm->objectName() ? FForm : FindOwnedComponent(*FForm, name);
}

QVariant TPropertyCodec::ComponentValue(const TPublishedProperty& property, const QString& name, const TPropertyPath& path) const
{
    // A codec made without a form cannot resolve component names.
    if (!FForm)
        Refuse(QStringLiteral("%1 names the component '%2', but there is no form to find it in").arg(path.Describe(), name));
    QObject* target = FindComponent(name);
    if (!target)
        Refuse(QStringLiteral("unknown component '%1' for %2").arg(name, path.Describe()));
    const QMetaType type = property.Meta.metaType();
    // The target may be the form itself, and it must inherit the class the property points to.
    if (!target->metaObject()->inherits(type.metaObject()))
        Refuse(QStringLiteral("'%1' cannot refer to %2: it takes a %3").arg(path.Path, Describe(target), QString::fromLatin1(type.name())));
    // QObject comes first in every class that inherits it, so the pointer to
    // the QObject is the pointer to the class.
    return QVariant(type, &target);
}

QVariant TPropertyCodec::EventValue(const TPublishedProperty& property, const QString& name, const TPropertyPath& path) const
{
    if (!FForm)
        Refuse(QStringLiteral("%1 names the handler '%2', but there is no form to find it in").arg(path.Describe(), name));
    const QMetaType type = property.Meta.metaType();
    const QByteArray methodName = name.toLatin1();
    // Only handlers whose parameters fit the event type are candidates.
    for (const QMetaMethod& handler : EventHandlers(*FForm, type))
        if (handler.name() == methodName)
            return FindEventType(type)->Bind(FForm, handler);
    const QString formClass = QString::fromLatin1(FForm->metaObject()->className());
    const QList<QMetaMethod> published = PublishedMethods(*FForm);
    // A published method with the right name but unfitting parameters gets a more precise message
    // than an unknown name.
    if (std::any_of(published.begin(), published.end(), [&](const QMetaMethod& method) { return method.name() == methodName; }))
        Refuse(QStringLiteral("handler '%1' of %2 has the wrong parameters for '%3' (%4)")
                   .arg(name, formClass, path.Path, QString::fromLatin1(type.name())));
    Refuse(QStringLiteral("unknown handler '%1' for %2: %3 has no such published method").arg(name, path.Describe(), formClass));
}

void TPropertyCodec::CheckWritable(const TPublishedProperty& property, const TPropertyPath& path)
{
    if (!property.Meta.isWritable())
        Refuse(QStringLiteral("property %1 is read-only").arg(path.Describe()));
}

void TPropertyCodec::Write(QObject* object, const TPublishedProperty& property, const QVariant& value, const TPropertyPath& path)
{
    // Write can both throw and return false. Both become EPropertyError, the second quoting the
    // value as Text shows it.
    bool written = false;
    try {
        written = property.Write(object, value);
    } catch (const std::exception& error) {
        Refuse(QStringLiteral("cannot set %1: %2").arg(path.Describe(), QString::fromUtf8(error.what())));
    }
    if (!written)
        Refuse(QStringLiteral("cannot set %1 to %2").arg(path.Describe(), Text(property, value)));
}

void TPropertyCodec::SetText(QObject* object, const TPublishedProperty& property, const QString& text, const TPropertyPath& path) const
{
    // Read-only is reported before the text is parsed, so a malformed value for a read-only
    // property names the read-only fault.
    CheckWritable(property, path);
    Write(object, property, FromText(property, text, path), path);
}

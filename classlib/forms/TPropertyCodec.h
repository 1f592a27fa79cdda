#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include "TFormDescription.h"
#include "TPublishedProperties.h"

// How messages name a property: its path from the component that has it
// ("Caption", or "Font.Height" for a property of the component's font) and
// that component.
struct TPropertyPath {
    const QObject* Component = nullptr;
    QString Path;

    // "'Font.Height' of Label1 (TLabel)"
    QString Describe() const;
};

// Converts the values of published properties to and from text, for form
// descriptions and property grids alike, so that both spell, check and
// refuse values the same way.
//
//   kind           text                                 a description writes
//   integer        12, -19, 0x10 (must fit its type)    the same
//   Boolean        True, False                          the same
//   enumeration    taCenter                             the same
//   set            [akTop, akLeft], []                  the same
//   colour         clNavy, or 0x800000 without a name;  the same
//                  8388608 is read too
//   string         the text itself                      "text", with escapes
//   string list    every line followed by a line break  ("one", "two")
//   image          a file or resource path, empty for   image("path")
//                  none; shown as (image 24x24), (none)
//   component      a component's name, empty for none   the name
//   event          a handler's name, empty for none     the name
//                  (and for a handler set in code)
//   font, picture  (TFont), (TPicture): set through their sub-properties
//   object         its class, as (TNode), or (none): shown only
//
// A refused value throws EPropertyError and writes nothing.
class TPropertyCodec {
public:
    // Component and handler names are looked up in `form`, which answers to
    // its own name too; without a form they are refused.
    explicit TPropertyCodec(QObject* form = nullptr) : FForm(form) {}

    // The text of `value`, a value of `property`.
    static QString Text(const TPublishedProperty& property, const QVariant& value);
    // The values an integer property's type holds, as far as 64-bit numbers
    // reach.
    static TAcceptedRange TypeRange(const TPublishedProperty& property);
    // Whether text can set the property; a grid shows the others read-only.
    static bool IsSettable(const TPublishedProperty& property);
    // The texts a grid offers for the property: False and True, the names of
    // an enumeration's values, a set's members, the named colours, the
    // components that fit a reference (the form first, when it fits), the
    // handlers that fit an event; none for the other kinds.
    QStringList Choices(const TPublishedProperty& property) const;

    // The value of text a user typed.
    QVariant FromText(const TPublishedProperty& property, const QString& text, const TPropertyPath& path) const;
    // The value of a value of a form description.
    QVariant FromFormValue(const TPublishedProperty& property, const TFormValue& value, const TPropertyPath& path) const;
    // Refuses a value not written the way the property's kind is (a quoted
    // string for an integer, a name for a set), so that a component reference
    // can be checked where it is written and converted once every component
    // exists. Kinds no text sets are refused by the conversions.
    static void CheckSpelling(const TPublishedProperty& property, const TFormValue& value, const TPropertyPath& path);

    static void CheckWritable(const TPublishedProperty& property, const TPropertyPath& path);
    // Writes through the property's setter; a setter that throws refuses the
    // value with its own message.
    static void Write(QObject* object, const TPublishedProperty& property, const QVariant& value, const TPropertyPath& path);
    // CheckWritable, FromText and Write: what a grid does with typed text.
    void SetText(QObject* object, const TPublishedProperty& property, const QString& text, const TPropertyPath& path) const;

private:
    QObject* FindComponent(const QString& name) const;
    QVariant ComponentValue(const TPublishedProperty& property, const QString& name, const TPropertyPath& path) const;
    QVariant EventValue(const TPublishedProperty& property, const QString& name, const TPropertyPath& path) const;

    QObject* FForm;
};

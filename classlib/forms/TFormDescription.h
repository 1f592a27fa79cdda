#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

// One value of a form description, as written.
struct TFormValue {
    enum class TType {
        Integer,    // 12, -19, 0x800000
        Identifier, // True, clNavy, taCenter, VMemoText1, FormCreate
        String,     // "text" (UTF-8, with \" \\ \n \t escapes)
        Set,        // [akTop, akLeft]
        StringList, // ("0", "1")
        Image,      // image(":/unit1/button.png")
    };

    TType Type = TType::Integer;
    qint64 Integer = 0;
    QString Text;      // identifier, string or image path
    QStringList Items; // set members or list strings
    QString Spelling;  // the value as written, for messages
};

// `Path = Value`; Path is a property or Sub.Property.
struct TFormAssignment {
    QByteArray Path;
    TFormValue Value;
    int Line = 0;
};

// `object Name: Class ... end` with its assignments in the order written and
// the components nested in it.
struct TFormObject {
    QString Name;
    QByteArray ClassName;
    int Line = 0;
    QList<TFormAssignment> Assignments;
    std::vector<TFormObject> Children;
};

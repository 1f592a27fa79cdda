#pragma once

#include <QString>

#include "TFormDescription.h"

// Parses the text of a form description. `source` names it in error
// messages; any syntax error throws EFormError.
//
//   // a comment, to the end of the line
//   object Form1: TForm1                  the form itself comes first
//     Caption = "Window"                  a string, UTF-8, escapes \" \\ \n \t
//     Left = -8                           an integer; colours also as 0x00BBGGRR
//     OnCreate = FormCreate               a name: Boolean True/False, enumeration
//                                         value, named colour, component, handler
//     object Button1: TButton             a component, placed on the enclosing one
//       Font.Style = [fsBold]             a sub-property; a set of names
//       Items = ("one", "two")            a string list
//       Picture.Image = image(":/u/b.png")  an image from the program's resources
//     end
//   end
//
// One assignment or object header per line; a set or a string list may span
// lines. Names are ASCII. Objects nest at most 64 levels below the form.
TFormObject ReadFormDescription(const QString& text, const QString& source);

// Parses `text` as one value written as in a description ("12", "0x800000",
// "clNavy", "[akTop, akLeft]", "\"text\""), for a property grid. Throws
// EFormError with a message naming the fault alone: the text has no source
// or lines of its own.
TFormValue ReadFormValue(const QString& text);

#pragma once

#include <QString>

#include "TFormDescription.h"

// Parses the text of a form description. `source` names it in error
// messages; any syntax error throws EFormError.
//
//   // a comment
//   object Form1: TForm1
//     Caption = "Window"
//     object Button1: TButton
//       Font.Style = [fsBold]
//     end
//   end
//
// One assignment or object header per line; a set or a string list may span
// lines.
TFormObject ReadFormDescription(const QString& text, const QString& source);

#pragma once

#include <QByteArrayView>
#include <string>

// What became of one form description streamed into a form of the test
// bench's classes.
struct TFormLoad {
    // Empty when the form loaded; otherwise the one message that refused it.
    std::string Refusal;
    // A rule the outcome broke: a message that names no line of the text, or
    // a loaded form that lacks a component its description names. Empty when
    // none was broken.
    std::string Problem;
};

// Registers the classes a description may name: the test window's and those
// of the test forms. Call once, after Qt's application exists.
void RegisterFormFuzzClasses();

// Reads `bytes` as UTF-8 text, as a form's own description is read, creates
// a form of the class its root object names (the test window's when the name
// is none the target knows), streams the text into it and frees it. Anything
// but the class library's one form error escapes to the caller.
TFormLoad LoadFormDescription(QByteArrayView bytes);

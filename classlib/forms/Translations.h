#pragma once

#include <QString>

// Selects the user-interface language: loads the catalogue
// `<Dir>/<LocaleFileName>.<Lang>.qm` (Dir empty: "languages" beside the
// program, a relative Dir is taken from the program's folder; LocaleFileName
// empty: the program's name; Lang empty: the system's language), falling back
// from "ru_RU" to "ru", and puts it in place of the one loaded before. With
// ForceUpdate it retranslates the open forms at once. Returns the language
// found; when there is no catalogue, nothing changes and the result is empty.
QString SetDefaultLang(const QString& Lang, const QString& Dir = QString(), const QString& LocaleFileName = QString(),
    bool ForceUpdate = true);

/*
 * Converts UTF-8 to UTF-16 one decoded code point at a time, writing a surrogate pair for each
 * code point outside the Basic Multilingual Plane.
 */
#include "AccessibleString.h"

#include "UTF8.h"

QString AccessibleString(std::string_view utf8)
{
    QString text;
    text.reserve(qsizetype(utf8.size()));
    while (!utf8.empty()) {
        const char32_t codePoint = UTF8Decode(utf8);
        if (QChar::requiresSurrogates(codePoint)) {
            text.append(QChar(QChar::highSurrogate(codePoint)));
            text.append(QChar(QChar::lowSurrogate(codePoint)));
        } else {
            text.append(QChar(char16_t(codePoint)));
        }
        utf8.remove_prefix(UTF8CharacterLength(utf8));
    }
    return text;
}

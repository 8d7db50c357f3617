#pragma once

#include <QString>

// Small checks shared by the readers of the wire layouts.
namespace WireFields {

// True when `text` is not empty and made of ASCII digits only.
bool digits(const QString& text);

// The document as it travels in every file: left-padded with zeros to 14 characters.
QString documento14(const QString& document);

// The text with each character made one character of a fixed-width line: control characters
// (a line break would split the request) become blanks, and a character outside the basic
// plane, two UTF-16 units that the code page writes as one '?', becomes one '?'.
QString oneCharacterEach(const QString& text);

} // namespace WireFields

#pragma once

#include <QString>

// Small checks shared by the readers of the wire layouts.
namespace WireFields {

// True when `text` is not empty and made of ASCII digits only.
bool digits(const QString& text);

// The document as it travels in every file: left-padded with zeros to 14 characters.
QString documento14(const QString& document);

} // namespace WireFields

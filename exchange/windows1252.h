#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Windows-1252 in the program itself, byte for byte what Qt's "windows-1252" converter (ICU's)
// gives for valid text: the files are read and written at every login, and ICU's converter
// would keep its library and tables resident for this one code page.
namespace Windows1252 {

// The substitute byte (SUB) for a character outside the code page.
inline constexpr char substitute = '\x1a';

// Encodes the text. A character outside the code page becomes `substitute`, as does a lone
// surrogate; a default-ignorable one without a byte (a zero-width space, a variation selector,
// a byte-order mark inside the text, ...) is left out.
QByteArray encode(QStringView text);
// Decodes the bytes: every byte is a character (0x81, 0x8D, 0x8F, 0x90 and 0x9D the C1 controls).
QString decode(QByteArrayView bytes);

} // namespace Windows1252

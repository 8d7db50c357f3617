#pragma once

#include <QByteArray>
#include <QString>

// Names of request files in the inbox: base + ".ans", where the base has 29 characters, a
// 14-character machine part (upper-case hexadecimal digits and '-', or zeros) and a 15-digit
// time stamp "yyMMddHHmmsszzz".
namespace RequestName {

constexpr int BaseLength = 29;

// The base of a name ending in ".ans" (bytes as found in the directory); empty otherwise.
QByteArray baseOf(const QByteArray& fileName);

// True when `base` has the layout above.
bool isValid(const QByteArray& base);

// True when `base` is harmless as the base of an answer file name even if it is not valid
// (short, plain ASCII letters, digits, '-', '_' and '.', not beginning with '.'), so that a
// refusal can still reach the client that wrote it.
bool isAnswerable(const QByteArray& base);

// The name printable in one log line: non-printable bytes escaped, cut to 80 characters.
QString forLog(const QByteArray& fileName);

} // namespace RequestName

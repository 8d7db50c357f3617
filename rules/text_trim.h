#pragma once

#include <QString>

// The text without leading and trailing blanks and control characters (code points up to U+0020).
QString TrimBlanks(const QString& text);

#pragma once

#include <QString>

// A document number as a log line may show it: every character but the last two replaced by
// '*', so that lines of one member can be told apart without naming the member.
namespace DocumentMask {

// "(none)" for an empty document.
QString forLog(const QString& document);

} // namespace DocumentMask

#pragma once

// Where the serving back office's log lines go: standard output (the service's journal), one
// whole line per message even from several threads. The text is the message alone, as the
// journal has always shown it; a debug line starts with its category. QT_MESSAGE_PATTERN
// overrides that format as in any Qt program.
namespace LogOutput {

void toStandardOutput();

} // namespace LogOutput

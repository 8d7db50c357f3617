#pragma once

#include <QLoggingCategory>

// The exchange's log categories, switched with QT_LOGGING_RULES (debug is off unless a rule
// turns it on): the exchanges with the back office, the FTP client under them, and each command
// that client sends.
Q_DECLARE_LOGGING_CATEGORY(lcExchange)
Q_DECLARE_LOGGING_CATEGORY(lcFtp)
Q_DECLARE_LOGGING_CATEGORY(lcFtpCommands)

#pragma once

#include <QLoggingCategory>

// The exchange's log categories, switched with QT_LOGGING_RULES (debug is off unless a rule
// turns it on): the exchanges with the back office, and the FTP client under them.
Q_DECLARE_LOGGING_CATEGORY(lcExchange)
Q_DECLARE_LOGGING_CATEGORY(lcFtp)

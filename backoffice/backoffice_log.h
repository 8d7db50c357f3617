#pragma once

#include <QLoggingCategory>

// The back office's log categories, switched with QT_LOGGING_RULES (debug is off unless a rule
// turns it on): one line per request, the member store, the service's own life.
Q_DECLARE_LOGGING_CATEGORY(lcBackofficeRequests)
Q_DECLARE_LOGGING_CATEGORY(lcBackofficeStore)
Q_DECLARE_LOGGING_CATEGORY(lcBackofficeService)

#pragma once

#include <QLoggingCategory>

// The platform layers' log category (working folder, settings files), switched with
// QT_LOGGING_RULES; debug is off unless a rule turns it on.
Q_DECLARE_LOGGING_CATEGORY(lcPlatform)

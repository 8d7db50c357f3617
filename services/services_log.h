#pragma once

#include <QLoggingCategory>

// The outside services' log category (mail, postal-code lookup), switched with
// QT_LOGGING_RULES; debug is off unless a rule turns it on.
Q_DECLARE_LOGGING_CATEGORY(lcServices)

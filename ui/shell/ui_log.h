#pragma once

#include <QLoggingCategory>

// The screens' log category, switched with QT_LOGGING_RULES; debug is off unless a rule turns
// it on.
Q_DECLARE_LOGGING_CATEGORY(lcUi)

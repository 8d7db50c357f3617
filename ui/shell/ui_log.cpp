/*
 * Defines the category zumlet.ui, enabled from info level upwards by default.
 */
#include "ui_log.h"

Q_LOGGING_CATEGORY(lcUi, "zumlet.ui", QtInfoMsg)

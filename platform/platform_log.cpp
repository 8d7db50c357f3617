/*
 * Defines the platform log category, enabled from info level upwards.
 */
#include "platform_log.h"

Q_LOGGING_CATEGORY(lcPlatform, "zumlet.platform", QtInfoMsg)

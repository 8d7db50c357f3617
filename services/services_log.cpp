/*
 * Defines the category once; the header only declares it for users.
 */
#include "services_log.h"

Q_LOGGING_CATEGORY(lcServices, "zumlet.services", QtInfoMsg)

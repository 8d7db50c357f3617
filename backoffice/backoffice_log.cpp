/*
 * Defines the three categories, each with info as its lowest level enabled by default.
 */
#include "backoffice_log.h"

Q_LOGGING_CATEGORY(lcBackofficeRequests, "zumlet.backoffice.requests", QtInfoMsg)
Q_LOGGING_CATEGORY(lcBackofficeStore, "zumlet.backoffice.store", QtInfoMsg)
Q_LOGGING_CATEGORY(lcBackofficeService, "zumlet.backoffice.service", QtInfoMsg)

#include "exchange_log.h"

Q_LOGGING_CATEGORY(lcExchange, "zumlet.exchange", QtInfoMsg)
Q_LOGGING_CATEGORY(lcFtp, "zumlet.exchange.ftp", QtInfoMsg)
Q_LOGGING_CATEGORY(lcFtpCommands, "zumlet.exchange.ftp.commands", QtInfoMsg)

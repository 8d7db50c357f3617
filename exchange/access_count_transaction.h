#pragma once

#include "transaction_result.h"

#include <QString>

class BackOfficeLink;

// Transaction 0812: reports that the member is watching the live broadcast from this machine.
// Accepted, or refused with the back office's message for this document; every other outcome
// (no connection, no answer, an answer for another document, an error) fails with the empty
// text. Waits while another routine holds the client, so a count is never lost. Never throws.
ResultadoTroca ContaAcesso(BackOfficeLink& link, const QString& cpfCnpj, const QString& idMaquina);

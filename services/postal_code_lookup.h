#pragma once

#include "platform/service_settings.h"
#include "session/tcep.h"

#include <QString>

#include <optional>

// Looks the digits of `cep` up in the postal-code service (HTTPS, TLS 1.2 or later, certificate
// verified). Returns the address when the service answered 200 with a JSON object (a code the
// service does not know gives a record with every field empty); none for any other status or an
// empty or null body. When the request or the reading of the answer failed, returns none and sets
// `Erro` to "Erro: " + kind + " - " + message; otherwise `Erro` is empty. An answer larger than
// 64 KiB, or with a field longer than the member update line carries (uf 2, localidade 40,
// bairro 30, ibge 7; any other field 200), is such a failure.
// Blocking (it runs its own event loop), safe on any thread that has no other use for its
// events; touches no screen.
std::optional<TCEP> BuscaCEP(const QString& cep, QString& Erro, const CepServiceSettings& settings);

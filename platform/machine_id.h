#pragma once

#include <QString>
#include <QStringList>

// The machine's network adapter address as "AA-BB-CC-DD-EE-FF", or the empty text when the
// machine has no adapter with a hardware address.
QString EnderecoMAC();

// The machine identifier used in request names; the adapter address.
QString IdMaquina();

// The first usable adapter address among hardware addresses in the system's order ("aa:bb:..."):
// six bytes, not all zero, in the dashed upper-case form; empty when none qualifies.
QString EscolheEnderecoMAC(const QStringList& hardwareAddresses);

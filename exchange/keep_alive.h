#pragma once

class BackOfficeLink;

// Sends NOOP on an idle, connected back-office client; skips it when a routine holds the client.
void MantemConexao(BackOfficeLink& link);

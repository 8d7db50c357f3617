#pragma once

class BackOfficeLink;

// Opens the back-office connection ahead of the first routine, holding the client like any
// routine (one that becomes due meanwhile waits for it, and finds the client connected). A
// failure is left for the next routine's own connect to meet.
void AbreConexao(BackOfficeLink& link);
// Sends NOOP on an idle, connected back-office client; skips it when a routine holds the client.
void MantemConexao(BackOfficeLink& link);

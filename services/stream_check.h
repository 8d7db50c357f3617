#pragma once

#include "platform/service_settings.h"

// True when the stream's playlist answers a GET with status 200 (over TLS 1.2 or later, the
// certificate verified); false for any other status, any error and past the deadline. The body
// is not read: the request ends as soon as the status is known.
// Blocking (it runs its own event loop), for a worker thread; touches no screen.
bool TransmissaoAtiva(const StreamCheckSettings& settings);

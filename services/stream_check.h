#pragma once

#include <QString>

// Where the live stream's playlist is and how long the check may wait for it.
struct StreamCheckSettings
{
    QString playlistUrl;    // the HLS manifest with its query parameters
    QString caFile;         // extra CAs to trust (PEM); empty: the system's store
    int timeoutMs = 30000;  // no progress for this long ends the check
    int deadlineMs = 30000; // a check not done after this long ends, however slow the server
};

// True when the stream's playlist answers a GET with status 200 (over TLS 1.2 or later, the
// certificate verified); false for any other status, any error and past the deadline. The body
// is not read: the request ends as soon as the status is known.
// Blocking (it runs its own event loop), for a worker thread; touches no screen.
bool TransmissaoAtiva(const StreamCheckSettings& settings);

#pragma once

#include "transaction_handler.h"

// The one data line of a request read with its layout; throws MalformedRequest with the
// layout's reason when there is not exactly one line or it does not have the layout.
template <typename Layout>
Layout readOnlyDataLine(const Request& request)
{
    if (request.dataLines.size() != 1)
        throw MalformedRequest{QStringLiteral("expected one data line")};
    Layout data;
    QString reason;
    if (!Layout::read(request.dataLines.first(), &data, &reason))
        throw MalformedRequest{reason};
    return data;
}

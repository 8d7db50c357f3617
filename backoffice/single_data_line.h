#pragma once

#include "transaction_handler.h"

// The one data line of a request, read with its layout (a type with a static
// read(line, record, reason)). Throws MalformedRequest with the layout's reason.
template<typename Layout>
Layout readSingleDataLine(const Request& request)
{
    if (request.dataLines.size() != 1)
        throw MalformedRequest{QStringLiteral("expected one data line")};
    Layout data;
    QString reason;
    if (!Layout::read(request.dataLines.first(), &data, &reason))
        throw MalformedRequest{reason};
    return data;
}

#pragma once

#include "console_request.h"

#include <QByteArray>
#include <QString>

// Reads a POST body, application/x-www-form-urlencoded or multipart/form-data, into the
// request's fields and files: at most MaxFields fields of at most MaxFieldBytes each (a file
// part at most MaxFileBytes). False with a reason, in the page's Portuguese, for anything else.
namespace FormBody {

constexpr int MaxFields = 64;
constexpr qsizetype MaxFieldBytes = 256 * 1024;
constexpr qsizetype MaxFileBytes = 20 * 1024 * 1024; // PhotoSetting::MaxGivenBytes

bool read(const QByteArray& contentType, const QByteArray& body, ConsoleRequest* request, QString* error);

} // namespace FormBody

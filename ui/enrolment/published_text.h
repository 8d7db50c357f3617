#pragma once

#include <QString>

// Reading of the texts that the back office publishes ("infotv.txt", "infopriv.txt", partner
// texts): a byte-order mark selects UTF-8 or UTF-16; a file without one is Windows-1252.
namespace PublishedText {

// Largest file that is shown; a bigger one is refused with an error.
inline constexpr qint64 tamanhoMaximo = 8 * 1024 * 1024;

// The whole text with its lines joined by LF (a final line end adds no line). False with an
// error text in Portuguese when the file cannot be read.
bool read(const QString& path, QString* text, QString* error);

// The same for bytes already read.
QString decode(const QByteArray& bytes);

} // namespace PublishedText

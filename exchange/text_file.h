#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Request, answer and card files: Windows-1252, lines ending in CR LF, no byte-order mark.
namespace TextFile {

// Encodes lines, each followed by CR LF. Characters outside the code page become '?'.
QByteArray encode(const QStringList& lines);
// Decodes bytes into lines, splitting at LF, CR LF or a lone CR; a final line end adds no line.
QStringList decode(const QByteArray& bytes);

// Writes the lines, replacing the file; the file is owner read/write only. Returns false with an error text on failure.
bool write(const QString& path, const QStringList& lines, QString* error = nullptr);
// Reads all lines. Returns false with an error text when the file cannot be read.
bool read(const QString& path, QStringList* lines, QString* error = nullptr);

} // namespace TextFile

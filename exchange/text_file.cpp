#include "text_file.h"

#include "owner_only_file.h"
#include "windows1252.h"

#include <QFile>

namespace TextFile {

QByteArray encode(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines) {
        // The encoder writes SUB for characters outside the code page; '?' is kinder to peers.
        bytes += Windows1252::encode(line).replace(Windows1252::substitute, '?');
        bytes += "\r\n";
    }
    return bytes;
}

QStringList decode(const QByteArray& bytes)
{
    const QString text = Windows1252::decode(bytes);
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            lines << text.mid(start, i - start);
            if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines << text.mid(start);
    return lines;
}

bool write(const QString& path, const QStringList& lines, QString* error)
{
    QFile file(path);
    const QByteArray bytes = encode(lines);
    // A file that exists already is narrowed before it is truncated and written again.
    if (file.exists())
        OwnerOnlyFile::restrict(path);
    // The permissions passed to open apply only when it creates the file. A short write counts as
    // a failure too, and by then the previous content is already truncated.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate, QFile::ReadOwner | QFile::WriteOwner)
        || file.write(bytes) != bytes.size()) {
        if (error)
            *error = QStringLiteral("Não foi possível gravar %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

bool read(const QString& path, QStringList* lines, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Não foi possível ler %1: %2").arg(path, file.errorString());
        return false;
    }
    *lines = decode(file.readAll());
    return true;
}

} // namespace TextFile

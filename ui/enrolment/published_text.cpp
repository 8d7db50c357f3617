/*
 * Turns the bytes of a text file into a string with uniform LF line ends. read() checks the file
 * and hands its bytes to decode(), which also works alone.
 */
#include "published_text.h"

#include "exchange/windows1252.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <iterator>

namespace PublishedText {

QString decode(const QByteArray& bytes)
{
    // Only these marks are recognised (not UTF-32's): a file without one is Windows-1252.
    struct Marca
    {
        // Leaves out the literal's closing NUL, so its size is the number of bytes to skip.
        QByteArrayView bytes;
        QStringConverter::Encoding encoding;
    };
    static const Marca marcas[] = {{"\xEF\xBB\xBF", QStringConverter::Utf8},
                                   {"\xFF\xFE", QStringConverter::Utf16LE},
                                   {"\xFE\xFF", QStringConverter::Utf16BE}};
    QString text;
    const auto marca = std::find_if(std::begin(marcas), std::end(marcas),
                                    [&bytes](const Marca& m) { return bytes.startsWith(m.bytes); });
    if (marca != std::end(marcas)) {
        QStringDecoder decoder(marca->encoding, QStringConverter::Flag::Stateless);
        text = decoder(QByteArrayView(bytes).sliced(marca->bytes.size()));
    } else {
        text = Windows1252::decode(bytes);
    }
    // CRLF goes first: replacing single CRs first would turn "a\r\nb" into "a\n\nb".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Just one line end is dropped: "a\n\n" becomes "a\n" and keeps its empty last line.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

bool read(const QString& path, QString* text, QString* error)
{
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(name, file.errorString());
        return false;
    }
    // Checked before reading, so an oversized file is not loaded; exactly 8388608 bytes still
    // pass.
    if (file.size() > tamanhoMaximo) {
        *error = QStringLiteral("O arquivo %1 é grande demais para ser exibido.").arg(name);
        return false;
    }
    const QByteArray bytes = file.readAll();
    // readAll() returns no failure flag, so without this check a failed read would pass as a short
    // or empty text.
    if (file.error() != QFileDevice::NoError) {
        *error = QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(name, file.errorString());
        return false;
    }
    *text = decode(bytes);
    return true;
}

} // namespace PublishedText

#include "published_text.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace PublishedText {

QString decode(const QByteArray& bytes)
{
    QString text;
    if (const auto encoding = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*encoding); // skips the byte-order mark
        text = decoder(bytes);
    } else {
        QStringDecoder decoder("windows-1252");
        text = decoder(bytes);
    }
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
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
    if (file.size() > tamanhoMaximo) {
        *error = QStringLiteral("O arquivo %1 é grande demais para ser exibido.").arg(name);
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *error = QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(name, file.errorString());
        return false;
    }
    *text = decode(bytes);
    return true;
}

} // namespace PublishedText

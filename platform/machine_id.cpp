#include "machine_id.h"

#include <QNetworkInterface>
#include <QRegularExpression>

QString EscolheEnderecoMAC(const QStringList& hardwareAddresses)
{
    static const QRegularExpression sixBytes(QStringLiteral("^[0-9A-F]{2}([:-][0-9A-F]{2}){5}$"),
                                             QRegularExpression::CaseInsensitiveOption);
    for (const QString& address : hardwareAddresses) {
        if (!sixBytes.match(address).hasMatch())
            continue;
        QString dashed = address.toUpper();
        dashed.replace(QLatin1Char(':'), QLatin1Char('-'));
        if (dashed != QLatin1String("00-00-00-00-00-00"))
            return dashed;
    }
    return QString();
}

QString EnderecoMAC()
{
    // Linux has no system sequential-UUID generator: the node bytes such a generator would use
    // are the address of the first real adapter, which is what we take directly.
    QStringList addresses;
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& iface : interfaces) {
        if (iface.flags().testFlag(QNetworkInterface::IsLoopBack))
            continue;
        addresses << iface.hardwareAddress();
    }
    return EscolheEnderecoMAC(addresses);
}

QString IdMaquina()
{
    return EnderecoMAC();
}

#include "machine_id.h"

#include <QNetworkInterface>

namespace {

// Six bytes in hexadecimal, each pair after the first preceded by ':' or '-' ("00:1a-2B:..."
// included). Checked by hand: the machine's identity is taken at every start and login, and a
// regular expression would load its engine for this alone.
bool isSixBytes(const QString& address)
{
    const auto isHex = [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
            || (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
    };
    if (address.size() != 17)
        return false;
    for (qsizetype i = 0; i < address.size(); ++i) {
        const QChar c = address.at(i);
        if (i % 3 == 2 ? c != QLatin1Char(':') && c != QLatin1Char('-') : !isHex(c))
            return false;
    }
    return true;
}

} // namespace

QString EscolheEnderecoMAC(const QStringList& hardwareAddresses)
{
    for (const QString& address : hardwareAddresses) {
        if (!isSixBytes(address))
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

#include "machine_id.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netpacket/packet.h>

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

// The hardware addresses of the adapters other than loopback, in the system's order, as the
// kernel's link list gives them (what QNetworkInterface reads too, without loading Qt Network
// for the identity taken at start and at every login).
QStringList hardwareAddresses()
{
    QStringList addresses;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return addresses;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_PACKET || (entry->ifa_flags & IFF_LOOPBACK))
            continue;
        const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
        const QByteArray bytes(reinterpret_cast<const char*>(link->sll_addr), link->sll_halen);
        addresses << QString::fromLatin1(bytes.toHex(':'));
    }
    ::freeifaddrs(list);
    return addresses;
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
    return EscolheEnderecoMAC(hardwareAddresses());
}

QString IdMaquina()
{
    return EnderecoMAC();
}

#include "os_info.h"

#include <QSysInfo>

QString NomeSistemaOperacional()
{
    // Windows reports its product version as "XP", "7", "10", ...; the name is "Windows" + that.
    if (QSysInfo::productType() == QLatin1String("windows"))
        return QStringLiteral("Windows ") + QSysInfo::productVersion();
    return QSysInfo::prettyProductName();
}

QString VersaoSistemaOperacional()
{
    return QStringLiteral("%1 (%2 %3, %4)")
        .arg(NomeSistemaOperacional(), QSysInfo::kernelType(), QSysInfo::kernelVersion(),
             QSysInfo::currentCpuArchitecture());
}

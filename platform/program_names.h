#pragma once

#include <QString>

// Names of the program file and of the version files on the program-download account. Each
// platform's download directory holds its own files, named with that platform's executable
// suffix (".exe" on Windows, none elsewhere).
namespace ProgramNames {

inline QString executableSuffix()
{
#ifdef Q_OS_WIN
    return QStringLiteral(".exe");
#else
    return QString();
#endif
}

// The program file, on the server and in the working folder: "ZumletTV".
inline QString programFile()
{
    return QStringLiteral("ZumletTV") + executableSuffix();
}

// Its detached signature beside it: "ZumletTV.sig".
inline QString signatureFile(const QString& file)
{
    return file + QStringLiteral(".sig");
}

// The version file of a version: "ZumletTVv1.4".
inline QString versionFile(const QString& version)
{
    return QStringLiteral("ZumletTVv") + version + executableSuffix();
}

// The listing mask "ZumletTVv*", case counting.
inline bool matchesVersionMask(const QString& name)
{
    const QString prefix = QStringLiteral("ZumletTVv");
    return name.size() >= prefix.size() + executableSuffix().size() && name.startsWith(prefix, Qt::CaseSensitive)
        && name.endsWith(executableSuffix(), Qt::CaseSensitive);
}

} // namespace ProgramNames

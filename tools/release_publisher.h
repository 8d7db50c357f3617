#pragma once

#include <QString>

#include <functional>

struct DownloadAccount;

// Publishes a program version on the program-download account: the program file and its
// signature (PROGRAM.sig, made by sign) in the download directory, then the version file
// "ZumletTVv" + version, holding one line with the version text, in its "versoes" directory.
// Each is uploaded under a temporary name and renamed into place, the version file last, so
// that no program sees a version whose files are not all there.
class ReleasePublisher
{
public:
    using Report = std::function<void(const QString& line)>;

    ReleasePublisher(const DownloadAccount& account, Report report);

    // False with `error` set when something was not published.
    bool publish(const QString& version, const QString& programPath, QString* error);

private:
    bool checkFiles(const QString& version, const QString& programPath, QString* error) const;

    const DownloadAccount& m_account;
    Report m_report;
};

#pragma once

#include "exchange/exchange_names.h"

#include <QString>
#include <QStringList>

// The folders of one back office. The FTP account's root holds the inbox, the outbox and the
// publication folder. The spool holds what clients must not see or touch: the claimed requests
// (one folder per running instance), the set-aside ones, and the temporary files from which
// answers are renamed into the outbox. It sits beside the root by default ("<root>.backoffice"),
// outside the FTP tree, and must be on the same mount so that those renames are atomic.
class SpoolLayout
{
public:
    explicit SpoolLayout(const QString& root, const QString& spool = QString());

    QString root() const { return m_root; }
    QString spool() const { return m_spool; }
    QString inbox() const { return m_root + ExchangeNames::Inbox; }
    QString outbox() const { return m_root + ExchangeNames::Outbox; }
    QString publication() const { return m_root + ExchangeNames::Publication; }
    QString claims() const { return m_spool + QStringLiteral("/claimed"); }
    QString rejected() const { return m_spool + QStringLiteral("/rejected"); }
    QString temp() const { return m_spool + QStringLiteral("/tmp"); }

    // Creates the inbox, outbox and publication folders when missing, each with the mode, group
    // (and, for root, owner) of its parent, so that the FTP daemon reaches them as before.
    bool prepareFtpFolders(QString* error) const;
    // Creates every folder when missing (the spool's for the owner only, whatever the umask)
    // and checks that files can be renamed between them.
    bool prepare(QString* error) const;
    // Makes the folders again that were removed while serving (a member may remove an empty
    // outbox through the shared account); returns those it made.
    QStringList repair() const;

private:
    QString m_root;
    QString m_spool;
};

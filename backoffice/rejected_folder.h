#pragma once

#include <QByteArray>
#include <QString>

// The spool's folder of set-aside entries, for an operator to look at (housekeeping removes them
// after a week). Each entry gets a name of its own there: a time stamp, a random part and its
// old name when that is plain.
class RejectedFolder
{
public:
    explicit RejectedFolder(const QString& path);

    // Moves `folder`/`name` in; returns the name it got there, empty when it could not be moved.
    QByteArray take(const QByteArray& folder, const QByteArray& name) const;

private:
    QByteArray m_path;
};

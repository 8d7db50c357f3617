#pragma once

#include "exchange/partner_line.h"

#include <QList>
#include <QString>

// The partners of the last login, read from its kept answer "parceiros.txt": every line that
// begins with "@", in file order. A partner line with fewer than nine fields is skipped and
// counted; an unreadable amount ends the reading with an error, keeping the partners before it.
struct PartnerFile
{
    QList<PartnerLine> partners;
    int skipped = 0;
    QString error; // empty unless the reading ended early

    static PartnerFile read(const QString& path);
};

/*
 * Gathers partners from a text file, leaving PartnerLine::read to classify each line and acting
 * here on the verdict.
 */
#include "partner_file.h"

#include "exchange/text_file.h"

#include <QStringList>

PartnerFile PartnerFile::read(const QString& path)
{
    PartnerFile file;
    QStringList lines;
    if (!TextFile::read(path, &lines, &file.error))
        return file;
    file.partners.reserve(lines.size());
    for (const QString& line : std::as_const(lines)) {
        PartnerLine partner;
        QString reason;
        switch (PartnerLine::read(line, &partner, &reason)) {
        case PartnerLine::Reading::Read:
            file.partners.append(partner);
            break;
        case PartnerLine::Reading::NotAPartner:
            break;
        case PartnerLine::Reading::TooShort:
            ++file.skipped;
            break;
        case PartnerLine::Reading::Unreadable:
            // Partners already appended are returned along with the error, so a caller must check
            // error before taking the list as complete.
            file.error = reason;
            return file;
        }
    }
    return file;
}

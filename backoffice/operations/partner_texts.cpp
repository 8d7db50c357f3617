/*
 * Joins partner records from the store with their text files in the publication folder, reading
 * the file anew at each call, so all() reads one file per partner.
 */
#include "backoffice/operations/partner_texts.h"

#include "backoffice/operations/text_publication.h"

namespace {

PartnerWithText withText(const PartnerRecord& partner, const SpoolLayout& layout)
{
    QString error;
    // A missing file comes back as empty bytes and a failed read as nullopt. Both leave the
    // partner listed with no text and not published, as does a file of zero bytes; the error text
    // is dropped.
    const std::optional<QByteArray> bytes =
        TextPublication::read(layout, PartnerTexts::fileName(partner.cpfcnpj), &error);
    PartnerWithText entry{partner, QString(), bytes && !bytes->isEmpty()};
    if (bytes)
        entry.text = TextPublication::decode(*bytes);
    return entry;
}

} // namespace

QString PartnerTexts::fileName(const QString& cpfcnpj)
{
    return cpfcnpj + QStringLiteral(".txt");
}

QList<PartnerWithText> PartnerTexts::all()
{
    QList<PartnerWithText> list;
    for (const PartnerRecord& partner : PartnerRepository(m_store).all())
        list << withText(partner, m_layout);
    return list;
}

std::optional<PartnerWithText> PartnerTexts::find(const QString& cpfcnpj)
{
    const std::optional<PartnerRecord> partner = PartnerRepository(m_store).find(cpfcnpj);
    if (!partner)
        return std::nullopt;
    return withText(*partner, m_layout);
}

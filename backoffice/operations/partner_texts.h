#pragma once

#include "backoffice/partner_repository.h"
#include "backoffice/spool_layout.h"

#include <QList>
#include <QString>

class Store;

// A partner with its published text (decoded, LF line ends; empty when none is published).
struct PartnerWithText
{
    PartnerRecord partner;
    QString text;
    bool published = false;
};

// The partners for the console, each with its text from the publication folder. Throws
// StoreError.
class PartnerTexts
{
public:
    PartnerTexts(Store& store, const SpoolLayout& layout) : m_store(store), m_layout(layout) {}

    // By name.
    QList<PartnerWithText> all();
    // The 14-digit document's partner; nullopt when none.
    std::optional<PartnerWithText> find(const QString& cpfcnpj);
    // The partner text's file name, "<document digits>.txt" as the login's partner line names it.
    static QString fileName(const QString& cpfcnpj);

private:
    Store& m_store;
    SpoolLayout m_layout;
};

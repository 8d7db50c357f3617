#pragma once

#include "backoffice/operations/actor.h"
#include "backoffice/operations/operation_result.h"
#include "backoffice/spool_layout.h"

#include <QByteArray>
#include <QString>

#include <optional>

class Store;

// Publishes a text file into the FTP account's publication folder, where the member program
// fetches it: complete under its name or not at all, owned as the folder ("publish"). With a
// store, the publication is audited: the file is written inside the audit row's transaction
// and its earlier content put back when that transaction fails.
class TextPublication
{
public:
    static constexpr qint64 MaxBytes = 8 * 1024 * 1024;

    // The texts the program fetches, besides one "<partner document digits>.txt" per partner.
    static inline const QString GeneralInformation = QStringLiteral("infotv.txt");
    static inline const QString Privacy = QStringLiteral("infopriv.txt");
    static inline const QString Promotions = QStringLiteral("infoprom.txt");

    // `store` may be null: nothing is audited (the command line without --database).
    TextPublication(const SpoolLayout& layout, Store* store, const Actor& actor)
        : m_layout(layout), m_store(store), m_actor(actor)
    {
    }

    // The file's bytes as they are (the command line publishes prepared files). `name` is a
    // bare file name.
    OperationResult publishBytes(const QString& name, const QByteArray& bytes);
    // A text edited in the console: refused unless `name` is one of the three texts or a
    // partner's; written as the program reads it (see encode()).
    OperationResult publishText(const QString& name, const QString& text);

    // Whether the console may edit `name`: the three texts and "<11 or 14 digits>.txt".
    static bool isEditableName(const QString& name);
    // Windows-1252 with CR LF line ends (the program's 8-bit code page); nullopt with the
    // problem when a character has no place in that code page or the text is too large.
    static std::optional<QByteArray> encode(const QString& text, OperationProblem* problem);
    // A published file's text (a byte-order mark selects UTF-8 or UTF-16, otherwise
    // Windows-1252), with LF line ends; empty when the file is missing.
    static QString decode(const QByteArray& bytes);
    // The published file's bytes; nullopt with the reason when it cannot be read (a missing
    // file gives empty bytes).
    static std::optional<QByteArray> read(const SpoolLayout& layout, const QString& name, QString* error);

private:
    SpoolLayout m_layout;
    Store* m_store;
    Actor m_actor;
};

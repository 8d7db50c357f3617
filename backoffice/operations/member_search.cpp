#include "backoffice/operations/member_search.h"

#include "backoffice/store.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// The accented letters of Windows-1252, which every stored name is written in.
const QString kAccented = QStringLiteral("ÀÁÂÃÄÅÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜÝŠŽŸàáâãäåçèéêëìíîïñòóôõöùúûüýÿšž");

// A letter without its accent, in lower case.
QChar plainLetter(QChar c)
{
    return QString(c).normalized(QString::NormalizationForm_D).at(0).toLower();
}

// What a hit reads of each member, in MemberHit's order.
const QString kColumns = QStringLiteral("cpfcnpj, nome, ident, status, tipo");

// The members with their names as the search compares them (`folded`): lower case, accents
// removed. LOWER folds ASCII only in SQLite, so each accented letter is replaced in both cases,
// through REPLACE, which SQLite and PostgreSQL share. The replacements run in steps of a few
// (one common table expression each): SQLite's parser refuses deeper nesting.
const QString& foldedMembers()
{
    static const QString sql = [] {
        constexpr int kStep = 8;
        QString with = QStringLiteral("WITH f0 AS (SELECT %1, LOWER(nome) AS folded FROM members)").arg(kColumns);
        int step = 0;
        for (int at = 0; at < kAccented.size(); at += kStep) {
            QString expression = QStringLiteral("folded");
            for (const QChar c : kAccented.mid(at, kStep))
                expression =
                    QStringLiteral("REPLACE(%1, '%2', '%3')").arg(expression, QString(c), QString(plainLetter(c)));
            with += QStringLiteral(", f%1 AS (SELECT %2, %3 AS folded FROM f%4)")
                        .arg(step + 1)
                        .arg(kColumns, expression)
                        .arg(step);
            ++step;
        }
        return with + QStringLiteral(" SELECT %1 FROM f%2 WHERE folded").arg(kColumns).arg(step);
    }();
    return sql;
}

QString folded(const QString& text)
{
    QString plain;
    for (const QChar c : text.normalized(QString::NormalizationForm_D)) {
        if (c.category() != QChar::Mark_NonSpacing)
            plain += c.toLower();
    }
    return plain;
}

// A LIKE pattern that finds `text` anywhere, its own wildcards taken literally.
QString containing(QString text)
{
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('%'), QLatin1String("\\%"))
        .replace(QLatin1Char('_'), QLatin1String("\\_"));
    return QLatin1Char('%') + text + QLatin1Char('%');
}

} // namespace

MemberHitPage MemberSearch::find(const QString& text, int offset, int limit)
{
    const QString wanted = text.trimmed();
    // A document typed with its separators: 111.444.777-35, 11.222.333/0001-81.
    static const QRegularExpression separators(QStringLiteral("[\\s./-]"));
    const QString digits = QString(wanted).remove(separators);
    static const QRegularExpression onlyDigits(QStringLiteral("^[0-9]+$"));
    const bool byDocument = onlyDigits.match(digits).hasMatch();
    const QString found =
        byDocument ? QStringLiteral("SELECT %1 FROM members WHERE cpfcnpj").arg(kColumns) : foldedMembers();
    const QString condition = found + QStringLiteral(" LIKE ? ESCAPE '\\'");
    const QString pattern = containing(byDocument ? digits : folded(wanted));

    MemberHitPage page;
    QSqlQuery count = m_store.run(QStringLiteral("SELECT COUNT(*) FROM (%1) hits").arg(condition), {pattern});
    page.total = count.next() ? count.value(0).toLongLong() : 0;
    QSqlQuery query = m_store.run(condition + QStringLiteral(" ORDER BY nome, cpfcnpj LIMIT ? OFFSET ?"),
                                  {pattern, std::clamp(limit, 1, 200), std::max(offset, 0)});
    while (query.next())
        page.hits << MemberHit{query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                               query.value(3).toString(), query.value(4).toInt()};
    return page;
}

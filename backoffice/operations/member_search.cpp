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

// The name as the search compares it: lower case, accents removed. In SQL through REPLACE,
// which SQLite and PostgreSQL share; LOWER folds ASCII only in SQLite, so each accented letter
// is replaced in both cases.
const QString& foldedName()
{
    static const QString expression = [] {
        QString sql = QStringLiteral("LOWER(nome)");
        for (const QChar c : kAccented)
            sql = QStringLiteral("REPLACE(%1, '%2', '%3')").arg(sql, QString(c), QString(plainLetter(c)));
        return sql;
    }();
    return expression;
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
    const QString where = byDocument ? QStringLiteral("cpfcnpj LIKE ? ESCAPE '\\'")
                                     : QStringLiteral("%1 LIKE ? ESCAPE '\\'").arg(foldedName());
    const QString pattern = containing(byDocument ? digits : folded(wanted));

    MemberHitPage page;
    QSqlQuery count = m_store.run(QStringLiteral("SELECT COUNT(*) FROM members WHERE ") + where, {pattern});
    page.total = count.next() ? count.value(0).toLongLong() : 0;
    QSqlQuery query = m_store.run(QStringLiteral("SELECT cpfcnpj, nome, ident, status FROM members WHERE ") + where
                                      + QStringLiteral(" ORDER BY nome, cpfcnpj LIMIT ? OFFSET ?"),
                                  {pattern, std::clamp(limit, 1, 200), std::max(offset, 0)});
    while (query.next())
        page.hits << MemberHit{query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                               query.value(3).toString()};
    return page;
}

/*
 * Sets up a temporary back office and drives it through the admin commands. The constructor
 * settles the store's URL and makes the FTP root; adding members, partners and photos then goes
 * through admin(), which names that store to the command and hands back its exit code. The SQL
 * helpers go past the commands and open the SQLite file themselves, with a connection that lasts
 * for one statement.
 */
#include "backoffice_site.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

// The default URL is built from m_dir, which works because the class declares m_dir before
// m_databaseUrl and members are constructed in that order.
BackOfficeSite::BackOfficeSite(const QString& databaseUrl)
    : m_databaseUrl(databaseUrl.isEmpty() ? QStringLiteral("sqlite:") + m_dir.filePath(QStringLiteral("members.sqlite"))
                                          : databaseUrl)
{
    // The temporary folder exists by now, but its "ftp" subfolder does not.
    QDir().mkpath(root());
}

int BackOfficeSite::admin(const QStringList& words, const QStringList& arguments, QString* output) const
{
    const BackOfficeProcess::Result result =
        BackOfficeProcess::runAdmin(words + QStringList{QStringLiteral("--database"), m_databaseUrl} + arguments);
    // A caller that passes no `output` sees only the exit code, so the text of a failed command
    // goes to the test log instead.
    if (output)
        *output = result.output;
    else if (result.exitCode != 0)
        qWarning("%s", qPrintable(result.output));
    return result.exitCode;
}

bool BackOfficeSite::addMember(const QString& document, const QString& password, const QString& name) const
{
    // The area code 11 and the nine digits of the phone together make the 11 digits of a mobile
    // number.
    return admin({QStringLiteral("member"), QStringLiteral("add")},
                 {QStringLiteral("--cpfcnpj"),    document,
                  QStringLiteral("--password"),   password,
                  QStringLiteral("--name"),       name,
                  QStringLiteral("--email"),      QStringLiteral("socio@example.com"),
                  QStringLiteral("--sexo"),       QStringLiteral("M"),
                  QStringLiteral("--nascimento"), QStringLiteral("19800215"),
                  QStringLiteral("--cep"),        QStringLiteral("01310100"),
                  QStringLiteral("--uf"),         QStringLiteral("SP"),
                  QStringLiteral("--cidade"),     QStringLiteral("São Paulo"),
                  QStringLiteral("--ibge"),       QStringLiteral("3550308"),
                  QStringLiteral("--bairro"),     QStringLiteral("Bela Vista"),
                  QStringLiteral("--pais"),       QStringLiteral("55"),
                  QStringLiteral("--ddd"),        QStringLiteral("11"),
                  QStringLiteral("--fone"),       QStringLiteral("987654321"),
                  QStringLiteral("--numero"),     QStringLiteral("1578")})
        == 0;
}

bool BackOfficeSite::addPartner(const QString& document, const QString& name, const QString& percent,
                                const QString& maxValue) const
{
    return admin({QStringLiteral("partner"), QStringLiteral("add")},
                 {QStringLiteral("--cpfcnpj"), document, QStringLiteral("--nome"), name, QStringLiteral("--percentual"),
                  percent, QStringLiteral("--valormax"), maxValue, QStringLiteral("--logradouro"),
                  QStringLiteral("Rua Augusta 10"), QStringLiteral("--bairro"), QStringLiteral("Consolação"),
                  QStringLiteral("--localidade"), QStringLiteral("São Paulo"), QStringLiteral("--uf"),
                  QStringLiteral("SP")})
        == 0;
}

bool BackOfficeSite::setPhoto(const QString& document, const QByteArray& png) const
{
    // The document is part of the file name, so photos of different members do not overwrite each
    // other.
    const QString path = m_dir.filePath(QStringLiteral("photo-%1.png").arg(document));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size())
        return false;
    // Closing writes out what is still buffered; the command is another process and reads the file
    // from disk.
    file.close();
    return admin({QStringLiteral("photo"), QStringLiteral("set")},
                 {QStringLiteral("--cpfcnpj"), document, QStringLiteral("--file"), path})
        == 0;
}

namespace {

// Runs `sql` on the SQLite file at `path`; the first value of its first row when `value` is given.
bool onSqlite(const QString& path, const QString& sql, const QVariantList& values, QVariant* value)
{
    bool ok = false;
    {
        // The connection and the query live in this inner block because removeDatabase() needs
        // both gone: Qt warns about a connection still in use and its queries stop working.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("site-check"));
        db.setDatabaseName(path);
        // A running back office may hold the lock, so a statement waits up to 10 seconds for it
        // before it fails.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
        if (db.open()) {
            QSqlQuery query(db);
            ok = query.prepare(sql);
            for (const QVariant& v : values)
                query.addBindValue(v);
            ok = ok && query.exec();
            // A statement without a row still counts as a success and gives an invalid value.
            if (ok && value)
                *value = query.next() ? query.value(0) : QVariant();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("site-check"));
    return ok;
}

} // namespace

QVariant BackOfficeSite::sqliteValue(const QString& sql, const QVariantList& values) const
{
    QVariant value;
    // Drops the 7 characters of "sqlite:", so "sqlite:/tmp/a" becomes "/tmp/a". The site must
    // therefore be on SQLite, not on a database URL of another kind.
    return onSqlite(m_databaseUrl.mid(7), sql, values, &value) ? value : QVariant();
}

bool BackOfficeSite::sqliteExec(const QString& sql, const QVariantList& values) const
{
    return onSqlite(m_databaseUrl.mid(7), sql, values, nullptr);
}

QList<QByteArray> BackOfficeSite::lines(const QByteArray& answer)
{
    // "a\r\n\r\n" splits into "a\r", "\r" and an empty rest. Only that rest is dropped, so the
    // result is "a" and one empty line; an empty answer gives no lines.
    QList<QByteArray> result = answer.split('\n');
    if (!result.isEmpty() && result.last().isEmpty())
        result.removeLast();
    for (QByteArray& line : result) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return result;
}

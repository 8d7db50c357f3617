/*
 * Builds request lines, drops them into the inbox as files and collects the answers from the
 * outbox. The builders pair a header line with one data line; put() encodes such a list and hands
 * it to putRaw(), which makes the file appear under its final name in one step. The base name ties
 * a request to its answer, so ask() takes a new one for each exchange and passes it to both put()
 * and waitForAnswer().
 */
#include "backoffice_requests.h"

#include "exchange/exchange_names.h"
#include "exchange/login_data_line.h"
#include "exchange/request_header.h"
#include "exchange/statement_request_line.h"
#include "exchange/text_file.h"

#include <QDate>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <ctime>
#include <utime.h>

namespace BackOfficeRequests {

QString inbox(const QString& root)
{
    return root + ExchangeNames::Inbox;
}

QString outbox(const QString& root)
{
    return root + ExchangeNames::Outbox;
}

QString newBaseName()
{
    static std::atomic<qint64> counter{0};
    // Drawn once per process: five random bytes as upper-case hex, such as "3F-0A-C2-91-07", 14
    // characters long.
    static const QString machine = [] {
        QStringList bytes;
        for (int i = 0; i < 5; ++i)
            bytes << QStringLiteral("%1")
                         .arg(QRandomGenerator::global()->bounded(256), 2, 16, QLatin1Char('0'))
                         .toUpper();
        return bytes.join(QLatin1Char('-'));
    }();
    // The counter is padded to 15 digits, making 29 characters in all; the atomic increment keeps
    // names distinct between threads too.
    return machine + QStringLiteral("%1").arg(counter.fetch_add(1), 15, 10, QLatin1Char('0'));
}

QString header(const QString& code, const QString& clientId)
{
    return RequestHeader::now(code, clientId).write();
}

QStringList login(const QString& document, const QString& password, bool withPhoto)
{
    return {header(QStringLiteral("0802")), LoginDataLine{document, password, withPhoto}.write()};
}

QStringList memberUpdate(const MemberUpdateLine& line)
{
    return {header(QStringLiteral("0801")), line.write()};
}

QStringList registration(const QString& document)
{
    return memberUpdate({{"Ana Souza", "F", "ana@example.org", "19900312", "66015120", "PA", "Belém", "1501402",
                          "Nazaré", "55", "91", "988776655", "120"},
                         MemberUpdateLine::Operation::Create,
                         "1",
                         document,
                         "nova1234",
                         ""});
}

QStringList passwordSetting(const QString& document, const QString& email, const QString& ddd, const QString& fone,
                            const QString& password)
{
    // Values the caller does not supply are fixed fillers, such as the empty name and "00000000".
    return memberUpdate({{"", "Masculino", email, "19700000", "0", "PA", "Belém", "00000000", "", "55", ddd, fone, ""},
                         MemberUpdateLine::Operation::SetPassword,
                         "1",
                         document,
                         password,
                         ""});
}

QStringList statement(const QString& code, const QString& document, const QString& email, const QString& ddd,
                      const QString& fone)
{
    // Read once so that both ends of the period agree: on 12 March it runs from 1 January to 12
    // March of the same year.
    const QDate today = QDate::currentDate();
    return {header(code), StatementRequestLine{QDate(today.year(), 1, 1), today, document, email, ddd, fone}.write()};
}

bool putRaw(const QString& root, const QString& name, const QByteArray& bytes, qint64 ageSeconds)
{
    // The temporary file sits in the inbox itself, so the rename stays within one folder and no
    // partly written file shows under the final name.
    const QString temp = inbox(root) + QLatin1Char('/') + name + QStringLiteral(".upload.tmp");
    QFile file(temp);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return false;
    // Closing flushes the buffered bytes; a write after utime() would set the modification time
    // back to now.
    file.close();
    if (ageSeconds > 0) {
        // An ageSeconds of 3600 dates the file one hour back, and the rename keeps that time.
        const time_t then = ::time(nullptr) - ageSeconds;
        const utimbuf times{then, then};
        if (::utime(QFile::encodeName(temp).constData(), &times) != 0)
            return false;
    }
    // Replaces a request of the same name, as an FTP server's rename does.
    return ::rename(QFile::encodeName(temp).constData(),
                    QFile::encodeName(inbox(root) + QLatin1Char('/') + name).constData())
        == 0;
}

bool put(const QString& root, const QString& base, const QStringList& lines)
{
    return putRaw(root, ExchangeNames::of(base, ExchangeNames::Kind::Request), TextFile::encode(lines));
}

QByteArray waitForAnswer(const QString& root, const QString& base, int timeoutMs, const QString& suffix)
{
    const QString path = outbox(root) + QLatin1Char('/') + base + suffix;
    const QDeadlineTimer deadline(timeoutMs);
    // Existence is tested before the deadline, so an answer already there is returned even with a
    // timeout of 0. It is read as soon as it is seen and must therefore appear complete.
    while (!QFile::exists(path)) {
        if (deadline.hasExpired())
            return QByteArray();
        QThread::msleep(2);
    }
    QFile file(path);
    // An empty result can mean a timeout, a file that could not be opened or an empty answer.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray ask(const QString& root, const QStringList& lines)
{
    const QString base = newBaseName();
    // A failed put() returns empty at once, without waiting for an answer.
    return put(root, base, lines) ? waitForAnswer(root, base) : QByteArray();
}

} // namespace BackOfficeRequests

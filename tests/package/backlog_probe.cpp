// Requests straight into the inbox of ROOT, for the graceful-stop part of the package check: a
// backlog of logins of strangers (each costs the back office a password check), and how many of
// them have been answered.
//   zumlet_backlog_probe put ROOT COUNT LIST    puts COUNT requests, their base names into LIST
//   zumlet_backlog_probe answered ROOT LIST     prints how many of LIST have an answer

#include "exchange/exchange_names.h"
#include "tests/support/backoffice_requests.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

namespace {

int put(const QString& root, int count, const QString& list)
{
    QFile names(list);
    if (count < 1 || !names.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(list));
        return 1;
    }
    for (int i = 0; i < count; ++i) {
        const QString base = BackOfficeRequests::newBaseName();
        const QString stranger = QStringLiteral("9%1").arg(i, 13, 10, QLatin1Char('0'));
        if (!BackOfficeRequests::put(root, base, BackOfficeRequests::login(stranger, QStringLiteral("x"), false))) {
            std::fprintf(stderr, "cannot put a request into %s\n", qPrintable(BackOfficeRequests::inbox(root)));
            return 1;
        }
        names.write(base.toLatin1() + '\n');
    }
    return 0;
}

int answered(const QString& root, const QString& list)
{
    QFile names(list);
    if (!names.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(list));
        return 1;
    }
    int n = 0;
    for (const QByteArray& base : names.readAll().split('\n')) {
        if (!base.isEmpty()
            && QFile::exists(BackOfficeRequests::outbox(root) + QLatin1Char('/')
                             + ExchangeNames::of(QString::fromLatin1(base), ExchangeNames::Kind::Answer)))
            ++n;
    }
    std::printf("%d\n", n);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 5 && arguments.at(1) == QLatin1String("put"))
        return put(arguments.at(2), arguments.at(3).toInt(), arguments.at(4));
    if (arguments.size() == 4 && arguments.at(1) == QLatin1String("answered"))
        return answered(arguments.at(2), arguments.at(3));
    std::fputs("usage: zumlet_backlog_probe put ROOT COUNT LIST | answered ROOT LIST\n", stderr);
    return 2;
}

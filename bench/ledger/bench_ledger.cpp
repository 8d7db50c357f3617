// Ledger benchmark: 200 members count their broadcast access (0812) at once, each from its own
// machine, in a closed loop for 10 s; requests go straight into the inbox (".tmp", then renamed
// to ".ans") and each writer waits for its answer. The back office is pinned to two cores
// (taskset) with two workers. Printed: answers per second and the answer-ready latency (rename
// of the request to the answer seen), median and p99. Goal: >= 300 answers/s (no password hash
// on this path).
#include "backoffice/store.h"
#include "exchange/access_count_line.h"
#include "exchange/transaction_codes.h"
#include "tests/support/backoffice_process.h"
#include "tests/support/backoffice_requests.h"
#include "tests/support/plain_member.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr int Members = 200;
constexpr int Seconds = 10;

// Eleven digits, distinct for each member: 7 gives "40000000007".
QString document(int i)
{
    return QStringLiteral("%1").arg(40000000000LL + i, 11, 10, QLatin1Char('0'));
}

// Fills the database through the store itself, before the back office is started on it.
bool addMembers(const QString& databaseUrl)
{
    StoreUrl url;
    QString error;
    if (!StoreUrl::parse(databaseUrl, &url, &error))
        return false;
    const std::unique_ptr<Store> store = Store::open(url, &error);
    if (!store) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    // The store gets the document padded to 14 digits, "00040000000007" for member 7, while the
    // requests carry the 11-digit form.
    for (int i = 0; i < Members; ++i)
        AddPlainMember(*store, document(i).rightJustified(14, QLatin1Char('0')), QStringLiteral("Socio %1").arg(i),
                       QString::number(i + 1));
    return true;
}

// Sorts its own copy, so the caller's order is kept. The index is p times the size, cut down to
// the last element: of 200 values, 0.99 picks index 198. No values give 0.
double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())))];
}

} // namespace

// Prepares folders and members, starts the back office, then runs one thread per member until the
// time is up. The figures are printed after all threads have joined, when the shared results can
// be read without the lock.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("ftp"));
    const QString database = QStringLiteral("sqlite:") + dir.filePath(QStringLiteral("members.sqlite"));
    QDir().mkpath(BackOfficeRequests::inbox(root));
    QDir().mkpath(BackOfficeRequests::outbox(root));
    if (!addMembers(database))
        return 1;

    // Set by onTwoCores() and reported with the results, because figures from an unpinned run are
    // not comparable with the goal.
    bool pinned = false;
    const BackOfficeProcess::Options options = BackOfficeProcess::Options::onTwoCores(&pinned);
    BackOfficeProcess backOffice(root, database, options);
    if (!backOffice.start()) {
        std::fprintf(stderr, "the back office did not start:\n%s\n", qPrintable(backOffice.output()));
        return 1;
    }

    // Guards the latencies and the unanswered count, which all writers update.
    std::mutex mutex;
    std::vector<double> latencies;
    int unanswered = 0;
    // Started once before the threads, which then only read it, so they share one deadline.
    QElapsedTimer total;
    total.start();
    std::vector<std::thread> writers;
    for (int w = 0; w < Members; ++w) {
        writers.emplace_back([&, w] {
            // Built once per writer and sent again in each round. The last two groups hold the
            // writer's number: 137 gives "0A-1B-2C-3D-01-37", so no two writers share a machine.
            const QStringList request{BackOfficeRequests::header(TransactionCode::AccessCount),
                                      AccessCountLine{document(w),
                                                      QStringLiteral("0A-1B-2C-3D-%1-%2")
                                                          .arg(w / 100, 2, 10, QLatin1Char('0'))
                                                          .arg(w % 100, 2, 10, QLatin1Char('0'))}
                                          .write()};
            // Checked only between requests: one begun just before the deadline is still waited
            // for and counted.
            while (total.elapsed() < Seconds * 1000) {
                const QString base = BackOfficeRequests::newBaseName();
                QElapsedTimer one;
                one.start();
                // If the request cannot be put, the wait is skipped; an answer with another status
                // than "00" counts as unanswered too.
                const bool answered = BackOfficeRequests::put(root, base, request)
                    && BackOfficeRequests::waitForAnswer(root, base).startsWith("00");
                // Read before the answer is removed and the lock taken, so neither adds to the
                // latency.
                const double ms = static_cast<double>(one.nsecsElapsed()) / 1e6;
                QFile::remove(BackOfficeRequests::outbox(root) + QLatin1Char('/') + base + QStringLiteral(".rsp"));
                // Held just for the bookkeeping, never during the wait, so writers do not queue
                // behind each other's requests.
                std::lock_guard<std::mutex> lock(mutex);
                if (answered)
                    latencies.push_back(ms);
                else
                    ++unanswered;
            }
        });
    }
    for (std::thread& t : writers)
        t.join();
    // The measured time, not the nominal 10 s, because the last answers come in after the
    // deadline: 3600 answers in 10.2 s make 352.9 a second.
    const double seconds = static_cast<double>(total.elapsed()) / 1000.0;
    std::printf("SQLite, %d members counting at once for %d s%s:\n", Members, Seconds,
                pinned ? ", back office on 2 cores" : " (not pinned)");
    // The rate and both percentiles cover accepted answers only.
    std::printf("  %.1f answers/s; answer-ready latency median %.1f ms, p99 %.1f ms   [goal: >= 300 answers/s]\n",
                static_cast<double>(latencies.size()) / seconds, percentile(latencies, 0.5),
                percentile(latencies, 0.99));
    // Failed counts are reported but leave the exit code at 0.
    if (unanswered > 0)
        std::printf("  %d count(s) refused or unanswered\n", unanswered);
    // Pushes the results out before the back office is stopped, so they are visible even if
    // stopping takes a while.
    std::fflush(stdout);
    backOffice.stop();
    return 0;
}

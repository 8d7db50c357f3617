// Back-office benchmark: 50 concurrent writers put login requests straight into the inbox (as
// the FTP server would: ".tmp", then renamed to ".ans"); one inotify reader notes when each
// answer is renamed into the outbox. Printed: answer-ready latency (rename of the request to
// rename of the answer), median and p99, at an offered 20 logins per second, and the answers
// per second of a closed loop, on SQLite and on PostgreSQL. The back office is pinned to two
// cores (taskset) with two workers. Goal: p99 under 150 ms while sustaining 20 logins/s.
#include "exchange/text_file.h"
#include "tests/support/backoffice_process.h"
#include "tests/support/backoffice_requests.h"
#include "tests/support/postgres_server.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int Writers = 50;
constexpr double OfferedPerSecond = 20.0;
constexpr int PacedSeconds = 15;
constexpr int SaturationSeconds = 10;
const char* const Members[] = {"30000000035", "30000791903", "30001583832", "30002375770", "30003167607",
                               "30003959546", "30004751418", "30005543355", "30006335292", "30007127120"};

// Arrival times of answers in the outbox, from inotify (IN_MOVED_TO: answers are renamed in).
class OutboxClock {
public:
    explicit OutboxClock(const QString& outbox)
        : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        inotify_add_watch(m_fd, QFile::encodeName(outbox).constData(), IN_MOVED_TO);
        m_thread = std::thread([this] { run(); });
    }
    ~OutboxClock()
    {
        m_stop = true;
        m_thread.join();
        ::close(m_fd);
    }
    // Waits for base.rsp; the arrival time, or nothing after the timeout.
    bool waitFor(const std::string& name, Clock::time_point* arrived, std::chrono::seconds timeout)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (!m_cv.wait_for(lock, timeout, [&] { return m_arrivals.count(name) > 0; }))
            return false;
        *arrived = m_arrivals[name];
        m_arrivals.erase(name);
        return true;
    }

private:
    void run()
    {
        alignas(inotify_event) char buffer[64 * 1024];
        while (!m_stop) {
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0)
                continue;
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            const Clock::time_point now = Clock::now();
            std::lock_guard<std::mutex> lock(m_mutex);
            for (ssize_t i = 0; i < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + i);
                if (event->len > 0)
                    m_arrivals[event->name] = now;
                i += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
            m_cv.notify_all();
        }
    }

    int m_fd;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::map<std::string, Clock::time_point> m_arrivals;
};

struct Figures {
    std::vector<double> latenciesMs;
    int sent = 0;
    int unanswered = 0;
    double seconds = 0;
};

// One request: written, renamed into the inbox, its answer awaited and removed.
bool exchange(const QString& root, OutboxClock& clock, int member, double* latencyMs)
{
    const QString base = BackOfficeRequests::newBaseName();
    const QString inbox = BackOfficeRequests::inbox(root);
    const QByteArray bytes = TextFile::encode(
        BackOfficeRequests::login(QString::fromLatin1(Members[member % 10]), QStringLiteral("senha%1").arg(member % 10), false));
    const QByteArray temp = QFile::encodeName(inbox + QLatin1Char('/') + base + QStringLiteral(".tmp"));
    QFile file(QFile::decodeName(temp));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return false;
    file.close();
    const Clock::time_point renamed = Clock::now();
    if (::rename(temp.constData(), QFile::encodeName(inbox + QLatin1Char('/') + base + QStringLiteral(".ans")).constData()) != 0)
        return false;
    Clock::time_point arrived;
    if (!clock.waitFor((base + QStringLiteral(".rsp")).toStdString(), &arrived, std::chrono::seconds(15)))
        return false;
    *latencyMs = std::chrono::duration<double, std::milli>(arrived - renamed).count();
    QFile::remove(BackOfficeRequests::outbox(root) + QLatin1Char('/') + base + QStringLiteral(".rsp"));
    return true;
}

// Writers either paced (exponential gaps giving `perSecond` in all) or closed-loop (0).
Figures drive(const QString& root, OutboxClock& clock, double perSecond, int seconds)
{
    Figures figures;
    std::mutex mutex;
    const Clock::time_point start = Clock::now();
    const Clock::time_point end = start + std::chrono::seconds(seconds);
    std::vector<std::thread> writers;
    for (int w = 0; w < Writers; ++w) {
        writers.emplace_back([&, w] {
            std::mt19937 random(static_cast<unsigned>(w * 7919 + 1));
            std::exponential_distribution<double> gap(perSecond > 0 ? perSecond / Writers : 1.0);
            Clock::time_point next = start + std::chrono::duration_cast<Clock::duration>(
                                                 std::chrono::duration<double>(perSecond > 0 ? gap(random) : 0));
            while (next < end) {
                std::this_thread::sleep_until(next);
                double latency = 0;
                const bool ok = exchange(root, clock, w, &latency);
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    ++figures.sent;
                    if (ok)
                        figures.latenciesMs.push_back(latency);
                    else
                        ++figures.unanswered;
                }
                next = perSecond > 0 ? next + std::chrono::duration_cast<Clock::duration>(
                                                  std::chrono::duration<double>(gap(random)))
                                     : Clock::now();
            }
        });
    }
    for (std::thread& t : writers)
        t.join();
    figures.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return figures;
}

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t index = std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())));
    return values[index];
}

bool prepareMembers(const QString& databaseUrl)
{
    for (int i = 0; i < 10; ++i) {
        const BackOfficeProcess::Result result = BackOfficeProcess::runAdmin(
            {QStringLiteral("member"), QStringLiteral("add"), QStringLiteral("--database"), databaseUrl,
             QStringLiteral("--cpfcnpj"), QString::fromLatin1(Members[i]), QStringLiteral("--password"),
             QStringLiteral("senha%1").arg(i), QStringLiteral("--name"), QStringLiteral("Socio %1").arg(i),
             QStringLiteral("--email"), QStringLiteral("socio%1@example.com").arg(i), QStringLiteral("--nascimento"),
             QStringLiteral("19800215"), QStringLiteral("--cep"), QStringLiteral("01310100"), QStringLiteral("--ddd"),
             QStringLiteral("11"), QStringLiteral("--fone"), QStringLiteral("987654321")});
        if (result.exitCode != 0) {
            std::fprintf(stderr, "member add failed: %s\n", qPrintable(result.output));
            return false;
        }
    }
    for (int i = 0; i < 3; ++i) {
        const char* partners[] = {"11222333000181", "11444777000161", "45723174000110"};
        BackOfficeProcess::runAdmin({QStringLiteral("partner"), QStringLiteral("add"), QStringLiteral("--database"),
                                     databaseUrl, QStringLiteral("--cpfcnpj"), QString::fromLatin1(partners[i]),
                                     QStringLiteral("--nome"), QStringLiteral("Parceiro %1").arg(i),
                                     QStringLiteral("--percentual"), QStringLiteral("5"), QStringLiteral("--valormax"),
                                     QStringLiteral("100")});
    }
    return true;
}

void runOn(const QString& storeName, const QString& databaseUrl, const QString& root)
{
    if (!prepareMembers(databaseUrl))
        return;
    bool pinned = false;
    const BackOfficeProcess::Options options = BackOfficeProcess::Options::onTwoCores(&pinned);
    BackOfficeProcess backOffice(root, databaseUrl, options);
    if (!backOffice.start()) {
        std::fprintf(stderr, "the back office did not start:\n%s\n", qPrintable(backOffice.output()));
        return;
    }
    OutboxClock clock(BackOfficeRequests::outbox(root));

    const Figures paced = drive(root, clock, OfferedPerSecond, PacedSeconds);
    std::printf("%s, %d writers, %.0f logins/s offered for %d s%s:\n", qPrintable(storeName), Writers,
                OfferedPerSecond, PacedSeconds, pinned ? ", back office on 2 cores" : " (not pinned)");
    std::printf("  answered %zu of %d (%.1f/s); answer-ready latency median %.1f ms, p99 %.1f ms"
                "   [goal: p99 < 150 ms at 20 logins/s]\n",
                paced.latenciesMs.size(), paced.sent, static_cast<double>(paced.latenciesMs.size()) / paced.seconds,
                percentile(paced.latenciesMs, 0.5), percentile(paced.latenciesMs, 0.99));

    const Figures flat = drive(root, clock, 0, SaturationSeconds);
    std::printf("  closed loop, %d writers for %d s: %.1f answers/s, latency median %.1f ms, p99 %.1f ms"
                "   [goal: sustains >= 20 logins/s]\n",
                Writers, SaturationSeconds, static_cast<double>(flat.latenciesMs.size()) / flat.seconds,
                percentile(flat.latenciesMs, 0.5), percentile(flat.latenciesMs, 0.99));
    if (paced.unanswered + flat.unanswered > 0)
        std::printf("  %d request(s) unanswered within 15 s\n", paced.unanswered + flat.unanswered);
    std::fflush(stdout);
    backOffice.stop();
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    {
        QTemporaryDir dir;
        const QString root = dir.filePath(QStringLiteral("ftp"));
        QDir().mkpath(BackOfficeRequests::inbox(root));
        QDir().mkpath(BackOfficeRequests::outbox(root));
        runOn(QStringLiteral("SQLite"), QStringLiteral("sqlite:") + dir.filePath(QStringLiteral("members.sqlite")), root);
    }
    if (!PostgresServer::binariesPresent()) {
        std::printf("PostgreSQL: skipped, the server binaries are not installed\n");
        return 0;
    }
    PostgresServer postgres;
    QString error;
    if (!postgres.start(&error) || !postgres.createDatabase(QStringLiteral("bench"), &error)) {
        std::printf("PostgreSQL: skipped, %s\n", qPrintable(error));
        return 0;
    }
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("ftp"));
    QDir().mkpath(BackOfficeRequests::inbox(root));
    QDir().mkpath(BackOfficeRequests::outbox(root));
    runOn(QStringLiteral("PostgreSQL"), postgres.url(QStringLiteral("bench")), root);
    return 0;
}

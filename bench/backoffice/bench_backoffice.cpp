// Back-office benchmark: 50 concurrent writers put login requests straight into the inbox (as
// the FTP server would: ".tmp", then renamed to ".ans"); one inotify reader notes when each
// answer is renamed into the outbox. Printed: answer-ready latency (rename of the request to
// rename of the answer), median and p99, at an offered 20 logins per second, and the answers
// per second of a closed loop, on SQLite and on PostgreSQL. The back office is pinned to two
// cores (taskset) with three workers. Goal: p99 under 150 ms while sustaining 20 logins/s.
// Beside them, the argon2id limit: how many password checks two cores do per second, measured
// as the back office hashes (two threads sharing the two cores), just before and just after the
// closed loop: the machine is shared, and a limit taken a minute earlier can be off by a fifth.
//
// Then the staff console beside it: a real "zumlet-backoffice console" on the same store and the
// back office's two cores, a member of staff signed in and asking for 20 pages a second (member
// searches, member records, the access counts) while the members' paced logins run again. The
// paced runs alternate without and with the staff's pages, 8 s each, eight times each way (ABBA),
// after 8 s uncounted, so that both see the same machine (it is shared, and its load drifts
// within a minute);
// printed: the members' p99 of each, their ratio and the goal (with <= 1.10 x without), and the
// pages served. Skipped, saying why, when the console does not start.
//
// "--scale-out" runs only the scale-out run; "--hashes-on CORE" prints the argon2id limit of
// cores CORE and CORE+1 (the run starts four of these at once).
//
// Then the scale-out run: 1, 2 and 4 back-office instances, each on two cores of its own, on one
// PostgreSQL (on cores of its own) and sharing one inbox and spool, driven by a closed loop of
// logins from a one-thread generator on the remaining cores. Printed: answers per second of
// each, the CPU each part used (and what other programs took from the instances' cores), and 4
// instances against one, beside what four processes of bare password checks reach together.
// Four workers an instance: a worker also waits for PostgreSQL and the files, and with three the
// instances of a busy PostgreSQL used about 1.65 of their two cores. Goal: at least 3.6 times one.
#include "console_process.h"
#include "cpu_time.h"
#include "login_load.h"
#include "staff_load.h"

#include "backoffice/password_hash.h"
#include "exchange/text_file.h"
#include "rules/document_numbers.h"
#include "tests/support/backoffice_process.h"
#include "tests/support/backoffice_requests.h"
#include "tests/support/postgres_server.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include <curl/curl.h>
#include <poll.h>
#include <sched.h>
#include <sodium.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int Writers = 50;
constexpr double OfferedPerSecond = 20.0;
constexpr int PacedSeconds = 15;
constexpr int SaturationSeconds = 10;
constexpr double StaffPagesPerSecond = 20.0;
constexpr int ConsoleRounds = 8;
constexpr int ConsolePhaseSeconds = 8;
constexpr double ConsoleP99Goal = 1.10;
constexpr double ScaleOutGoal = 3.6;
constexpr int ScaleOutMembers = 40;
constexpr int OutstandingPerInstance = 16;
constexpr int WorkersPerInstance = 4;
// One above the cores, as the README advises: a worker also waits for the store's commit and the
// files, and with two the closed loop on SQLite left about a tenth of the two cores unused.
constexpr int WorkersOnTwoCores = 3;
const char* const Members[] = {"30000000035", "30000791903", "30001583832", "30002375770", "30003167607",
                               "30003959546", "30004751418", "30005543355", "30006335292", "30007127120"};

// Arrival times of answers in the outbox, from inotify (IN_MOVED_TO: answers are renamed in).
class OutboxClock
{
public:
    explicit OutboxClock(const QString& outbox) : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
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

struct Figures
{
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
    const QByteArray bytes = TextFile::encode(BackOfficeRequests::login(
        QString::fromLatin1(Members[member % 10]), QStringLiteral("senha%1").arg(member % 10), false));
    const QByteArray temp = QFile::encodeName(inbox + QLatin1Char('/') + base + QStringLiteral(".tmp"));
    QFile file(QFile::decodeName(temp));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return false;
    file.close();
    const Clock::time_point renamed = Clock::now();
    if (::rename(temp.constData(),
                 QFile::encodeName(inbox + QLatin1Char('/') + base + QStringLiteral(".ans")).constData())
        != 0)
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
            Clock::time_point next = start
                + std::chrono::duration_cast<Clock::duration>(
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
                next = perSecond > 0
                    ? next + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(gap(random)))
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

bool addMember(const QString& databaseUrl, const QString& document, const QString& password, const QString& name,
               const QString& email)
{
    const BackOfficeProcess::Result result =
        BackOfficeProcess::runAdmin({QStringLiteral("member"),       QStringLiteral("add"),
                                     QStringLiteral("--database"),   databaseUrl,
                                     QStringLiteral("--cpfcnpj"),    document,
                                     QStringLiteral("--password"),   password,
                                     QStringLiteral("--name"),       name,
                                     QStringLiteral("--email"),      email,
                                     QStringLiteral("--nascimento"), QStringLiteral("19800215"),
                                     QStringLiteral("--cep"),        QStringLiteral("01310100"),
                                     QStringLiteral("--ddd"),        QStringLiteral("11"),
                                     QStringLiteral("--fone"),       QStringLiteral("987654321")});
    if (result.exitCode != 0)
        std::fprintf(stderr, "member add failed: %s\n", qPrintable(result.output));
    return result.exitCode == 0;
}

bool prepareMembers(const QString& databaseUrl)
{
    for (int i = 0; i < 10; ++i) {
        if (!addMember(databaseUrl, QString::fromLatin1(Members[i]), QStringLiteral("senha%1").arg(i),
                       QStringLiteral("Socio %1").arg(i), QStringLiteral("socio%1@example.com").arg(i)))
            return false;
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

double argon2idLimit(int first = 0);

// The pages a member of staff goes through: searches by part of the name and by document,
// member records, the access counts.
QStringList staffPages()
{
    QStringList pages;
    for (int i = 0; i < 10; ++i) {
        pages << QStringLiteral("/membros?q=Socio%20%1").arg(i)
              << QStringLiteral("/membros/%1").arg(QString::fromLatin1(Members[i]));
        if (i % 2 == 0)
            pages << QStringLiteral("/acessos");
        else
            pages << QStringLiteral("/membros?q=%1").arg(QString::fromLatin1(Members[i]).left(6));
    }
    return pages;
}

QString statusCounts(const std::map<long, int>& byStatus)
{
    QStringList parts;
    for (const auto& [status, count] : byStatus)
        parts << QStringLiteral("%1 x %2").arg(count).arg(status == 0 ? QStringLiteral("failed")
                                                                      : QString::number(status));
    return parts.join(QStringLiteral(", "));
}

// The members' paced logins without and with a member of staff at the console on the same store.
void compareWithConsole(const QString& databaseUrl, const QString& root, OutboxClock& clock)
{
    bool pinned = false;
    ConsoleProcess console(databaseUrl, BackOfficeProcess::Options::onTwoCores(&pinned).wrapper);
    const QString login = QStringLiteral("bench");
    const QString password = QStringLiteral("senha-da-equipe-%1").arg(randombytes_random());
    if (!console.start(login, password)) {
        std::printf("  beside the staff console: skipped, %s\n", qPrintable(console.error()));
        return;
    }
    StaffLoad staff(console.baseUrl(), login, password, staffPages(), StaffPagesPerSecond);
    std::vector<double> without;
    std::vector<double> with;
    int unanswered = 0;
    StaffLoad::Figures pages;
    // Uncounted: the store settles after the closed loop (SQLite checkpoints its write-ahead log).
    drive(root, clock, OfferedPerSecond, ConsolePhaseSeconds);
    // Each way first in every other pair, so that neither always follows the other.
    for (int phase = 0; phase < 2 * ConsoleRounds; ++phase) {
        const bool withStaff = (phase % 2 == 0) == (phase / 2 % 2 == 1);
        if (withStaff)
            staff.start();
        const Figures members = drive(root, clock, OfferedPerSecond, ConsolePhaseSeconds);
        std::vector<double>& into = withStaff ? with : without;
        into.insert(into.end(), members.latenciesMs.begin(), members.latenciesMs.end());
        unanswered += members.unanswered;
        if (!withStaff)
            continue;
        const StaffLoad::Figures served = staff.stop();
        if (!served.signedIn) {
            std::printf("  beside the staff console: the staff's sign-in failed\n");
            return;
        }
        pages.pages += served.pages;
        pages.seconds += served.seconds;
        pages.latenciesMs.insert(pages.latenciesMs.end(), served.latenciesMs.begin(), served.latenciesMs.end());
        for (const auto& [status, count] : served.byStatus)
            pages.byStatus[status] += count;
    }
    const double p99Without = percentile(without, 0.99);
    const double p99With = percentile(with, 0.99);
    std::printf("  beside the staff console (%s), %.0f logins/s, %d x %d s each way, alternating:\n",
                pinned ? "on the back office's 2 cores" : "not pinned", OfferedPerSecond, ConsoleRounds,
                ConsolePhaseSeconds);
    std::printf("    staff pages: %d in %.1f s (%.1f/s; %s), page latency median %.1f ms, p99 %.1f ms\n", pages.pages,
                pages.seconds, pages.pages / std::max(pages.seconds, 1e-9), qPrintable(statusCounts(pages.byStatus)),
                percentile(pages.latenciesMs, 0.5), percentile(pages.latenciesMs, 0.99));
    std::printf("    members' p99 without the staff's pages %.1f ms (%zu answers), with %.0f pages/s %.1f ms (%zu"
                " answers): %.2f x   [goal: <= %.2f x]\n",
                p99Without, without.size(), StaffPagesPerSecond, p99With, with.size(),
                p99Without > 0 ? p99With / p99Without : 0.0, ConsoleP99Goal);
    if (pages.byStatus[200] == 0)
        std::printf("    (no page answered 200: the console does not serve these pages, so this is no measure of"
                    " their load)\n");
    if (unanswered > 0)
        std::printf("    %d member request(s) unanswered within 15 s\n", unanswered);
    std::fflush(stdout);
}

void runOn(const QString& storeName, const QString& databaseUrl, const QString& root)
{
    if (!prepareMembers(databaseUrl))
        return;
    bool pinned = false;
    BackOfficeProcess::Options options = BackOfficeProcess::Options::onTwoCores(&pinned);
    options.extraArguments = {QStringLiteral("--workers"), QString::number(WorkersOnTwoCores)};
    BackOfficeProcess backOffice(root, databaseUrl, options);
    if (!backOffice.start()) {
        std::fprintf(stderr, "the back office did not start:\n%s\n", qPrintable(backOffice.output()));
        return;
    }
    OutboxClock clock(BackOfficeRequests::outbox(root));

    const Figures paced = drive(root, clock, OfferedPerSecond, PacedSeconds);
    std::printf("%s, %d writers, %.0f logins/s offered for %d s%s:\n", qPrintable(storeName), Writers, OfferedPerSecond,
                PacedSeconds, pinned ? ", back office on 2 cores" : " (not pinned)");
    std::printf("  answered %zu of %d (%.1f/s); answer-ready latency median %.1f ms, p99 %.1f ms"
                "   [goal: p99 < 150 ms at 20 logins/s]\n",
                paced.latenciesMs.size(), paced.sent, static_cast<double>(paced.latenciesMs.size()) / paced.seconds,
                percentile(paced.latenciesMs, 0.5), percentile(paced.latenciesMs, 0.99));

    const double limitBefore = argon2idLimit();
    const Figures flat = drive(root, clock, 0, SaturationSeconds);
    const double limitAfter = argon2idLimit();
    const double hashLimit = (limitBefore + limitAfter) / 2;
    const double answersPerSecond = static_cast<double>(flat.latenciesMs.size()) / flat.seconds;
    std::printf("  closed loop, %d writers for %d s: %.1f answers/s, latency median %.1f ms, p99 %.1f ms"
                "   [goal: sustains >= 20 logins/s]\n",
                Writers, SaturationSeconds, answersPerSecond, percentile(flat.latenciesMs, 0.5),
                percentile(flat.latenciesMs, 0.99));
    std::printf("  = %.0f %% of the argon2id limit of %.1f/s (%.1f before, %.1f after)   [goal: >= 90 %%]\n",
                100.0 * answersPerSecond / hashLimit, hashLimit, limitBefore, limitAfter);
    if (paced.unanswered + flat.unanswered > 0)
        std::printf("  %d request(s) unanswered within 15 s\n", paced.unanswered + flat.unanswered);
    std::fflush(stdout);
    compareWithConsole(databaseUrl, root, clock);
    backOffice.stop();
}

// Keeps the calling thread, and the threads it starts, on cores first..last.
void pinThisThread(int first, int last)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int core = first; core <= last; ++core)
        CPU_SET(core, &set);
    sched_setaffinity(0, sizeof set, &set);
}

// Password checks per second on cores first and first+1 by two threads that may both run on
// either, as a pinned back office's workers do them, with nothing else to do.
double argon2idLimit(int first)
{
    const QString hash = PasswordHash::make(QStringLiteral("senha0"));
    std::atomic<int> checks{0};
    const Clock::time_point end = Clock::now() + std::chrono::seconds(3);
    std::vector<std::thread> threads;
    for (int thread = 0; thread < 2; ++thread) {
        threads.emplace_back([&] {
            pinThisThread(first, first + 1);
            while (Clock::now() < end) {
                if (PasswordHash::verify(hash, QStringLiteral("senha0")))
                    ++checks;
            }
        });
    }
    for (std::thread& t : threads)
        t.join();
    return checks / 3.0;
}

// The same in four processes at once on cores 0-7, as four instances: they share the memory
// bandwidth and the last-level cache.
double argon2idLimitOfFour()
{
    std::vector<std::unique_ptr<QProcess>> runs;
    for (int i = 0; i < 4; ++i) {
        runs.push_back(std::make_unique<QProcess>());
        runs.back()->start(QCoreApplication::applicationFilePath(),
                           {QStringLiteral("--hashes-on"), QString::number(2 * i)});
    }
    double sum = 0;
    for (const auto& run : runs) {
        run->waitForFinished(30000);
        sum += run->readAllStandardOutput().trimmed().toDouble();
    }
    return sum;
}

// CPFs 400000001.. with their check digits, and a password each.
std::vector<LoginLoad::Member> scaleOutMembers()
{
    std::vector<LoginLoad::Member> members;
    for (int base = 400000001; static_cast<int>(members.size()) < ScaleOutMembers; ++base) {
        for (int check = 0; check < 100; ++check) {
            const QString cpf = QStringLiteral("%1%2").arg(base).arg(check, 2, 10, QLatin1Char('0'));
            if (ValidaCPF(cpf)) {
                members.push_back({cpf, QStringLiteral("s%1").arg(members.size())});
                break;
            }
        }
    }
    return members;
}

bool addScaleOutMembers(const QString& databaseUrl, const std::vector<LoginLoad::Member>& members)
{
    for (const LoginLoad::Member& member : members) {
        if (!addMember(databaseUrl, member.document, member.password, QStringLiteral("Socio ") + member.document,
                       QStringLiteral("socio@example.com")))
            return false;
    }
    return true;
}

// One scale-out step: `count` instances on cores 0-1, 2-3, ...; answers per second.
double scaleOutStep(int count, const QString& databaseUrl, const QString& root, const QString& spool,
                    const std::vector<LoginLoad::Member>& members, const PostgresServer& postgres)
{
    std::vector<std::unique_ptr<BackOfficeProcess>> instances;
    bool pinned = true;
    for (int i = 0; i < count; ++i) {
        bool allowed = false;
        BackOfficeProcess::Options options =
            BackOfficeProcess::Options::onCores(QStringLiteral("%1,%2").arg(2 * i).arg(2 * i + 1), &allowed);
        options.spool = spool;
        options.extraArguments = {QStringLiteral("--workers"), QString::number(WorkersPerInstance)};
        pinned = pinned && allowed;
        instances.push_back(std::make_unique<BackOfficeProcess>(root, databaseUrl, options));
        if (!instances.back()->start()) {
            std::fprintf(stderr, "instance %d did not start:\n%s\n", i + 1, qPrintable(instances.back()->output()));
            return 0;
        }
    }
    const auto instanceCpu = [&instances] {
        std::vector<double> seconds;
        for (const auto& instance : instances)
            seconds.push_back(CpuTime::ofProcess(static_cast<pid_t>(instance->pid())));
        return seconds;
    };
    const auto postgresCpu = [&postgres] {
        return CpuTime::ofProcessAndChildren(static_cast<pid_t>(postgres.serverPid()));
    };
    const auto coresBusy = [count] { return CpuTime::busyOnCores(0, 2 * count - 1); };

    constexpr double WarmUp = 2;
    constexpr double Measured = 10;
    LoginLoad load(root, members);
    LoginLoad::Figures figures;
    std::thread generator([&] { figures = load.run(OutstandingPerInstance * count, WarmUp, Measured); });
    std::this_thread::sleep_for(std::chrono::duration<double>(WarmUp));
    const std::vector<double> instancesBefore = instanceCpu();
    const double postgresBefore = postgresCpu();
    const double busyBefore = coresBusy();
    std::this_thread::sleep_for(std::chrono::duration<double>(Measured));
    const std::vector<double> instancesAfter = instanceCpu();
    const double postgresUsed = postgresCpu() - postgresBefore;
    // What other programs of the machine took from the instances' cores meanwhile.
    double others = coresBusy() - busyBefore;
    generator.join();
    QStringList cores;
    for (size_t i = 0; i < instances.size(); ++i) {
        cores << QString::number((instancesAfter[i] - instancesBefore[i]) / Measured, 'f', 2);
        others -= instancesAfter[i] - instancesBefore[i];
    }

    const double perSecond = figures.answered / figures.seconds;
    std::printf("  %d instance%s%s, %d outstanding: %.1f answers/s, latency median %.0f ms, p99 %.0f ms;"
                " cores used: instances %s (of 2 each), others on their cores %.2f, PostgreSQL %.2f, generator %.2f\n",
                count, count > 1 ? "s" : "", pinned ? "" : " (not pinned)", OutstandingPerInstance * count, perSecond,
                percentile(figures.latenciesMs, 0.5), percentile(figures.latenciesMs, 0.99),
                qPrintable(cores.join(QLatin1Char('+'))), std::max(0.0, others / Measured), postgresUsed / Measured,
                figures.cpuSeconds / figures.seconds);
    if (figures.refused + figures.unanswered > 0)
        std::printf("  %d refused, %d unanswered\n", figures.refused, figures.unanswered);
    std::fflush(stdout);
    for (const auto& instance : instances)
        instance->stop();
    return perSecond;
}

void runScaleOut(double limitOnTwoCores)
{
    if (std::thread::hardware_concurrency() < 15) {
        std::printf("PostgreSQL scale-out: skipped, it needs 15 cores (8 for the instances, 4 for PostgreSQL, 3 for"
                    " the generator)\n");
        return;
    }
    PostgresServer postgres;
    postgres.pinTo(QStringLiteral("8-11"));
    QString error;
    if (!postgres.start(&error) || !postgres.createDatabase(QStringLiteral("scaleout"), &error)) {
        std::printf("PostgreSQL scale-out: skipped, %s\n", qPrintable(error));
        return;
    }
    const QString databaseUrl = postgres.url(QStringLiteral("scaleout"));
    const std::vector<LoginLoad::Member> members = scaleOutMembers();
    if (!addScaleOutMembers(databaseUrl, members) || !prepareMembers(databaseUrl))
        return;
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("ftp"));
    QDir().mkpath(BackOfficeRequests::inbox(root));
    QDir().mkpath(BackOfficeRequests::outbox(root));
    pinThisThread(12, 14);
    std::printf("PostgreSQL scale-out: instances of %d workers on cores 0-1, 2-3, ...; PostgreSQL on 8-11;"
                " generator on 12-14; %d members, closed loop:\n",
                WorkersPerInstance, ScaleOutMembers);
    std::map<int, double> perSecond;
    for (const int count : {1, 2, 4})
        perSecond[count] =
            scaleOutStep(count, databaseUrl, root, dir.filePath(QStringLiteral("spool")), members, postgres);
    const double limitOfFour = argon2idLimitOfFour();
    std::printf("  4 instances / 1: %.2f x   [goal: >= %.1f x]\n", perSecond[1] > 0 ? perSecond[4] / perSecond[1] : 0.0,
                ScaleOutGoal);
    std::printf("  argon2id limit: %.1f/s on 2 cores; four processes on 2 cores each at once: %.1f/s (%.2f x)\n",
                limitOnTwoCores, limitOfFour, limitOfFour / limitOnTwoCores);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (sodium_init() < 0 || curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        return 1;
    if (argc > 2 && QByteArrayLiteral("--hashes-on") == argv[1]) {
        std::printf("%.1f\n", argon2idLimit(std::atoi(argv[2])));
        return 0;
    }
    const double limit = argon2idLimit();
    std::printf("argon2id limit: %.1f password checks/s on 2 cores\n", limit);
    if (argc > 1 && QByteArrayLiteral("--scale-out") == argv[1]) {
        runScaleOut(limit);
        return 0;
    }
    {
        QTemporaryDir dir;
        const QString root = dir.filePath(QStringLiteral("ftp"));
        QDir().mkpath(BackOfficeRequests::inbox(root));
        QDir().mkpath(BackOfficeRequests::outbox(root));
        runOn(QStringLiteral("SQLite"), QStringLiteral("sqlite:") + dir.filePath(QStringLiteral("members.sqlite")),
              root);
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
    runScaleOut(limit);
    return 0;
}

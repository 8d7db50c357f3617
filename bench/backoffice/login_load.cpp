/*
 * Drives logins through the inbox and outbox folders and gathers their figures in one loop. A map
 * ties each expected answer name to the moment its request was renamed: putting a request adds an
 * entry, and an inotify event for that name erases it. Until the end time each erased entry is
 * followed by a new request, which keeps the load level. After that nothing is added, so the loop
 * stops once the map is empty or the grace period runs out.
 */
#include "login_load.h"

#include "exchange/text_file.h"
#include "tests/support/backoffice_requests.h"

#include <QFile>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <string>
#include <unordered_map>

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Counts the calling thread only, so two readings can be subtracted only if both come from the
// same thread; 2 s and 500000000 ns give 2.5.
double threadCpuSeconds()
{
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

bool writeFile(const std::string& path, const QByteArray& bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // A short write counts as a failure, and the descriptor is closed whatever the result.
    const bool written = ::write(fd, bytes.constData(), static_cast<size_t>(bytes.size())) == bytes.size();
    return ::close(fd) == 0 && written;
}

// The first bytes of a file: the answer's status is its first two.
std::string headOf(const std::string& path)
{
    char buffer[2] = {};
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::string();
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    // A file that cannot be read or is shorter than two bytes gives an empty string, which run()
    // counts as refused.
    return n == 2 ? std::string(buffer, 2) : std::string();
}

} // namespace

LoginLoad::LoginLoad(const QString& root, std::vector<Member> members) : m_root(root), m_members(std::move(members)) {}

LoginLoad::Figures LoginLoad::run(int outstanding, double warmUpSeconds, double seconds)
{
    const std::string inbox = QFile::encodeName(BackOfficeRequests::inbox(m_root)).toStdString() + '/';
    const std::string outbox = QFile::encodeName(BackOfficeRequests::outbox(m_root)).toStdString() + '/';
    Figures figures;
    // The watch exists before the first request is put, so even a very fast answer leaves an event
    // to read.
    const int watch = inotify_init1(IN_CLOEXEC);
    if (watch < 0 || inotify_add_watch(watch, outbox.c_str(), IN_MOVED_TO) < 0) {
        figures.unanswered = outstanding;
        return figures;
    }

    std::unordered_map<std::string, Clock::time_point> pending; // answer name -> request renamed
    size_t nextMember = 0;
    const auto put = [&] {
        // Members are taken in turn and reused from the start, so the list must not be empty.
        const Member& member = m_members[nextMember++ % m_members.size()];
        const std::string base = BackOfficeRequests::newBaseName().toStdString();
        const QByteArray bytes = TextFile::encode(BackOfficeRequests::login(member.document, member.password, false));
        const std::string temp = inbox + base + ".tmp";
        if (!writeFile(temp, bytes))
            return false;
        // Taken before the rename, so the latency includes it and no answer can precede its own
        // start time.
        const Clock::time_point renamed = Clock::now();
        if (::rename(temp.c_str(), (inbox + base + ".ans").c_str()) != 0)
            return false;
        pending.emplace(base + ".rsp", renamed);
        return true;
    };

    const Clock::time_point start = Clock::now();
    const Clock::time_point counting =
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(warmUpSeconds));
    const Clock::time_point end =
        counting + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    // Negative means not sampled yet; each is set once, on the first pass at or after its moment.
    double cpuAtCounting = -1;
    double cpuAtEnd = -1;
    int lost = 0;
    for (int i = 0; i < outstanding; ++i)
        lost += put() ? 0 : 1;
    alignas(inotify_event) char buffer[64 * 1024];
    while (!pending.empty()) {
        const Clock::time_point now = Clock::now();
        if (cpuAtCounting < 0 && now >= counting)
            cpuAtCounting = threadCpuSeconds();
        if (cpuAtEnd < 0 && now >= end)
            cpuAtEnd = threadCpuSeconds();
        if (now >= end + std::chrono::seconds(15))
            break;
        // The 100 ms limit lets the clock checks above run even when no answer arrives.
        pollfd p{watch, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0)
            continue;
        const ssize_t n = ::read(watch, buffer, sizeof buffer);
        const Clock::time_point arrived = Clock::now();
        for (ssize_t i = 0; i < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + i);
            // Advances before any skip, since events vary in length: the name's padded size is
            // part of the step.
            i += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            const auto found = event->len > 0 ? pending.find(event->name) : pending.end();
            if (found == pending.end())
                continue;
            const std::string answer = outbox + found->first;
            // With 2 s of warm-up and 10 s counted, arrivals from 2 s up to but not including 12 s
            // count; others are only removed.
            const bool inWindow = arrived >= counting && arrived < end;
            if (inWindow) {
                const bool accepted = headOf(answer) == "00";
                ++(accepted ? figures.answered : figures.refused);
                figures.latenciesMs.push_back(
                    std::chrono::duration<double, std::milli>(arrived - found->second).count());
            }
            ::unlink(answer.c_str());
            pending.erase(found);
            // A request that fails here is not retried, so the load drops by one for the rest of
            // the run.
            if (arrived < end)
                lost += put() ? 0 : 1;
        }
    }
    figures.seconds = seconds;
    figures.cpuSeconds = (cpuAtEnd < 0 ? threadCpuSeconds() : cpuAtEnd) - std::max(cpuAtCounting, 0.0);
    figures.unanswered = static_cast<int>(pending.size()) + lost;
    ::close(watch);
    return figures;
}

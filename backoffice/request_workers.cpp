/*
 * Hands claimed request names to a fixed set of threads and keeps each name with one worker at a
 * time. A submission enters the name in m_known and m_queue under m_mutex; a worker takes it off
 * the queue in next(), runs attempt() until it is done or out of tries, and ends in done(), which
 * forgets the name or queues it again. A name therefore stays in m_known after it has left
 * m_queue, and that gap marks it as running. File and store work happens outside the mutex, so a
 * slow request doesn't hold up submissions.
 */
#include "request_workers.h"

#include "answer_order.h"
#include "backoffice_log.h"
#include "claim_box.h"
#include "request_name.h"
#include "service_metrics.h"
#include "store.h"

#include <QDateTime>

#include <algorithm>
#include <chrono>

RequestWorkers::RequestWorkers(const Setup& setup, int count) : m_setup(setup)
{
    for (int i = 0; i < count; ++i)
        m_threads.emplace_back(&RequestWorkers::run, this);
}

RequestWorkers::~RequestWorkers()
{
    {
        // Set under the mutex because a worker that has just found its wait condition false would
        // otherwise miss the notification and sleep on, and join() would never return.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_stop.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

void RequestWorkers::submitClaimed(const QByteArray& name, qint64 arrival)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto known = m_known.find(name);
        if (known != m_known.end()) {
            // The queue entry, if there still is one, keeps its old arrival; the new one counts
            // only when done() queues the name again.
            known->claimedAgain = true;
            known->arrival = arrival;
            return;
        }
        m_known.insert(name, Known{arrival, false});
        queue(name, arrival);
    }
    m_wake.notify_one();
}

void RequestWorkers::submitHeld(const QByteArray& name, qint64 arrival)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Listed before a worker released it and left m_known: gone, answered. Looked at under
        // the lock, since a worker releases a name before it leaves m_known, and only the
        // caller's thread puts names into the own folder.
        if (m_known.contains(name) || !m_setup.claims->holds(name))
            return;
        m_known.insert(name, Known{arrival, false});
        queue(name, arrival);
    }
    m_wake.notify_one();
}

int RequestWorkers::vacancies()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Queued names count as well as running ones: with 4 threads, 3 running and 2 queued names, 4
    // - 5 gives -1, reported as 0.
    return std::max(0, static_cast<int>(m_threads.size()) - static_cast<int>(m_known.size()));
}

WaitingRequests RequestWorkers::waiting()
{
    WaitingRequests waiting;
    std::lock_guard<std::mutex> lock(m_mutex);
    waiting.count = static_cast<int>(m_queue.size());
    if (!m_queue.empty())
        waiting.oldestArrival = m_queue.begin()->first;
    return waiting;
}

// The caller must hold m_mutex, which is not recursive, and must have the name in m_known already,
// since done() looks it up there without checking.
void RequestWorkers::queue(const QByteArray& name, qint64 arrival)
{
    m_queue.emplace(arrival, name);
}

bool RequestWorkers::next(QByteArray* name, qint64* arrival)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
    // Tested before the queue is touched, so stopping wins over waiting names; past this point the
    // queue is known not to be empty.
    if (m_stopping)
        return false;
    const auto chosen = AnswerOrder::freshestFirst(m_queue.begin()->first, QDateTime::currentMSecsSinceEpoch())
        ? std::prev(m_queue.end())
        : m_queue.begin();
    *arrival = chosen->first;
    *name = chosen->second;
    m_queue.erase(chosen);
    return true;
}

qint64 RequestWorkers::retryDelayMs(int attempt)
{
    // Attempts 1 to 5 wait 100, 200, 400, 800 and 1600 ms; the sixth would give 3200 and is cut to
    // 2000. The shift stops at 16 so that a large attempt number cannot overflow.
    return std::min<qint64>(FirstRetryDelayMs << std::min(attempt - 1, 16), MaxRetryDelayMs);
}

bool RequestWorkers::pause(qint64 ms)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // wait_for returns the condition's value, hence the negation: true after the full time, false
    // once stopping.
    return !m_stop.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_stopping; });
}

void RequestWorkers::done(const QByteArray& name, bool exhausted)
{
    // Still known while it is set aside, so that no sweep hands it out meanwhile.
    if (exhausted) {
        const QByteArray target = m_setup.claims->setAside(name);
        m_setup.metrics->recordSetAside(QStringLiteral("----"));
        qCWarning(lcBackofficeRequests).noquote() << QStringLiteral("%1 failed %2 times; set aside as %3")
                                                         .arg(RequestName::forLog(name))
                                                         .arg(MaxAttempts)
                                                         .arg(QString::fromLatin1(target));
    }
    bool again = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto known = m_known.find(name);
        again = known->claimedAgain;
        if (again) {
            known->claimedAgain = false;
            queue(name, known->arrival);
        } else {
            m_known.erase(known);
        }
    }
    // Both calls are made with the mutex released, so the callback may call vacancies() without
    // deadlock. A name queued again takes up the freed worker, so no vacancy is announced for it.
    if (again)
        m_wake.notify_one();
    else if (m_setup.vacancy)
        m_setup.vacancy();
}

void RequestWorkers::stallUntilStopped(const QByteArray& name)
{
    qCInfo(lcBackofficeRequests).noquote() << QStringLiteral("STALLED %1").arg(RequestName::forLog(name));
    std::unique_lock<std::mutex> lock(m_mutex);
    m_wake.wait(lock, [this] { return m_stopping; });
}

RequestProcessor::Outcome RequestWorkers::attempt(std::unique_ptr<Store>& store, const QByteArray& name, qint64 arrival)
{
    // The connection belongs to run() and outlives the request; it is opened on first use and
    // again after a Retry, and a failed opening uses up an attempt.
    if (!store) {
        QString error;
        store = Store::open(m_setup.url, &error);
        if (!store) {
            qCWarning(lcBackofficeStore).noquote() << QStringLiteral("store unavailable: %1").arg(error);
            return RequestProcessor::Outcome::Retry;
        }
    }
    RequestProcessor processor(*m_setup.layout, *m_setup.claims, *m_setup.handlers, *store, *m_setup.journalKey,
                               m_setup.version, *m_setup.metrics);
    if (m_setup.stall == TestStall::AfterCommit) {
        processor.setCommitHook([this](const QByteArray& stalled) {
            stallUntilStopped(stalled);
            return false;
        });
    }
    const RequestProcessor::Outcome outcome = processor.process(name, arrival, m_setup.maxAgeMs);
    if (outcome == RequestProcessor::Outcome::Retry)
        store.reset(); // a dropped connection is not reused; the next attempt opens a new one
    return outcome;
}

void RequestWorkers::run()
{
    std::unique_ptr<Store> store;
    QByteArray name;
    qint64 arrival = 0;
    while (next(&name, &arrival)) {
        if (m_setup.stall == TestStall::AfterClaim) {
            stallUntilStopped(name);
            continue;
        }
        // A passing fault (a full disk, a store that restarts) gets time to pass; a request with
        // effects meanwhile reaches its deadline and is set aside by the processor, applied nowhere.
        bool exhausted = false;
        // Ten failed attempts have nine pauses between them, 100 + 200 + 400 + 800 + 1600 + 4 ×
        // 2000 = 11100 ms, besides the time of the attempts themselves.
        for (int tries = 1; attempt(store, name, arrival) == RequestProcessor::Outcome::Retry; ++tries) {
            if (tries >= MaxAttempts) {
                exhausted = true;
                break;
            }
            qCDebug(lcBackofficeRequests).noquote()
                << QStringLiteral("%1: attempt %2 of %3 did not finish; tried again in %4 ms")
                       .arg(RequestName::forLog(name))
                       .arg(tries)
                       .arg(MaxAttempts)
                       .arg(retryDelayMs(tries));
            if (!pause(retryDelayMs(tries)))
                break; // stopping: it stays claimed for the next instance
        }
        done(name, exhausted);
    }
}

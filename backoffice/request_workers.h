#pragma once

#include "request_processor.h"
#include "store_url.h"
#include "waiting_requests.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class JournalKey;
class ServiceMetrics;
class Store;

// Where a test may freeze a worker so that it can kill the process at that moment.
enum class TestStall { None, AfterClaim, AfterCommit };

// A fixed set of threads that answer claimed requests, each with its own store connection
// (password checks take tens of milliseconds of CPU, so requests are answered side by side).
//
// A name is with at most one worker at a time: it is known from its submission until the worker
// has dealt with its claimed file, and a new claim of a name that is still being finished runs
// after it. Waiting requests are taken in the order of AnswerOrder: the oldest first, the
// freshest first under a backlog. A request that fails for a passing reason is tried again by
// its worker after a growing delay, and set aside after MaxAttempts.
class RequestWorkers
{
public:
    static constexpr int MaxAttempts = 10;
    static constexpr qint64 FirstRetryDelayMs = 100;
    static constexpr qint64 MaxRetryDelayMs = 2000;

    // The wait after the failed attempt number `attempt` (from 1): doubling, at most the maximum.
    static qint64 retryDelayMs(int attempt);

    struct Setup
    {
        StoreUrl url;
        const SpoolLayout* layout = nullptr;
        const ClaimBox* claims = nullptr;
        const HandlerTable* handlers = nullptr;
        const JournalKey* journalKey = nullptr;
        QString version;
        qint64 maxAgeMs = 0;
        TestStall stall = TestStall::None;
        ServiceMetrics* metrics = nullptr;
        // Called on a worker's thread whenever a worker becomes free.
        std::function<void()> vacancy;
    };

    RequestWorkers(const Setup& setup, int count);
    // Lets the running requests end and joins the threads; queued ones stay claimed.
    ~RequestWorkers();

    RequestWorkers(const RequestWorkers&) = delete;
    RequestWorkers& operator=(const RequestWorkers&) = delete;

    // A name claimed from the inbox just now (`arrival` in ms since the epoch).
    void submitClaimed(const QByteArray& name, qint64 arrival);
    // A name found in the own claim folder: queued unless it is with the workers already or
    // has left the folder since it was found.
    void submitHeld(const QByteArray& name, qint64 arrival);
    // How many more names the workers could start on now.
    int vacancies();
    // The names queued for a worker, not yet begun.
    WaitingRequests waiting();

private:
    struct Known
    {
        qint64 arrival = 0;
        bool claimedAgain = false; // a new claim of the name waits for the running one
    };

    void queue(const QByteArray& name, qint64 arrival);
    void run();
    bool next(QByteArray* name, qint64* arrival);
    RequestProcessor::Outcome attempt(std::unique_ptr<Store>& store, const QByteArray& name, qint64 arrival);
    // Waits `ms`; false when the workers stop meanwhile.
    bool pause(qint64 ms);
    // The worker has finished with the name; `exhausted`: it failed every attempt.
    void done(const QByteArray& name, bool exhausted);
    // Blocks a test-stalled worker until the workers stop.
    void stallUntilStopped(const QByteArray& name);

    Setup m_setup;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_stop;            // for the pauses between attempts, apart from the queue's wakes
    std::multimap<qint64, QByteArray> m_queue; // by arrival
    QHash<QByteArray, Known> m_known;          // queued or running
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};

#pragma once

#include "request_processor.h"
#include "store_url.h"

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Where a test may freeze a worker so that it can kill the process at that moment.
enum class TestStall { None, AfterClaim, AfterCommit };

// A fixed set of threads that answer claimed requests, each with its own store connection
// (password checks take tens of milliseconds of CPU, so requests are answered side by side).
class RequestWorkers {
public:
    struct Setup {
        StoreUrl url;
        const SpoolLayout* layout = nullptr;
        const ClaimBox* claims = nullptr;
        const HandlerTable* handlers = nullptr;
        RequestLog* log = nullptr;
        QString version;
        TestStall stall = TestStall::None;
    };
    // Called on a worker thread when a request has been dealt with.
    using Finished = std::function<void(const QByteArray& name, RequestProcessor::Outcome outcome)>;

    RequestWorkers(const Setup& setup, int count, Finished finished);
    // Lets the running requests end and joins the threads; queued ones stay claimed.
    ~RequestWorkers();

    RequestWorkers(const RequestWorkers&) = delete;
    RequestWorkers& operator=(const RequestWorkers&) = delete;

    void submit(const QByteArray& name);

private:
    void run();
    bool next(QByteArray* name);
    // Blocks a test-stalled worker until the workers stop.
    void stallUntilStopped(const QByteArray& name);

    Setup m_setup;
    Finished m_finished;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<QByteArray> m_queue;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};

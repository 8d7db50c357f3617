#include "request_workers.h"

#include "request_log.h"
#include "request_name.h"
#include "store.h"

#include <chrono>

RequestWorkers::RequestWorkers(const Setup& setup, int count, Finished finished)
    : m_setup(setup), m_finished(std::move(finished))
{
    for (int i = 0; i < count; ++i)
        m_threads.emplace_back(&RequestWorkers::run, this);
}

RequestWorkers::~RequestWorkers()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

void RequestWorkers::submit(const QByteArray& name)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.push_back(name);
    }
    m_wake.notify_one();
}

bool RequestWorkers::next(QByteArray* name)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
    if (m_stopping)
        return false;
    *name = m_queue.front();
    m_queue.pop_front();
    return true;
}

void RequestWorkers::stallUntilStopped(const QByteArray& name)
{
    m_setup.log->message(QStringLiteral("STALLED %1").arg(RequestName::forLog(name)));
    std::unique_lock<std::mutex> lock(m_mutex);
    m_wake.wait(lock, [this] { return m_stopping; });
}

void RequestWorkers::run()
{
    std::unique_ptr<Store> store;
    QByteArray name;
    while (next(&name)) {
        if (m_setup.stall == TestStall::AfterClaim) {
            stallUntilStopped(name);
            continue;
        }
        if (!store) {
            QString error;
            store = Store::open(m_setup.url, &error);
            if (!store) {
                m_setup.log->message(QStringLiteral("store unavailable: %1").arg(error));
                std::this_thread::sleep_for(std::chrono::seconds(1));
                m_finished(name, RequestProcessor::Outcome::Retry);
                continue;
            }
        }
        RequestProcessor processor(*m_setup.layout, *m_setup.claims, *m_setup.handlers, *store, *m_setup.log,
                                   m_setup.version);
        if (m_setup.stall == TestStall::AfterCommit) {
            processor.setCommitHook([this](const QByteArray& stalled) {
                stallUntilStopped(stalled);
                return false;
            });
        }
        const RequestProcessor::Outcome outcome = processor.process(name);
        if (outcome == RequestProcessor::Outcome::Retry)
            store.reset(); // a dropped connection is not reused; the next request opens a new one
        m_finished(name, outcome);
    }
}

#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <array>
#include <mutex>
#include <optional>

// What the serving back office counts for its metrics page: the requests answered by code and
// status, how long their answers took, the requests set aside. Recorded from the worker threads
// under one short lock; read at scrape time together with the gauges measured then, and written
// in Prometheus' text exposition format (version 0.0.4).
class ServiceMetrics
{
public:
    // Upper bounds of the answer-time buckets in seconds: a password check takes tens of ms, a
    // program polls for its answer for about 9 s.
    static constexpr std::array<double, 12> BucketBounds{0.005, 0.01, 0.025, 0.05, 0.1, 0.25, 0.5, 1, 2.5, 5, 9, 30};

    // What is measured when the page is asked for.
    struct Gauges
    {
        int waitingRequests = 0;
        double oldestWaitingSeconds = 0; // 0 when none waits
        std::optional<int> loginLocks;   // none when the store could not tell
    };

    // An answer with this status reached the outbox `seconds` after its request arrived.
    void recordAnswer(const QString& code, const QString& status, double seconds);
    // A request was set aside unanswered.
    void recordSetAside(const QString& code);

    QByteArray exposition(const Gauges& gauges) const;

    static inline const QByteArray ContentType = "text/plain; version=0.0.4; charset=utf-8";

private:
    struct Histogram
    {
        std::array<quint64, BucketBounds.size()> buckets{}; // each its own, summed when written
        quint64 count = 0;
        double sum = 0;
    };

    mutable std::mutex m_mutex;
    QHash<std::pair<QString, QString>, quint64> m_answered; // by code and status
    QHash<QString, quint64> m_setAside;                     // by code
    Histogram m_answerTime;
};

/*
 * Counts answered and set-aside requests in memory and writes them out in Prometheus' text format.
 * The record methods and exposition() share the counters under one mutex, so they may be called
 * from different threads. Counts start at zero with each ServiceMetrics object, while the gauges
 * are measured by the caller and passed in for each page.
 */
#include "service_metrics.h"

#include <QLocale>

#include <algorithm>
#include <map>

namespace {

// The shortest text that reads back as the same double ("0.005", not "0.0050000000000000001").
QByteArray number(double value)
{
    return QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
}

// Goes before the samples of its metric. The help text is written as it stands, so it must not
// contain a line break or a backslash.
void header(QByteArray& out, const char* name, const char* type, const char* help)
{
    out += QByteArray("# HELP ") + name + ' ' + help + "\n# TYPE " + name + ' ' + type + '\n';
}

// Codes and statuses come from request files: only digits and '-' reach the page, so a label
// value needs no escaping.
QByteArray label(const QString& value)
{
    // "08a1" becomes "08-1". The check against 0x80 is needed because isDigit() also accepts the
    // digits of other scripts.
    QByteArray out;
    for (const QChar c : value)
        out += c.isDigit() && c.unicode() < 0x80 ? char(c.unicode()) : '-';
    return out;
}

} // namespace

void ServiceMetrics::recordAnswer(const QString& code, const QString& status, double seconds)
{
    // Finds the first bound not below the time, which matches the inclusive "le" of Prometheus:
    // with bounds 1 and 5, a time of 1.0 counts under 1 and 1.2 under 5. The bounds must ascend.
    // It runs before the lock because it touches no counter.
    const auto bucket = std::lower_bound(BucketBounds.begin(), BucketBounds.end(), seconds);
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_answered[{code, status}];
    // A time above the last bound enters no bucket; it shows only in the count and the sum, and so
    // under +Inf.
    if (bucket != BucketBounds.end())
        ++m_answerTime.buckets[bucket - BucketBounds.begin()];
    ++m_answerTime.count;
    m_answerTime.sum += seconds;
}

void ServiceMetrics::recordSetAside(const QString& code)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_setAside[code];
}

QByteArray ServiceMetrics::exposition(const Gauges& gauges) const
{
    // Copied under the lock, written without it; sorted so that a page reads the same each time.
    std::map<std::pair<QByteArray, QByteArray>, quint64> answered;
    std::map<QByteArray, quint64> setAside;
    Histogram answerTime;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Adds instead of assigning, because different raw codes can become one label: "08a1" and
        // "08b1" both end as "08-1". Writing them separately would give the page two samples of
        // the same series.
        for (auto it = m_answered.cbegin(); it != m_answered.cend(); ++it)
            answered[{label(it.key().first), label(it.key().second)}] += it.value();
        for (auto it = m_setAside.cbegin(); it != m_setAside.cend(); ++it)
            setAside[label(it.key())] += it.value();
        // Copied under the same lock, so that buckets, count and sum belong to the same set of
        // answers.
        answerTime = m_answerTime;
    }

    QByteArray out;
    header(out, "zumlet_backoffice_requests_answered_total", "counter",
           "Requests answered (answer in the outbox), by transaction code and answer status.");
    for (const auto& [key, count] : answered)
        out += "zumlet_backoffice_requests_answered_total{code=\"" + key.first + "\",status=\"" + key.second + "\"} "
            + QByteArray::number(count) + '\n';

    header(out, "zumlet_backoffice_answer_seconds", "histogram",
           "Time from a request's arrival in the inbox to its answer in the outbox.");
    // Buckets are stored one by one but must be written cumulatively: stored counts of 2, 3 and 0
    // appear as 2, 5 and 5.
    quint64 cumulative = 0;
    for (std::size_t i = 0; i < BucketBounds.size(); ++i) {
        cumulative += answerTime.buckets[i];
        out += "zumlet_backoffice_answer_seconds_bucket{le=\"" + number(BucketBounds[i]) + "\"} "
            + QByteArray::number(cumulative) + '\n';
    }
    // Uses the total rather than the running sum, which lacks the times above the last bound.
    out += "zumlet_backoffice_answer_seconds_bucket{le=\"+Inf\"} " + QByteArray::number(answerTime.count) + '\n';
    out += "zumlet_backoffice_answer_seconds_sum " + number(answerTime.sum) + '\n';
    out += "zumlet_backoffice_answer_seconds_count " + QByteArray::number(answerTime.count) + '\n';

    header(out, "zumlet_backoffice_requests_set_aside_total", "counter",
           "Requests set aside unanswered into the spool's rejected folder, by transaction code.");
    for (const auto& [code, count] : setAside)
        out += "zumlet_backoffice_requests_set_aside_total{code=\"" + code + "\"} " + QByteArray::number(count) + '\n';

    header(out, "zumlet_backoffice_waiting_requests", "gauge",
           "Requests waiting for a worker: in the inbox, or claimed by this instance and not yet begun.");
    out += "zumlet_backoffice_waiting_requests " + QByteArray::number(gauges.waitingRequests) + '\n';
    header(out, "zumlet_backoffice_oldest_waiting_request_seconds", "gauge",
           "How long the oldest waiting request has waited since its arrival (0 when none waits).");
    out += "zumlet_backoffice_oldest_waiting_request_seconds " + number(gauges.oldestWaitingSeconds) + '\n';
    // Left out when the count could not be had, since a 0 would claim that no login is locked.
    if (gauges.loginLocks) {
        header(out, "zumlet_backoffice_login_locks", "gauge",
               "Documents whose login is locked now after too many wrong passwords.");
        out += "zumlet_backoffice_login_locks " + QByteArray::number(*gauges.loginLocks) + '\n';
    }
    return out;
}

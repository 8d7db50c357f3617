#include "service.h"

#include "request_log.h"
#include "request_name.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSysInfo>

#include <sodium.h>
#include <unistd.h>

namespace {

// Host, process and a random part: unique among the instances sharing a spool, and readable.
QString newInstanceId()
{
    QString host;
    for (const QChar c : QSysInfo::machineHostName().left(32)) {
        if (c.isLetterOrNumber() && c.unicode() < 0x80)
            host += c;
    }
    unsigned char random[3];
    randombytes_buf(random, sizeof random);
    return QStringLiteral("%1-%2-%3")
        .arg(host.isEmpty() ? QStringLiteral("host") : host)
        .arg(::getpid())
        .arg(QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(random), 3).toHex()));
}

} // namespace

BackOfficeService::BackOfficeService(const Options& options, RequestLog& log, QObject* parent)
    : QObject(parent)
    , m_options(options)
    , m_log(log)
    , m_layout(options.root, options.spool)
    , m_instanceId(newInstanceId())
    , m_handlers(HandlerTable::standard(options.ledger))
    , m_housekeeping(m_layout)
{
}

BackOfficeService::~BackOfficeService() = default;

bool BackOfficeService::start(QString* error)
{
    if (!m_layout.prepare(error))
        return false;
    m_store = Store::open(m_options.url, error);
    if (!m_store)
        return false;
    m_claims = std::make_unique<ClaimBox>(m_layout, m_instanceId);
    if (!m_claims->open(error))
        return false;

    RequestWorkers::Setup setup;
    setup.url = m_options.url;
    setup.layout = &m_layout;
    setup.claims = m_claims.get();
    setup.handlers = &m_handlers;
    setup.log = &m_log;
    setup.version = m_options.version;
    setup.stall = m_options.stall;
    m_workers = std::make_unique<RequestWorkers>(setup, m_options.workers,
                                                 [this](const QByteArray& name, RequestProcessor::Outcome outcome) {
                                                     QMetaObject::invokeMethod(
                                                         this, [this, name, outcome] { finished(name, outcome); },
                                                         Qt::QueuedConnection);
                                                 });

    m_watcher = std::make_unique<InboxWatcher>(m_layout.inbox());
    connect(m_watcher.get(), &InboxWatcher::mayHaveRequests, this, &BackOfficeService::scanInbox);
    m_sweep.setInterval(SweepMs);
    connect(&m_sweep, &QTimer::timeout, this, &BackOfficeService::sweepClaims);
    m_sweep.start();
    m_tidy.setInterval(TidyMs);
    connect(&m_tidy, &QTimer::timeout, this, &BackOfficeService::tidy);
    m_tidy.start();

    tidy();
    sweepClaims();
    scanInbox();
    return true;
}

void BackOfficeService::scanInbox()
{
    for (const QByteArray& name : m_claims->claimFromInbox())
        submit(name);
}

void BackOfficeService::sweepClaims()
{
    const int adopted = m_claims->adoptOrphans();
    if (adopted > 0)
        m_log.message(QStringLiteral("adopted %1 request(s) claimed by an instance that ended").arg(adopted));
    for (const QByteArray& name : m_claims->held()) {
        if (!m_inFlight.contains(name))
            submit(name);
    }
}

void BackOfficeService::tidy()
{
    m_housekeeping.run(*m_store, QDateTime::currentSecsSinceEpoch());
}

void BackOfficeService::submit(const QByteArray& name)
{
    m_inFlight.insert(name);
    m_workers->submit(name);
}

void BackOfficeService::finished(const QByteArray& name, RequestProcessor::Outcome outcome)
{
    m_inFlight.remove(name);
    if (outcome == RequestProcessor::Outcome::Done) {
        m_attempts.remove(name);
        return;
    }
    // Left claimed; the next sweep submits it again, up to a limit, so that a request that
    // keeps failing cannot occupy the workers for ever.
    if (++m_attempts[name] >= MaxAttempts) {
        m_attempts.remove(name);
        const QByteArray target = m_claims->setAside(name);
        m_log.message(QStringLiteral("%1 failed %2 times; set aside as %3")
                          .arg(RequestName::forLog(name))
                          .arg(MaxAttempts)
                          .arg(QString::fromLatin1(target)));
    }
}

/*
 * Runs the serving side from one event loop. start() brings up folders, journal key, store, claims
 * and workers in the order they depend on each other, then hooks up the inbox watcher and two
 * timers. New requests flow through scanInbox(), which claims them and submits them to the
 * workers. The periodic sweepClaims() repairs folders, adopts orphans and submits held claims
 * again. It also sets m_sharedInbox, which decides how much a scan may claim.
 */
#include "service.h"

#include "backoffice_log.h"
#include "login_throttle.h"
#include "request_journal.h"
#include "safe_file.h"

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
    // Drops everything but ASCII letters and digits, so that '-' only separates the three parts:
    // host "db-1.lan" with process 4711 gives something like "db1lan-4711-a3f09c". A name with
    // nothing left becomes "host".
    for (const QChar c : QSysInfo::machineHostName().left(32)) {
        if (c.isLetterOrNumber() && c.unicode() < 0x80)
            host += c;
    }
    // Three bytes make six hex digits. They tell apart instances whose host name and process
    // number are the same, as after a restart that reuses the number.
    unsigned char random[3];
    randombytes_buf(random, sizeof random);
    return QStringLiteral("%1-%2-%3")
        .arg(host.isEmpty() ? QStringLiteral("host") : host)
        .arg(::getpid())
        .arg(QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(random), 3).toHex()));
}

} // namespace

// m_mail must be built before m_handlers, which receives its pointer (null without mail settings).
// The order of the member declarations ensures that.
BackOfficeService::BackOfficeService(const Options& options, QObject* parent)
    : QObject(parent), m_options(options), m_layout(options.root, options.spool), m_instanceId(newInstanceId()),
      m_mail(options.mail ? std::make_unique<PasswordChangeMail>(*options.mail) : nullptr),
      m_handlers(HandlerTable::standard(options.ledger, options.registrations, m_mail.get())), m_housekeeping(m_layout)
{
}

BackOfficeService::~BackOfficeService() = default;

// Stops at the first failure with its reason in *error. What was set up until then stays in the
// members, so the object is of no use after false.
bool BackOfficeService::start(QString* error)
{
    // Comes first because the journal key lies in the spool by default.
    if (!m_layout.prepare(error))
        return false;
    const QString keyPath =
        m_options.journalKey.isEmpty() ? m_layout.spool() + QStringLiteral("/journal.key") : m_options.journalKey;
    if (!m_journalKey.load(keyPath, error))
        return false;
    m_store = Store::open(m_options.url, error);
    if (!m_store)
        return false;
    warnAboutOpenStore();
    if (!m_mail)
        qCWarning(lcBackofficeService).noquote()
            << QStringLiteral("WARNING: no [mail] section in the settings file: members are not told by mail when"
                              " their password is set");
    if (!SafeFile::mayTakeGroupOf(m_layout.outbox()))
        qCWarning(lcBackofficeService).noquote()
            << QStringLiteral("WARNING: answers cannot take the group of %1 (this user is not a member of it):"
                              " the FTP daemon can read them only if it runs as this user")
                   .arg(m_layout.outbox());
    // Done before any worker of this instance exists. A StoreError is turned into the
    // false-and-reason result that callers of start() expect.
    try {
        RequestJournal(*m_store).forgetDigestsWithout(JournalKey::Prefix);
    } catch (const StoreError& e) {
        *error = e.message;
        return false;
    }
    m_claims = std::make_unique<ClaimBox>(m_layout, m_instanceId);
    if (!m_claims->open(error))
        return false;

    RequestWorkers::Setup setup;
    // Workers get the store's URL, not m_store. The pointers below refer to members of this
    // object, which must outlive the threads.
    setup.url = m_options.url;
    setup.layout = &m_layout;
    setup.claims = m_claims.get();
    setup.handlers = &m_handlers;
    setup.journalKey = &m_journalKey;
    setup.version = m_options.version;
    setup.maxAgeMs = qint64(m_options.maxAgeMinutes) * 60 * 1000;
    setup.stall = m_options.stall;
    setup.metrics = &m_metrics;
    // A free worker may take what a shared inbox still holds for want of one; alone on the inbox
    // everything was claimed when it arrived.
    setup.vacancy = [this] {
        // Queued, so the scan runs on this object's thread whichever thread reports the vacancy;
        // m_sharedInbox and m_claims are used without a lock. The flag is read when the call runs,
        // not when it is queued.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_sharedInbox)
                    scanInbox();
            },
            Qt::QueuedConnection);
    };
    m_workers = std::make_unique<RequestWorkers>(setup, m_options.workers);

    m_watcher = std::make_unique<InboxWatcher>(m_layout.inbox());
    connect(m_watcher.get(), &InboxWatcher::mayHaveRequests, this, &BackOfficeService::scanInbox);
    m_sweep.setInterval(SweepMs);
    connect(&m_sweep, &QTimer::timeout, this, &BackOfficeService::sweepClaims);
    m_sweep.start();
    m_tidy.setInterval(TidyMs);
    connect(&m_tidy, &QTimer::timeout, this, &BackOfficeService::tidy);
    m_tidy.start();

    // Must follow the creation of m_workers, which metricsPage() asks for the waiting requests.
    if (m_options.metrics && !startMetrics(error))
        return false;

    tidy();
    // Sweeping before the first scan sets m_sharedInbox. With its initial false, the scan would
    // claim the whole inbox even though live peers share it.
    sweepClaims();
    // Picks up requests that were there before the watcher was connected.
    scanInbox();
    return true;
}

bool BackOfficeService::startMetrics(QString* error)
{
    // Call only when m_options.metrics is set, as start() checks.
    const QHostAddress& host = m_options.metrics->host;
    if (!host.isLoopback())
        qCWarning(lcBackofficeService).noquote()
            << QStringLiteral("WARNING: the metrics page has no authentication and is to listen on %1, beyond"
                              " this machine: keep it on loopback or behind a proxy that guards it")
                   .arg(host.toString());
    m_metricsEndpoint = std::make_unique<MetricsEndpoint>([this] { return metricsPage(); });
    if (!m_metricsEndpoint->listen(*m_options.metrics, error))
        return false;
    qCInfo(lcBackofficeService).noquote()
        << QStringLiteral("metrics at http://%1:%2/metrics")
               .arg(host.protocol() == QAbstractSocket::IPv6Protocol ? QStringLiteral("[%1]").arg(host.toString())
                                                                     : host.toString())
               .arg(m_metricsEndpoint->port());
    return true;
}

QByteArray BackOfficeService::metricsPage()
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // Adds the requests still in the inbox to those claimed but not begun, so a request does not
    // drop out of the gauge just by being claimed.
    WaitingRequests waiting = WaitingRequests::inInbox(m_layout.inbox());
    waiting.add(m_workers->waiting());
    ServiceMetrics::Gauges gauges;
    gauges.waitingRequests = waiting.count;
    gauges.oldestWaitingSeconds = waiting.oldestAgeMs(now) / 1000.0;
    // A store failure costs only this one gauge: loginLocks stays unset, exposition() leaves it
    // out, and the rest of the page is still served.
    try {
        gauges.loginLocks = LoginThrottle(*m_store).lockedCount(now / 1000);
    } catch (const StoreError& e) {
        qCWarning(lcBackofficeStore).noquote()
            << QStringLiteral("metrics: cannot count login locks: %1").arg(e.message);
    }
    return m_metrics.exposition(gauges);
}

void BackOfficeService::scanInbox()
{
    // With live peers and three free workers at most three requests are claimed; alone, everything
    // is. At zero the requests stay for others, and the vacancy callback scans again once a worker
    // is free.
    const int limit = m_sharedInbox ? m_workers->vacancies() : ClaimBox::NoLimit;
    if (limit == 0)
        return;
    for (const QByteArray& name : m_claims->claimFromInbox(limit))
        m_workers->submitClaimed(name, m_claims->arrivalOf(name));
}

void BackOfficeService::sweepClaims()
{
    // Folders come first, because the steps after it work with the files in them.
    QStringList made = m_layout.repair();
    if (m_claims->keepOwnFolder())
        made << m_claims->ownFolder();
    for (const QString& folder : made)
        qCInfo(lcBackofficeService).noquote() << QStringLiteral("made again: %1").arg(folder);
    // Peers are looked for only here, so a new or ended one changes the claiming limit at the next
    // sweep, up to about two seconds later.
    m_sharedInbox = m_claims->hasLivePeers();
    const int adopted = m_claims->adoptOrphans();
    if (adopted > 0)
        qCInfo(lcBackofficeRequests).noquote()
            << QStringLiteral("adopted %1 request(s) claimed by an instance that ended").arg(adopted);
    // Offers the held claims on each sweep, which gives a request that failed for a passing reason
    // another try and brings the adopted ones to the workers.
    for (const QByteArray& name : m_claims->held())
        m_workers->submitHeld(name, m_claims->arrivalOf(name));
}

// Needs an open m_store, so the timer that calls it is started only after the store was opened.
void BackOfficeService::tidy()
{
    m_housekeeping.run(*m_store, QDateTime::currentSecsSinceEpoch());
}

void BackOfficeService::warnAboutOpenStore()
{
    if (m_options.url.kind != StoreUrl::Kind::Sqlite)
        return;
    // SQLite's write-ahead log and shared-memory file lie beside the database and can hold or
    // reveal its data, so all three are checked.
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        const QString file = m_options.url.path + suffix;
        // Zero means nothing to report. The mode is printed in octal with at least four digits,
        // such as 0644, and startup goes on.
        if (const unsigned mode = SafeFile::openToOthers(file))
            qCWarning(lcBackofficeStore).noquote()
                << QStringLiteral("WARNING: %1 is readable by other users (mode %2); it holds password hashes"
                                  " and member data: make it owner-only (chmod 600)")
                       .arg(file)
                       .arg(mode, 4, 8, QLatin1Char('0'));
    }
}

#pragma once

#include "claim_box.h"
#include "handler_table.h"
#include "housekeeping.h"
#include "inbox_watcher.h"
#include "journal_key.h"
#include "metrics_endpoint.h"
#include "password_change_mail.h"
#include "request_workers.h"
#include "service_metrics.h"
#include "spool_layout.h"
#include "store.h"

#include <QObject>
#include <QTimer>

#include <memory>
#include <optional>

// The serving back office: claims the requests of the inbox, has them answered by the worker
// threads, adopts the claims of dead instances, retries what failed for a passing reason, makes
// removed folders again and keeps them tidy. Runs on the thread that created it.
class BackOfficeService : public QObject
{
    Q_OBJECT
public:
    struct Options
    {
        QString root;
        QString spool;      // empty: beside the root
        QString journalKey; // empty: in the spool
        StoreUrl url;
        QString version;
        int workers = 2;
        int maxAgeMinutes = 10;
        TestStall stall = TestStall::None;
        LedgerSettings ledger;
        RegistrationLimits registrations;
        std::optional<MailSettings> mail;                // none: members are not told of password changes
        std::optional<MetricsEndpoint::Address> metrics; // none: no metrics page
    };

    static constexpr int SweepMs = 2000;
    static constexpr int TidyMs = 15 * 1000;

    explicit BackOfficeService(const Options& options, QObject* parent = nullptr);
    ~BackOfficeService() override;

    // Creates the folders and the schema, claims its instance and starts watching.
    bool start(QString* error);

    QString instanceId() const { return m_instanceId; }
    const SpoolLayout& layout() const { return m_layout; }

private:
    // Claims what the workers can start on now when other instances share the inbox (what this
    // one cannot start soon, an idle one can), everything otherwise.
    void scanInbox();
    void sweepClaims();
    void tidy();
    // Tells the admin about store files that other users may read.
    void warnAboutOpenStore();
    bool startMetrics(QString* error);
    // The metrics page now: the counts and what waits and is locked at this moment.
    QByteArray metricsPage();

    Options m_options;
    SpoolLayout m_layout;
    QString m_instanceId;
    std::unique_ptr<PasswordChangeMail> m_mail; // before the handlers that use it
    HandlerTable m_handlers;
    Housekeeping m_housekeeping;
    JournalKey m_journalKey;
    std::unique_ptr<Store> m_store;
    std::unique_ptr<ClaimBox> m_claims;
    bool m_sharedInbox = false; // looked at on every sweep
    QTimer m_sweep;
    QTimer m_tidy;
    std::unique_ptr<InboxWatcher> m_watcher;
    ServiceMetrics m_metrics; // recorded by the workers
    std::unique_ptr<MetricsEndpoint> m_metricsEndpoint;
    // Last: its threads use everything above and are joined first.
    std::unique_ptr<RequestWorkers> m_workers;
};

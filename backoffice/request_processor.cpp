#include "request_processor.h"

#include "answer.h"
#include "backoffice_log.h"
#include "claim_box.h"
#include "handler_table.h"
#include "journal_key.h"
#include "member_repository.h"
#include "request_journal.h"
#include "request_log.h"
#include "request_name.h"
#include "safe_file.h"
#include "service_metrics.h"
#include "spool_layout.h"
#include "store.h"
#include "store_transaction.h"
#include "exchange/text_file.h"
#include "exchange/transaction_codes.h"
#include "rules/document_mask.h"

#include <QDateTime>
#include <QFile>

#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>

namespace {

ApplyStep fixedAnswer(const Answer& answer)
{
    return [answer](Store&) { return answer; };
}

// The transaction code for the log, when line 1 has one where the header keeps it.
QString codeForLog(const QStringList& lines)
{
    const QString code = lines.value(0).mid(4, 4);
    for (const QChar c : code) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return QStringLiteral("----");
    }
    return code.size() == 4 ? code : QStringLiteral("----");
}

// The lines of a request. A server that turns each LF of an upload into CR LF leaves CR CR LF,
// and some clients end the file with an empty line: both are taken as the plain layout.
QStringList requestLines(QByteArray bytes)
{
    bytes.replace("\r\r\n", "\r\n");
    QStringList lines = TextFile::decode(bytes);
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

qint64 elapsedSince(qint64 startedMs)
{
    return QDateTime::currentMSecsSinceEpoch() - startedMs;
}

} // namespace

RequestProcessor::RequestProcessor(const SpoolLayout& layout, const ClaimBox& claims, const HandlerTable& handlers,
                                   Store& store, const JournalKey& journalKey, const QString& version,
                                   ServiceMetrics& metrics)
    : m_layout(layout), m_claims(claims), m_handlers(handlers), m_store(store), m_journalKey(journalKey),
      m_version(version), m_metrics(metrics)
{
}

RequestProcessor::Outcome RequestProcessor::process(const QByteArray& name, qint64 arrival, qint64 maxAgeMs)
{
    const qint64 started = QDateTime::currentMSecsSinceEpoch();
    if (started - arrival > maxAgeMs)
        return setAside(name, QStringLiteral("----"),
                        QStringLiteral("%1 minutes old, beyond the limit of %2")
                            .arg((started - arrival) / 60000)
                            .arg(maxAgeMs / 60000),
                        started);
    struct stat inbox
    {};
    if (::stat(QFile::encodeName(m_layout.inbox()).constData(), &inbox) != 0) {
        RequestLog::request(QStringLiteral("----"), RequestName::forLog(name), QStringLiteral("retry"),
                            elapsedSince(started),
                            QStringLiteral("the inbox is missing, so the owner its requests must have is unknown"));
        return Outcome::Retry;
    }
    const QByteArray base = RequestName::baseOf(name);
    QByteArray bytes;
    QString reason;
    bool missing = false;
    if (!SafeFile::readRegular(m_claims.pathOf(name), Request::MaxBytes, &bytes, &reason, inbox.st_uid, &missing)) {
        // Nothing to answer or set aside: a claimed file goes only once it is answered. Setting
        // the name aside now could take a new claim of the same name that came in meanwhile.
        if (missing) {
            qCInfo(lcBackofficeRequests).noquote()
                << QStringLiteral("%1 left the claim folder before it was read; nothing to answer")
                       .arg(RequestName::forLog(name));
            return Outcome::Done;
        }
        return setAside(name, QStringLiteral("----"), reason, started);
    }
    const QStringList lines = requestLines(bytes);
    const QString code = codeForLog(lines);
    if (!RequestName::isAnswerable(base))
        return setAside(name, code, QStringLiteral("file name unusable for an answer"), started);

    const QString document = Request::documentOf(lines);
    qCDebug(lcBackofficeRequests).noquote() << QStringLiteral("%1 %2 document %3, waited %4ms")
                                                   .arg(code, RequestName::forLog(name), DocumentMask::forLog(document))
                                                   .arg(started - arrival);
    const QString baseText = QString::fromLatin1(base);
    const QString digest = m_journalKey.digest(bytes);
    RequestJournal journal(m_store);
    Answer answer;
    QString note;
    Staged staged;
    try {
        if (const std::optional<JournalEntry> earlier = journal.find(baseText))
            return replay(name, code, *earlier, digest, arrival, started);
        // Its program stopped polling: applied now, the effects would never be told.
        if (hasEffects(code) && started - arrival > EffectDeadlineMs)
            return setAside(name, code,
                            QStringLiteral("%1 ms old, beyond the %2 ms a request with effects may wait")
                                .arg(started - arrival)
                                .arg(EffectDeadlineMs),
                            started);
        const qint64 nowSeconds = QDateTime::currentSecsSinceEpoch();
        const Decision decision = decide(base, lines, document, nowSeconds);
        if (!decision.step)
            return setAside(name, code, decision.reason, started);
        note = decision.reason;
        StoreTransaction transaction(m_store);
        answer = decision.step(m_store);
        const JournalEntry entry{digest, answer.encode(m_version), answer.photoDocument};
        journal.record(baseText, entry, QDateTime::currentMSecsSinceEpoch());
        // The answer is written before the commit: when it cannot be, the effects roll back.
        QString error;
        if (!stage(entry, &staged, &error)) {
            RequestLog::request(code, RequestName::forLog(name), QStringLiteral("retry"), elapsedSince(started), error);
            return Outcome::Retry;
        }
        transaction.commit();
    } catch (const StoreError& error) {
        staged.discard();
        qCDebug(lcBackofficeStore).noquote()
            << QStringLiteral("%1 (document %2): rolled back after a store error: %3")
                   .arg(RequestName::forLog(name), DocumentMask::forLog(document), error.message);
        // Another instance may have answered the same name in the meantime.
        try {
            if (const std::optional<JournalEntry> earlier = journal.find(baseText))
                return replay(name, code, *earlier, digest, arrival, started);
        } catch (const StoreError&) {
        }
        RequestLog::request(code, RequestName::forLog(name), QStringLiteral("retry"), elapsedSince(started),
                            error.message);
        return Outcome::Retry;
    }

    if (m_commitHook && !m_commitHook(name))
        return Outcome::Retry;
    QString error;
    if (!publish(base, &staged, &error)) {
        RequestLog::request(code, RequestName::forLog(name), QStringLiteral("retry"), elapsedSince(started), error);
        return Outcome::Retry;
    }
    answered(name, code, answer.status, arrival, started, note);
    if (answer.afterDelivery)
        answer.afterDelivery();
    return Outcome::Done;
}

bool RequestProcessor::hasEffects(const QString& code)
{
    return code == TransactionCode::MemberUpdate || code == TransactionCode::Invoice
        || code == TransactionCode::AccessCount;
}

void RequestProcessor::Staged::discard()
{
    for (const QByteArray& path : {photo, answer}) {
        if (!path.isEmpty())
            ::unlink(path.constData());
    }
    photo.clear();
    answer.clear();
}

RequestProcessor::Staged::~Staged()
{
    discard();
}

bool RequestProcessor::stage(const JournalEntry& entry, Staged* staged, QString* error)
{
    if (!entry.photoDocument.isEmpty()) {
        // Empty for a member without one: the program takes that as "no photo".
        staged->photo = SafeFile::stage(m_layout.outbox(), MemberRepository(m_store).photo(entry.photoDocument), error);
        if (staged->photo.isEmpty())
            return false;
    }
    staged->answer = SafeFile::stage(m_layout.outbox(), entry.answer, error);
    if (staged->answer.isEmpty()) {
        staged->discard();
        return false;
    }
    return true;
}

bool RequestProcessor::publish(const QByteArray& base, Staged* staged, QString* error)
{
    const QString outbox = m_layout.outbox() + QLatin1Char('/');
    const QString baseText = QString::fromLatin1(base);
    // The photo goes first: the client downloads the answer and only then looks for the photo.
    bool ok = staged->photo.isEmpty()
        || SafeFile::publish(staged->photo, outbox + ExchangeNames::of(baseText, ExchangeNames::Kind::Photo), error);
    ok = ok
        && SafeFile::publish(staged->answer, outbox + ExchangeNames::of(baseText, ExchangeNames::Kind::Answer), error);
    staged->discard(); // published ones are no longer there; what is left must go
    return ok;
}

RequestProcessor::Decision RequestProcessor::decide(const QByteArray& base, const QStringList& lines,
                                                    const QString& document, qint64 nowSeconds)
{
    // Without a readable document a refusal could not reach anyone: the client discards an
    // answer whose echo is not its own document.
    const auto refuse = [&document](const QString& status, const QString& message, const QString& reason) {
        if (document.isEmpty())
            return Decision{ApplyStep(), reason};
        return Decision{fixedAnswer(Answer::refusal(status, document, message)), reason};
    };
    if (!RequestName::isValid(base))
        return refuse(AnswerStatus::Malformed, MalformedNameMessage, QStringLiteral("malformed file name"));
    Request request;
    QString reason;
    if (!Request::parse(lines, &request, &reason))
        return refuse(AnswerStatus::Malformed, MalformedRequestMessage, reason);
    request.machine = QString::fromLatin1(base.left(14));
    const TransactionHandler* handler = m_handlers.find(request.code);
    if (!handler)
        return {fixedAnswer(Answer::refusal(AnswerStatus::Unsupported, document, UnsupportedMessage)), QString()};
    try {
        return {handler->prepare(request, m_store, nowSeconds), QString()};
    } catch (const MalformedRequest& malformed) {
        return refuse(AnswerStatus::Malformed, MalformedRequestMessage, malformed.reason);
    }
}

RequestProcessor::Outcome RequestProcessor::replay(const QByteArray& name, const QString& code,
                                                   const JournalEntry& entry, const QString& digest, qint64 arrival,
                                                   qint64 started)
{
    // The same name with other content is another client's request that happens to share the
    // name (machines without an adapter address all use zeros): answering either would hand
    // one member's answer to the other, so it is set aside.
    if (entry.requestDigest != digest)
        return setAside(name, code, QStringLiteral("name already answered for another request"), started);
    QString error;
    if (!deliver(RequestName::baseOf(name), entry.answer, entry.photoDocument, &error)) {
        RequestLog::request(code, RequestName::forLog(name), QStringLiteral("retry"), elapsedSince(started), error);
        return Outcome::Retry;
    }
    answered(name, code, QString::fromLatin1(entry.answer.left(2)), arrival, started,
             QStringLiteral("(answered before; sent again)"));
    return Outcome::Done;
}

bool RequestProcessor::deliver(const QByteArray& base, const QByteArray& answer, const QString& photoDocument,
                               QString* error)
{
    const QString outbox = m_layout.outbox() + QLatin1Char('/');
    const QString baseText = QString::fromLatin1(base);
    // The photo goes first: the client downloads the answer and only then looks for the photo.
    if (!photoDocument.isEmpty()) {
        QByteArray photo;
        try {
            photo = MemberRepository(m_store).photo(photoDocument);
        } catch (const StoreError& e) {
            *error = e.message;
            return false;
        }
        // Empty for a member without one: the program takes that as "no photo".
        if (!SafeFile::writeAtomically(m_layout.temp(),
                                       outbox + ExchangeNames::of(baseText, ExchangeNames::Kind::Photo), photo, error))
            return false;
    }
    return SafeFile::writeAtomically(m_layout.temp(), outbox + ExchangeNames::of(baseText, ExchangeNames::Kind::Answer),
                                     answer, error);
}

RequestProcessor::Outcome RequestProcessor::setAside(const QByteArray& name, const QString& code, const QString& reason,
                                                     qint64 started)
{
    const QByteArray target = m_claims.setAside(name);
    const QString where = target.isEmpty() ? QStringLiteral("(removed)") : QString::fromLatin1(target);
    RequestLog::request(code, RequestName::forLog(name), QStringLiteral("rejected"), elapsedSince(started),
                        QStringLiteral("%1; set aside as %2").arg(reason, where));
    m_metrics.recordSetAside(code);
    return Outcome::Done;
}

void RequestProcessor::answered(const QByteArray& name, const QString& code, const QString& status, qint64 arrival,
                                qint64 started, const QString& note)
{
    m_claims.release(name);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    RequestLog::request(code, RequestName::forLog(name), status, now - started, note);
    m_metrics.recordAnswer(code, status, std::max<qint64>(0, now - arrival) / 1000.0);
}

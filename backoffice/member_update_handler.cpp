/*
 * Turns a member update request into a step that is applied later, for a registration, a profile
 * change or a new password. Preparing does the checks and the costly password hashing, and a
 * refusal found there becomes a step that leaves the store alone. The other steps ask the store
 * they are given again before writing, because another request may have changed it in between.
 * They carry copies of what they need, since the request and the line may be gone by then.
 */
#include "member_update_handler.h"

#include "contact_proof_limit.h"
#include "login_handler.h"
#include "member_repository.h"
#include "member_update_checks.h"
#include "password_change_mail.h"
#include "password_check.h"
#include "password_hash.h"
#include "password_reset_limit.h"
#include "single_data_line.h"
#include "store.h"
#include "exchange/member_update_line.h"

#include <QDateTime>

using namespace MemberUpdateChecks;

namespace {

Answer accepted(const QString& document)
{
    Answer answer;
    answer.status = AnswerStatus::Accepted;
    answer.document = document;
    return answer;
}

// A step whose answer is decided already.
ApplyStep answering(const Answer& answer)
{
    return [answer](Store&) { return answer; };
}

ApplyStep refuse(const QString& status, const QString& document, const QString& message)
{
    return answering(Answer::refusal(status, document, message));
}

// Hashing needs 19 MiB; without them the request is tried again later.
QString hashOf(const QString& password)
{
    const QString hash = PasswordHash::make(password);
    if (hash.isEmpty())
        throw StoreError{QStringLiteral("not enough memory to hash a password")};
    return hash;
}

ApplyStep create(const MemberUpdateLine& line, const Request& request, Store& store, qint64 nowSeconds,
                 const RegistrationLimits& limits)
{
    const QString document = line.document;
    // All three checks are run before the loop starts; their order decides which message wins, the
    // document before the data and the data before the password.
    for (const QString& problem : {documentProblem(line), dataProblem(line), passwordProblem(line.senha)}) {
        if (!problem.isEmpty())
            return refuse(AnswerStatus::InvalidData, document, problem);
    }
    if (MemberRepository(store).exists(document))
        return refuse(AnswerStatus::DocumentExists, document, MemberUpdateHandler::ExistsMessage);
    const QString machine = request.machine;
    const Answer limited = Answer::refusal(AnswerStatus::TooManyRegistrations, document, RegistrationLimit::Message);
    // Asked before hashing, so a machine at its limit is refused without that cost. This is only
    // an early answer: admit in the step decides.
    if (RegistrationLimit(store, limits).reached(machine, nowSeconds))
        return answering(limited);
    MemberRecord member;
    member.cpfcnpj = document;
    member.tipo = line.tipo.toInt();
    copyData(line, &member);
    member.passwordHash = hashOf(line.senha);
    const QString campaign = line.codCaptacao;
    return [member, campaign, machine, nowSeconds, limits, limited](Store& s) {
        MemberRepository members(s);
        // A registration of the same document committed meanwhile holds.
        if (members.exists(member.cpfcnpj))
            return Answer::refusal(AnswerStatus::DocumentExists, member.cpfcnpj, MemberUpdateHandler::ExistsMessage);
        // Comes after the test for an existing document, so a repeated registration is refused
        // before admit is called.
        if (!RegistrationLimit(s, limits).admit(member.cpfcnpj, machine, nowSeconds))
            return limited;
        // The captured member is const inside the step, so the number goes into a copy. It is
        // chosen here and not while preparing, so that it follows the members added in the
        // meantime.
        MemberRecord added = member;
        added.ident = members.nextIdent();
        members.add(added);
        members.setCampaignCode(added.cpfcnpj, campaign);
        return accepted(added.cpfcnpj);
    };
}

ApplyStep change(const MemberUpdateLine& line, Store& store, qint64 nowSeconds)
{
    const QString document = line.document;
    const PasswordCheck::Outcome verified = PasswordCheck::verify(store, document, line.senha, nowSeconds);
    // Faults in the data are told only to someone who gave the right password. With any other
    // outcome the request goes on to the step, which answers about the password and not the data.
    if (verified == PasswordCheck::Outcome::Right) {
        const QString problem = dataProblem(line);
        if (!problem.isEmpty())
            return refuse(AnswerStatus::InvalidData, document, problem);
    }
    MemberRecord changed;
    changed.cpfcnpj = document;
    copyData(line, &changed);
    return [changed, verified, nowSeconds](Store& s) {
        const Answer wrong =
            Answer::refusal(AnswerStatus::WrongCredentials, changed.cpfcnpj, LoginHandler::WrongCredentialsMessage);
        // The outcome found while preparing is not final: settle can still answer Locked or Wrong,
        // and the update runs only on Right.
        switch (PasswordCheck::settle(s, changed.cpfcnpj, verified, nowSeconds)) {
        case PasswordCheck::Outcome::Locked:
            return Answer::refusal(AnswerStatus::Locked, changed.cpfcnpj, LoginHandler::LockedMessage);
        case PasswordCheck::Outcome::Wrong:
            return wrong;
        case PasswordCheck::Outcome::Right:
            break;
        }
        // No row is updated when the member does not exist, for example when it was removed after
        // the password was verified; that gets the same answer as a wrong password.
        return MemberRepository(s).update(changed) ? accepted(changed.cpfcnpj) : wrong;
    };
}

ApplyStep setPassword(const MemberUpdateLine& line, Store& store, qint64 nowSeconds, PasswordChangeMail* mail)
{
    const QString document = line.document;
    const Answer locked = Answer::refusal(AnswerStatus::ContactLocked, document, ContactProofLimit::LockedMessage);
    const Answer limited =
        Answer::refusal(AnswerStatus::TooManyResets, document, MemberUpdateHandler::ResetLimitMessage);
    // Both limits are asked before the hash is made, so a locked or limited document costs no
    // hashing; the step asks both again.
    if (ContactProofLimit(store).isLocked(document, nowSeconds))
        return answering(locked);
    if (PasswordResetLimit(store).reached(document, nowSeconds))
        return answering(limited);
    // Hashed before the outcome is known, so that the answer time does not tell members from
    // strangers.
    const QString hash = line.senha.isEmpty() ? QString() : hashOf(line.senha);
    return [line, hash, nowSeconds, locked, limited, mail](Store& s) {
        ContactProofLimit contact(s);
        if (contact.hold(line.document, nowSeconds))
            return locked;
        if (!PasswordResetLimit(s).admit(line.document, nowSeconds))
            return limited;
        MemberRepository members(s);
        const std::optional<MemberRecord> member = members.find(line.document);
        // An unknown document and a wrong contact share one answer and both count as a failure, so
        // the reply does not show which documents belong to members.
        if (!member || !sameContact(*member, line)) {
            contact.recordFailure(line.document, nowSeconds);
            return Answer::refusal(AnswerStatus::DataMismatch, line.document,
                                   MemberUpdateHandler::ContactMismatchMessage);
        }
        // An empty password was not hashed above. It is refused only after the contact has
        // matched, so with a wrong contact the mismatch is what gets answered.
        if (hash.isEmpty())
            return Answer::refusal(AnswerStatus::InvalidData, line.document, NoPasswordMessage);
        members.setPasswordHash(line.document, hash);
        Answer answer = accepted(line.document);
        // Without a mail object the password is changed and no message is sent.
        if (mail) {
            const QString address = member->email;
            // The notice goes to the address read from the member, copied because the record ends
            // with this step. The mail object is held by pointer and must still exist when the
            // callback runs.
            answer.afterDelivery = [mail, address, nowSeconds] {
                mail->send(address, QDateTime::fromSecsSinceEpoch(nowSeconds));
            };
        }
        return answer;
    };
}

} // namespace

ApplyStep MemberUpdateHandler::prepare(const Request& request, Store& store, qint64 nowSeconds) const
{
    const MemberUpdateLine line = readSingleDataLine<MemberUpdateLine>(request);
    switch (line.operation) {
    case MemberUpdateLine::Operation::Create:
        return create(line, request, store, nowSeconds, m_registrations);
    case MemberUpdateLine::Operation::Change:
        return change(line, store, nowSeconds);
    case MemberUpdateLine::Operation::SetPassword:
        break;
    }
    return setPassword(line, store, nowSeconds, m_mail);
}

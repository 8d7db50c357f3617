#include "member_update_handler.h"

#include "login_handler.h"
#include "login_throttle.h"
#include "member_repository.h"
#include "member_update_checks.h"
#include "password_hash.h"
#include "password_reset_limit.h"
#include "single_data_line.h"
#include "store.h"
#include "exchange/member_update_line.h"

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

ApplyStep create(const MemberUpdateLine& line, Store& store)
{
    const QString document = line.document;
    for (const QString& problem : {documentProblem(line), dataProblem(line), passwordProblem(line.senha)}) {
        if (!problem.isEmpty())
            return refuse(AnswerStatus::InvalidData, document, problem);
    }
    if (MemberRepository(store).exists(document))
        return refuse(AnswerStatus::DocumentExists, document, MemberUpdateHandler::ExistsMessage);
    MemberRecord member;
    member.cpfcnpj = document;
    member.tipo = line.tipo.toInt();
    copyData(line, &member);
    member.passwordHash = hashOf(line.senha);
    const QString campaign = line.codCaptacao;
    return [member, campaign](Store& s) {
        MemberRepository members(s);
        // A registration of the same document committed meanwhile holds.
        if (members.exists(member.cpfcnpj))
            return Answer::refusal(AnswerStatus::DocumentExists, member.cpfcnpj, MemberUpdateHandler::ExistsMessage);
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
    const Answer locked = Answer::refusal(AnswerStatus::Locked, document, LoginHandler::LockedMessage);
    if (LoginThrottle(store).isLocked(document, nowSeconds))
        return answering(locked);
    const std::optional<MemberRecord> member = MemberRepository(store).find(document);
    bool verified = false;
    if (member)
        verified = PasswordHash::verify(member->passwordHash, line.senha);
    else
        PasswordHash::verifyNothing(line.senha);
    const Answer wrong =
        Answer::refusal(AnswerStatus::WrongCredentials, document, LoginHandler::WrongCredentialsMessage);
    if (!verified) {
        return [document, nowSeconds, locked, wrong](Store& s) {
            LoginThrottle throttle(s);
            if (throttle.isLocked(document, nowSeconds))
                return locked;
            throttle.recordFailure(document, nowSeconds);
            return wrong;
        };
    }
    const QString problem = dataProblem(line);
    if (!problem.isEmpty())
        return refuse(AnswerStatus::InvalidData, document, problem);
    MemberRecord changed;
    changed.cpfcnpj = document;
    copyData(line, &changed);
    return [changed, nowSeconds, locked, wrong](Store& s) {
        LoginThrottle throttle(s);
        // A lock set by a concurrent wrong attempt while the password was being checked holds.
        if (throttle.isLocked(changed.cpfcnpj, nowSeconds))
            return locked;
        throttle.clear(changed.cpfcnpj);
        return MemberRepository(s).update(changed) ? accepted(changed.cpfcnpj) : wrong;
    };
}

ApplyStep setPassword(const MemberUpdateLine& line, Store& store, qint64 nowSeconds)
{
    const QString document = line.document;
    const Answer limited =
        Answer::refusal(AnswerStatus::TooManyResets, document, MemberUpdateHandler::ResetLimitMessage);
    if (PasswordResetLimit(store).reached(document, nowSeconds))
        return answering(limited);
    // Hashed before the outcome is known, so that the answer time does not tell members from
    // strangers.
    const QString hash = line.senha.isEmpty() ? QString() : hashOf(line.senha);
    return [line, hash, nowSeconds, limited](Store& s) {
        if (!PasswordResetLimit(s).admit(line.document, nowSeconds))
            return limited;
        MemberRepository members(s);
        const std::optional<MemberRecord> member = members.find(line.document);
        if (!member || !sameContact(*member, line))
            return Answer::refusal(AnswerStatus::DataMismatch, line.document,
                                   MemberUpdateHandler::ContactMismatchMessage);
        if (hash.isEmpty())
            return Answer::refusal(AnswerStatus::InvalidData, line.document, NoPasswordMessage);
        members.setPasswordHash(line.document, hash);
        return accepted(line.document);
    };
}

} // namespace

ApplyStep MemberUpdateHandler::prepare(const Request& request, Store& store, qint64 nowSeconds) const
{
    const MemberUpdateLine line = readSingleDataLine<MemberUpdateLine>(request);
    switch (line.operation) {
    case MemberUpdateLine::Operation::Create:
        return create(line, store);
    case MemberUpdateLine::Operation::Change:
        return change(line, store, nowSeconds);
    case MemberUpdateLine::Operation::SetPassword:
        break;
    }
    return setPassword(line, store, nowSeconds);
}

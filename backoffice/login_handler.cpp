/*
 * Answers a login in two phases. The first reads the data line and verifies the password against
 * the store; the second, returned as a function, settles that outcome and builds the answer from
 * the store it is given. Both phases use the same `nowSeconds`, so the throttling times and the
 * printed time agree.
 */
#include "login_handler.h"

#include "member_repository.h"
#include "partner_repository.h"
#include "password_check.h"
#include "single_data_line.h"
#include "exchange/login_data_line.h"
#include "exchange/member_line.h"
#include "exchange/partner_line.h"

#include <QDateTime>

namespace {

QString memberLine(const MemberRecord& m)
{
    return MemberLine{m, QString::number(m.tipo), m.cpfcnpj, m.ident}.write();
}

QString partnerLine(const PartnerRecord& p)
{
    return PartnerLine{p.cpfcnpj, p.nome, p.percentual, p.valorMax, p.logradouro, p.bairro, p.localidade, p.uf}.write();
}

Answer accepted(Store& store, const MemberRecord& member, bool wantsPhoto, qint64 nowSeconds)
{
    const QDateTime now = QDateTime::fromSecsSinceEpoch(nowSeconds);
    Answer answer;
    answer.status = AnswerStatus::Accepted;
    answer.document = member.cpfcnpj;
    answer.lines << memberLine(member);
    // The time is the back office's local time: status 0 on 5 March 2024 at 14:07 gives
    // "0;20240305;1407".
    answer.lines << QStringLiteral("%1;%2;%3")
                        .arg(member.status, now.toString(QStringLiteral("yyyyMMdd")),
                             now.toString(QStringLiteral("HHmm")));
    for (const PartnerRecord& partner : PartnerRepository(store).all())
        answer.lines << partnerLine(partner);
    // A member without a photo gets an empty one, so that the program need not wait for it.
    if (wantsPhoto)
        answer.photoDocument = member.cpfcnpj;
    return answer;
}

} // namespace

ApplyStep LoginHandler::prepare(const Request& request, Store& store, qint64 nowSeconds) const
{
    const LoginDataLine data = readSingleDataLine<LoginDataLine>(request);
    const QString document = data.document;
    const PasswordCheck::Outcome verified = PasswordCheck::verify(store, document, data.password, nowSeconds);
    const bool wantsPhoto = data.wantsPhoto;
    // The captures are copies because the function outlives this call; it must work on `s`, its
    // own store argument, and not on `store`.
    return [document, verified, nowSeconds, wantsPhoto](Store& s) {
        // The verified outcome is not final: settle() has the last word, and only Right goes on to
        // the member's data.
        switch (PasswordCheck::settle(s, document, verified, nowSeconds)) {
        case PasswordCheck::Outcome::Locked:
            return Answer::refusal(AnswerStatus::Locked, document, LockedMessage);
        case PasswordCheck::Outcome::Wrong:
            return Answer::refusal(AnswerStatus::WrongCredentials, document, WrongCredentialsMessage);
        case PasswordCheck::Outcome::Right:
            break;
        }
        // Read again inside the transaction, so that the answer matches what is committed.
        const std::optional<MemberRecord> current = MemberRepository(s).find(document);
        // The member may have disappeared since the password was verified. The refusal equals that
        // of a wrong password, so it reveals nothing about the document.
        if (!current)
            return Answer::refusal(AnswerStatus::WrongCredentials, document, WrongCredentialsMessage);
        return accepted(s, *current, wantsPhoto, nowSeconds);
    };
}

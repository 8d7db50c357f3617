#include "login_handler.h"

#include "decimal_text.h"
#include "login_throttle.h"
#include "member_repository.h"
#include "partner_repository.h"
#include "password_hash.h"
#include "rules/text_trim.h"

#include <QDateTime>

namespace {

struct LoginData {
    QString document;
    QString password;
    bool wantsPhoto = false;
};

LoginData readDataLine(const Request& request)
{
    if (request.dataLines.size() != 1)
        throw MalformedRequest{QStringLiteral("expected one data line")};
    const QString& line = request.dataLines.first();
    if (line.size() != 23)
        throw MalformedRequest{QStringLiteral("data line of %1 characters instead of 23").arg(line.size())};
    LoginData data;
    data.document = line.left(14);
    for (const QChar c : data.document) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            throw MalformedRequest{QStringLiteral("document with non-digits")};
    }
    data.password = TrimBlanks(line.mid(14, 8));
    const QChar flag = line.at(22);
    if (flag != QLatin1Char('*') && flag != QLatin1Char(' '))
        throw MalformedRequest{QStringLiteral("photo flag is neither '*' nor blank")};
    data.wantsPhoto = flag == QLatin1Char('*');
    return data;
}

QString memberLine(const MemberRecord& m)
{
    return QStringList{QString::number(m.tipo), m.cpfcnpj, m.nome, m.sexo, m.email, m.nascimento, m.cep, m.uf,
                       m.cidade, m.ibge, m.bairro, m.pais, m.ddd, m.fone, m.numero, m.ident}
        .join(QLatin1Char(';'));
}

QString partnerLine(const PartnerRecord& p)
{
    return QStringList{QStringLiteral("@"), p.cpfcnpj, p.nome, DecimalText::format(p.percentual),
                       DecimalText::format(p.valorMax), p.logradouro, p.bairro, p.localidade, p.uf}
        .join(QLatin1Char(';'));
}

Answer accepted(Store& store, const MemberRecord& member, bool wantsPhoto, qint64 nowSeconds)
{
    const QDateTime now = QDateTime::fromSecsSinceEpoch(nowSeconds);
    Answer answer;
    answer.status = AnswerStatus::Accepted;
    answer.document = member.cpfcnpj;
    answer.lines << memberLine(member);
    answer.lines << QStringLiteral("%1;%2;%3").arg(member.status, now.toString(QStringLiteral("yyyyMMdd")),
                                                    now.toString(QStringLiteral("HHmm")));
    for (const PartnerRecord& partner : PartnerRepository(store).all())
        answer.lines << partnerLine(partner);
    if (wantsPhoto && member.hasPhoto)
        answer.photoDocument = member.cpfcnpj;
    return answer;
}

} // namespace

ApplyStep LoginHandler::prepare(const Request& request, Store& store, qint64 nowSeconds) const
{
    const LoginData data = readDataLine(request);
    const QString document = data.document;
    const auto lockedAnswer = [document] {
        return Answer::refusal(AnswerStatus::Locked, document, LockedMessage);
    };
    if (LoginThrottle(store).isLocked(document, nowSeconds))
        return [lockedAnswer](Store&) { return lockedAnswer(); };

    const std::optional<MemberRecord> member = MemberRepository(store).find(document);
    bool verified = false;
    if (member)
        verified = PasswordHash::verify(member->passwordHash, data.password);
    else
        PasswordHash::verifyNothing(data.password);

    if (!verified) {
        return [document, nowSeconds, lockedAnswer](Store& s) {
            LoginThrottle throttle(s);
            throttle.serialise(document);
            if (throttle.isLocked(document, nowSeconds))
                return lockedAnswer();
            throttle.recordFailure(document, nowSeconds);
            return Answer::refusal(AnswerStatus::WrongCredentials, document, WrongCredentialsMessage);
        };
    }
    const bool wantsPhoto = data.wantsPhoto;
    return [document, nowSeconds, wantsPhoto, lockedAnswer](Store& s) {
        LoginThrottle throttle(s);
        throttle.serialise(document);
        // A lock set by a concurrent wrong attempt while the password was being checked holds.
        if (throttle.isLocked(document, nowSeconds))
            return lockedAnswer();
        throttle.clear(document);
        // Read again inside the transaction, so that the answer matches what is committed.
        const std::optional<MemberRecord> current = MemberRepository(s).find(document);
        if (!current)
            return Answer::refusal(AnswerStatus::WrongCredentials, document, WrongCredentialsMessage);
        return accepted(s, *current, wantsPhoto, nowSeconds);
    };
}

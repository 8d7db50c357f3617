/*
 * Builds one member's record page and handles the changes posted from it. dossierPage() reads a
 * MemberDossier for a period and joins the HTML sections, each made by a function that only
 * formats what the dossier holds. A posting route checks its input where there is some, runs one
 * operation and hands the result to outcome(), which redirects to the record with a notice code,
 * or renders the record again with the problem. Forms that change something are shown to Operator
 * and above, and their routes are registered with that same role.
 */
#include "member_page.h"

#include "console_router.h"
#include "console_site.h"
#include "html.h"
#include "page_layout.h"
#include "page_parts.h"

#include "backoffice/document_check.h"
#include "backoffice/operations/card_status_change.h"
#include "backoffice/operations/ledger_entry_addition.h"
#include "backoffice/operations/login_unlock.h"
#include "backoffice/operations/member_dossier.h"
#include "backoffice/operations/member_erasure.h"
#include "backoffice/operations/photo_removal.h"
#include "backoffice/operations/photo_setting.h"

#include <QDateTime>

namespace MemberPage {

namespace {

// Keys are the operations' field names, not the names of the inputs: the input "valor" has its
// caption under "amount". The forms take their labels from here and outcome() passes the same
// table on to word a problem, so a new field needs an entry for both.
const PageParts::Captions& captions()
{
    static const PageParts::Captions texts{
        {QStringLiteral("status"), QStringLiteral("Nova situação")},  {QStringLiteral("kind"), QStringLiteral("Tipo")},
        {QStringLiteral("amount"), QStringLiteral("Valor")},          {QStringLiteral("day"), QStringLiteral("Dia")},
        {QStringLiteral("description"), QStringLiteral("Descrição")}, {QStringLiteral("photo"), QStringLiteral("Foto")},
    };
    return texts;
}

QString caption(const char* field)
{
    return captions().value(QLatin1String(field));
}

// Turns the code in "feito" into a message. Only these fixed texts can come out, never the query's
// own text; an unknown or absent code gives an empty string. "adicionado" is sent by the members
// page after an addition, the others by the routes below.
QString notice(const QString& code)
{
    static const QList<std::pair<const char*, const char*>> texts{
        {"adicionado", "Membro adicionado."},
        {"situacao", "Situação do cartão alterada."},
        {"lancamento", "Lançamento registrado."},
        {"desbloqueado", "Login desbloqueado."},
        {"foto", "Foto guardada."},
        {"foto-removida", "Foto removida."},
        {"apagado", "Dados pessoais apagados e login encerrado."},
    };
    // The keys are plain ASCII and compare as Latin-1, while the texts have accents and must be
    // read as UTF-8.
    for (const auto& [key, text] : texts) {
        if (code == QLatin1String(key))
            return QString::fromUtf8(text);
    }
    return {};
}

// Escapes both label and value, so callers pass plain text; text escaped beforehand would show its
// references on the page.
QString row(const QString& label, const QString& value)
{
    return QStringLiteral("<tr><th>%1</th><td>%2</td></tr>").arg(Html::escape(label), Html::escape(value));
}

// Empty, malformed and impossible dates all give the fallback: "2024-02-30" parses to an invalid
// QDate, just as "" does.
QDate dateField(const QString& text, const QDate& fallback)
{
    const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    return date.isValid() ? date : fallback;
}

QString recordSection(const MemberDossier& d)
{
    const MemberRecord& m = d.member;
    QString html = QStringLiteral("<table id=\"registro\">")
        + row(QStringLiteral("Documento"), PageParts::memberDocument(m.cpfcnpj, m.tipo))
        + row(QStringLiteral("Número"), m.ident) + row(QStringLiteral("Nome"), m.nome)
        + row(QStringLiteral("Sexo"), m.sexo) + row(QStringLiteral("E-mail"), m.email)
        + row(QStringLiteral("Nascimento"), PageParts::storedDay(m.nascimento))
        + row(QStringLiteral("CEP"), PageParts::cep(m.cep)) + row(QStringLiteral("UF"), m.uf)
        + row(QStringLiteral("Cidade"), m.localidade) + row(QStringLiteral("Bairro"), m.bairro)
        + row(QStringLiteral("Número do endereço"), m.numero)
        + row(QStringLiteral("Telefone"), QStringLiteral("(%1) %2").arg(m.ddd, m.fone)) + QStringLiteral("</table>");
    // A member whose login is closed still has a record, so the table stays and this line below it
    // explains the state.
    if (d.loginClosed)
        html += QStringLiteral("<p class=\"notice\">Dados pessoais apagados a pedido; o login está encerrado.</p>");
    return html;
}

QString statusSection(const MemberDossier& d, const StaffSession& session, bool operate)
{
    // Only the exact text "0" reads as in good standing; any other status, an empty one included,
    // is shown as not.
    const QString& status = d.member.status;
    QString html =
        QStringLiteral("<h2>Situação do cartão</h2><p>Situação atual: <strong id=\"situacao\">%1</strong> (%2)</p>")
            .arg(Html::escape(status),
                 status == QLatin1String("0") ? QStringLiteral("em dia") : QStringLiteral("não está em dia"));
    // Without the operator's rights the section ends at the current status. The input starts empty
    // rather than with the present value, so a new status has to be typed.
    if (operate)
        html += PageLayout::form(
            session, QStringLiteral("/membros/%1/situacao").arg(d.member.cpfcnpj),
            PageParts::input(QStringLiteral("status"), caption("status") + QStringLiteral(" (0: em dia)"), QString(),
                             QStringLiteral("maxlength=\"10\" required"))
                + QStringLiteral("<button type=\"submit\" id=\"alterar-situacao\">Alterar situação</button>"));
    return html;
}

QString ledgerSection(const MemberDossier& d, const StaffSession& session, bool operate)
{
    const QString document = d.member.cpfcnpj;
    // The period is chosen with a GET to the record's own address, which dossierPage() reads back
    // from "de" and "ate". ISO dates are what a date input takes as its value and what dateField()
    // parses.
    QString html =
        QStringLiteral("<h2>Lançamentos</h2><form method=\"get\" action=\"/membros/%1\">"
                       "<label for=\"de\">De</label><input type=\"date\" id=\"de\" name=\"de\" value=\"%2\"> "
                       "<label for=\"ate\">Até</label><input type=\"date\" id=\"ate\" name=\"ate\" value=\"%3\"> "
                       "<button type=\"submit\">Mostrar</button></form>")
            .arg(document, d.first.toString(Qt::ISODate), d.last.toString(Qt::ISODate));
    // Carries the balance down the table, starting from what stood before the period. With 1000
    // cents before and signed entries of 500 and -200, the last column shows 1000, 1500 and 1300
    // cents. The entries must therefore come in the order in which they are to be read.
    qint64 balance = d.balanceBeforeCents;
    html += QStringLiteral("<table id=\"lancamentos\"><tr><th>Dia</th><th>Tipo</th><th>Valor</th><th>Descrição</th>"
                           "<th>Saldo</th></tr><tr><td colspan=\"4\">Saldo anterior</td><td>%1</td></tr>")
                .arg(PageParts::reais(balance));
    // Indexed by the number of the entry's kind, so the order here has to follow that enumeration;
    // value() gives an empty text for a number outside the list.
    static const QStringList kinds{QStringLiteral("crédito"), QStringLiteral("bônus"), QStringLiteral("uso")};
    for (const LedgerEntry& e : d.ledger) {
        balance += e.signedCents();
        html += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td>%4</td><td>%5</td></tr>")
                    .arg(PageParts::day(e.day), kinds.value(int(e.kind)), PageParts::reais(e.signedCents()),
                         Html::escape(e.description), PageParts::reais(balance));
    }
    html += QStringLiteral("</table>");
    // The input names tipo, valor, dia and descricao are the ones the "/lancamentos" route reads,
    // and the option values reach the operation unchanged, so renaming either means changing both
    // ends.
    if (operate)
        html += PageLayout::form(
            session, QStringLiteral("/membros/%1/lancamentos").arg(document),
            QStringLiteral("<label for=\"tipo\">%1</label><select id=\"tipo\" name=\"tipo\">"
                           "<option value=\"credit\">crédito</option><option value=\"bonus\">bônus</option>"
                           "<option value=\"use\">uso</option></select> ")
                    .arg(caption("kind"))
                + PageParts::input(QStringLiteral("valor"), caption("amount") + QStringLiteral(" (R$)"), QString(),
                                   QStringLiteral("maxlength=\"15\" required"))
                + PageParts::input(QStringLiteral("dia"), caption("day") + QStringLiteral(" (AAAAMMDD, vazio: hoje)"),
                                   QString(), QStringLiteral("maxlength=\"8\""))
                + PageParts::input(QStringLiteral("descricao"), caption("description"), QString(),
                                   QStringLiteral("maxlength=\"60\""))
                + QStringLiteral("<button type=\"submit\" id=\"lancar\">Adicionar lançamento</button>"));
    return html;
}

// Read-only for every role, hence no session parameter. With no invoices the table keeps its
// header row alone.
QString invoicesSection(const MemberDossier& d)
{
    QString html = QStringLiteral("<h2>Notas creditadas</h2><table id=\"notas\"><tr><th>Recebida</th><th>Emitente</th>"
                                  "<th>Série</th><th>Número</th><th>Valor</th><th>Crédito</th></tr>");
    for (const InvoiceRecord& i : d.invoices)
        html += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td>%4</td><td>%5</td><td>%6</td></tr>")
                    .arg(PageParts::day(i.receivedDay), Html::escape(PageParts::companyDocument(i.emitter)),
                         Html::escape(i.series), Html::escape(i.number), PageParts::reais(i.valueCents),
                         PageParts::reais(i.creditCents));
    return html + QStringLiteral("</table>");
}

QString accessSection(const MemberDossier& d)
{
    QString html =
        QStringLiteral("<h2>Acessos à transmissão</h2><table id=\"acessos\"><tr><th>Dia</th><th>Acessos</th></tr>");
    for (const AccessDay& a : d.accessDays)
        html += QStringLiteral("<tr><td>%1</td><td>%2</td></tr>").arg(PageParts::day(a.day)).arg(a.count);
    // Of the recent counts only how many entries there are is shown, not their contents.
    html += QStringLiteral("</table><p>Contagens recentes: %1.</p>").arg(d.accessCounts.size());
    return html;
}

QString lockSection(const MemberDossier& d, const StaffSession& session, bool operate)
{
    QString html = QStringLiteral("<h2>Login</h2>");
    // An unlocked login ends the section here, with the number of recent wrong passwords and no
    // button, so the unlock form appears only while there is a lock to lift.
    if (!d.lock.locked)
        return html
            + QStringLiteral("<p id=\"bloqueio\">Não está bloqueado (%1 senha(s) errada(s) recentes).</p>")
                  .arg(d.lock.recentFailures);
    // lockedUntil is in seconds since the epoch and is shown in the local time of the machine
    // running the console.
    html += QStringLiteral("<p id=\"bloqueio\">Bloqueado até %1 por senhas erradas.</p>")
                .arg(QDateTime::fromSecsSinceEpoch(d.lock.lockedUntil).toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    if (operate)
        html += PageLayout::form(session, QStringLiteral("/membros/%1/desbloquear").arg(d.member.cpfcnpj),
                                 QStringLiteral("<button type=\"submit\" id=\"desbloquear\">Desbloquear</button>"));
    return html;
}

QString photoSection(const MemberDossier& d, const StaffSession& session, bool operate)
{
    const QString document = d.member.cpfcnpj;
    QString html = QStringLiteral("<h2>%1</h2>").arg(caption("photo"));
    // The browser fetches the picture with a second request, to the "/foto.png" route, so the page
    // itself needs only the flag that one exists.
    html += d.member.hasPhoto
        ? QStringLiteral("<p><img id=\"foto\" src=\"/membros/%1/foto.png\" alt=\"Foto do membro\" width=\"160\"></p>")
              .arg(document)
        : QStringLiteral("<p id=\"sem-foto\">Sem foto.</p>");
    html += QStringLiteral("<p>O programa pede a foto só enquanto não tem nenhuma: uma foto nova chega ao membro cujo "
                           "programa ainda não tem foto, no próximo login.</p>");
    if (!operate)
        return html;
    // A file travels only in a multipart form; with the default encoding the browser would send
    // just its name and the route would find no file under "arquivo".
    html += PageLayout::form(
        session, QStringLiteral("/membros/%1/foto").arg(document),
        QStringLiteral("<label for=\"arquivo\">PNG ou JPEG</label>"
                       "<input type=\"file\" id=\"arquivo\" name=\"arquivo\" accept=\"image/png,image/jpeg\" required> "
                       "<button type=\"submit\" id=\"enviar-foto\">Enviar foto</button>"),
        QStringLiteral("enctype=\"multipart/form-data\""));
    // Removal posts to another address, so it is a form of its own, offered only when there is a
    // photo.
    if (d.member.hasPhoto)
        html += PageLayout::form(session, QStringLiteral("/membros/%1/foto/remover").arg(document),
                                 QStringLiteral("<button type=\"submit\" id=\"remover-foto\">Remover foto</button>"));
    return html;
}

QString dataSection(const MemberDossier& d, const StaffSession& session, bool operate)
{
    const QString document = d.member.cpfcnpj;
    QString html =
        QStringLiteral("<h2>Dados pessoais (LGPD)</h2><p><a id=\"exportar\" href=\"/membros/%1/dados\">Ver os dados "
                       "do membro</a> · <a href=\"/membros/%1/dados.json\">JSON</a></p>")
            .arg(document);
    // Erasure is offered until the login is closed. "required" stops only the browser from sending
    // an unticked box, so the "/apagar" route checks "confirmo" again.
    if (operate && !d.loginClosed)
        html +=
            PageLayout::form(session, QStringLiteral("/membros/%1/apagar").arg(document),
                             QStringLiteral("<label><input type=\"checkbox\" name=\"confirmo\" value=\"sim\" required> "
                                            "O membro pediu que seus dados pessoais sejam apagados</label> "
                                            "<button type=\"submit\" id=\"apagar\">Apagar dados pessoais</button>"));
    // Removal stays on offer after an erasure. Its route is registered by the members page,
    // because the record is gone once it succeeds.
    if (operate)
        html +=
            PageLayout::form(session, QStringLiteral("/membros/%1/remover").arg(document),
                             QStringLiteral("<button type=\"submit\" id=\"remover\">Remover membro</button> (só sem "
                                            "lançamentos nem notas)"));
    return html;
}

// Renders the record both for a plain visit and as the answer to a change that failed; the latter
// passes the reason and its status. The session is dereferenced below, so the request must carry
// one.
ConsoleReply dossierPage(ConsoleSite& site, const ConsoleRequest& request, const QString& digits,
                         const QString& error = QString(), int status = 200)
{
    const QDate today = QDate::currentDate();
    // The period defaults to the current month so far: on 14 March, from 1 to 14 March. The forms'
    // addresses carry no dates, so after a change the page is back at this default.
    const QDate first = dateField(request.queryValue(QStringLiteral("de")), QDate(today.year(), today.month(), 1));
    const QDate last = dateField(request.queryValue(QStringLiteral("ate")), today);
    // qMax keeps the period from running backwards: from the 10th to the 3rd becomes the 10th
    // alone.
    const std::optional<MemberDossier> dossier =
        MemberDossierQuery(site.store).read(digits, first, qMax(first, last), QDateTime::currentSecsSinceEpoch());
    // Comes before the error is used, so a failed change to a member who does not exist is
    // answered with this 404 and not with the operation's own reason.
    if (!dossier)
        return ConsoleRouter::refusal(404, QStringLiteral("Não há membro com este documento."), request.session);
    const StaffSession& session = *request.session;
    // The comparison relies on the roles being declared in ascending order of rights.
    const bool operate = session.role >= StaffRole::Operator;
    const QString body = (error.isEmpty() ? QString() : PageParts::error(error)) + recordSection(*dossier)
        + statusSection(*dossier, session, operate) + ledgerSection(*dossier, session, operate)
        + invoicesSection(*dossier) + accessSection(*dossier) + lockSection(*dossier, session, operate)
        + photoSection(*dossier, session, operate) + dataSection(*dossier, session, operate);
    return ConsoleReply::html(PageLayout::page(QStringLiteral("Membro %1").arg(dossier->member.nome), request.session,
                                               body, notice(request.queryValue(QStringLiteral("feito")))),
                              status);
}

// After a change: back to the record with its notice, or the record with the reason.
ConsoleReply outcome(ConsoleSite& site, const ConsoleRequest& request, const QString& digits,
                     const OperationResult& result, const char* done)
{
    // A failure is answered directly, without a redirect, so the reason and the HTTP status reach
    // the browser in the same reply.
    if (!result.ok())
        return dossierPage(site, request, digits, PageParts::problemText(result.problem, captions()),
                           PageParts::statusOf(result));
    // The redirect makes the browser fetch the record anew, so reloading it does not repeat the
    // change. The code in done needs an entry in notice(), or the page shows no message.
    return ConsoleReply::redirect(
        QStringLiteral("/membros/%1?feito=%2").arg(DocumentCheck::padded(digits), QLatin1String(done)));
}

} // namespace

// Other routes, also in other pages, append their suffix to this and read the digits as their
// first capture; another group added here would shift the captures of them all.
QString pathPattern()
{
    return QStringLiteral("/membros/(\\d{11}|\\d{14})");
}

// The first argument of add() separates routes that change something (true) from those that only
// show (false). The handlers keep a reference to site, which must outlive the router's use of
// them.
void addTo(ConsoleRouter& router, ConsoleSite& site)
{
    const QString record = pathPattern();
    router.add(false, record, StaffRole::Viewer, [&site](const ConsoleRequest& request, const QStringList& c) {
        return dossierPage(site, request, c[0]);
    });
    router.add(false, record + QStringLiteral("/foto\\.png"), StaffRole::Viewer,
               [&site](const ConsoleRequest& request, const QStringList& c) {
                   const QByteArray png = MemberDossierQuery(site.store).photo(c[0]);
                   // Empty bytes stand for no photo, so an image element never receives an empty
                   // PNG.
                   if (png.isEmpty())
                       return ConsoleRouter::refusal(404, QStringLiteral("Sem foto."), request.session);
                   return ConsoleReply::bytes("image/png", png);
               });
    router.add(true, record + QStringLiteral("/situacao"), StaffRole::Operator,
               [&site](const ConsoleRequest& request, const QStringList& c) {
                   const QString status = request.field(QStringLiteral("status")).trimmed();
                   // The text is checked first, and run() is reached only when there is no problem
                   // with it; an invalid status leaves the store untouched.
                   const OperationProblem problem = CardStatusChange::problem(status);
                   const OperationResult result = problem.isNone()
                       ? CardStatusChange(site.store, ConsoleSite::actor(request)).run(c[0], status)
                       : OperationResult::invalid(problem);
                   return outcome(site, request, c[0], result, "situacao");
               });
    router.add(true, record + QStringLiteral("/lancamentos"), StaffRole::Operator,
               [&site](const ConsoleRequest& request, const QStringList& c) {
                   LedgerEntryInput input;
                   input.kind = request.field(QStringLiteral("tipo"));
                   // Amounts may be typed with a decimal comma: " 12,50 " is trimmed and passed on
                   // as "12.50".
                   input.amount =
                       request.field(QStringLiteral("valor")).trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
                   input.day = request.field(QStringLiteral("dia")).trimmed();
                   const QString description = request.field(QStringLiteral("descricao")).trimmed();
                   // A blank description leaves the member of input as it was initialised, instead
                   // of setting it to an empty text.
                   if (!description.isEmpty())
                       input.description = description;
                   const OperationProblem problem = LedgerEntryAddition::problem(input);
                   // The conversion to OperationResult gives both branches the one type that
                   // outcome() takes.
                   const OperationResult result = problem.isNone()
                       ? OperationResult(LedgerEntryAddition(site.store, ConsoleSite::actor(request)).run(c[0], input))
                       : OperationResult::invalid(problem);
                   return outcome(site, request, c[0], result, "lancamento");
               });
    router.add(
        true, record + QStringLiteral("/desbloquear"), StaffRole::Operator,
        [&site](const ConsoleRequest& request, const QStringList& c) {
            // There is no input to check here. The current time is passed in, in seconds since the
            // epoch like lockedUntil.
            return outcome(
                site, request, c[0],
                LoginUnlock(site.store, ConsoleSite::actor(request)).run(c[0], QDateTime::currentSecsSinceEpoch()),
                "desbloqueado");
        });
    router.add(true, record + QStringLiteral("/foto"), StaffRole::Operator,
               [&site](const ConsoleRequest& request, const QStringList& c) {
                   // value() yields a default entry when no such file was sent, so a missing file
                   // and an empty one both end as NoPicture; "photo" is the key of its caption.
                   const QByteArray picture = request.files.value(QStringLiteral("arquivo")).bytes;
                   const OperationResult result = picture.isEmpty()
                       ? OperationResult::invalid({OperationProblem::Rule::NoPicture, QStringLiteral("photo")})
                       : OperationResult(PhotoSetting(site.store, ConsoleSite::actor(request)).run(c[0], picture));
                   return outcome(site, request, c[0], result, "foto");
               });
    router.add(true, record + QStringLiteral("/foto/remover"), StaffRole::Operator,
               [&site](const ConsoleRequest& request, const QStringList& c) {
                   return outcome(site, request, c[0], PhotoRemoval(site.store, ConsoleSite::actor(request)).run(c[0]),
                                  "foto-removida");
               });
    router.add(true, record + QStringLiteral("/apagar"), StaffRole::Operator,
               [&site](const ConsoleRequest& request, const QStringList& c) {
                   // Browsers leave an unticked checkbox out of the post, so its absence counts as
                   // not confirmed and the erasure does not run.
                   const OperationResult result = request.field(QStringLiteral("confirmo")) == QLatin1String("sim")
                       ? MemberErasure(site.store, ConsoleSite::actor(request)).run(c[0])
                       : OperationResult::invalid(OperationProblem::of(OperationProblem::Rule::ErasureNotConfirmed));
                   return outcome(site, request, c[0], result, "apagado");
               });
}

} // namespace MemberPage

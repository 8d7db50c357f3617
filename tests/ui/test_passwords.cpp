// Password recovery and the new password page against the real back office and mail server.
#include "exchange/member_update_transaction.h"
#include "tests/support/test_site.h"
#include "tests/ui/test_window.h"
#include "tests/ui/ui_driver.h"
#include "ui/member/tfrm3.h"
#include "ui/member/tfrm3_new_password_page.h"
#include "ui/member/tfrm3_recovery_page.h"
#include "ui/shell/page_area.h"
#include "ui/shell/tfrm1_login_page.h"
#include "ui/shell/tfrm5.h"

#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include <memory>

namespace {

// One member for each test that changes something in the back office, because new passwords and
// locks outlast a test. The typing test may share this one, as it never gets a request through to
// the server.
const QString cpfRecupera = QStringLiteral("52998224725");
const QString cpfLimite = QStringLiteral("39053344705");
const QString cpfTroca = QStringLiteral("11144477735");
const QString cpfRecusa = QStringLiteral("12345678909");
const QString senhaInicial = QStringLiteral("zum2024");
// The area code and number from dadosDoMembro() joined, 91 and 988887777. The phone is therefore
// right in every recovery, and a refusal comes from the e-mail alone.
const QString fone = QStringLiteral("91988887777");

QStringList dadosDoMembro()
{
    return {QStringLiteral("--ddd"),     QStringLiteral("91"),           QStringLiteral("--fone"),
            QStringLiteral("988887777"), QStringLiteral("--nascimento"), QStringLiteral("19800115"),
            QStringLiteral("--cep"),     QStringLiteral("66010000")};
}

// Empties an entry from the keyboard, as the member does.
void apaga(QLineEdit* edit)
{
    // Goes through key events because QLineEdit::clear() does not emit textEdited. The typing test
    // relies on the difference: keys disable the button again, while clear() leaves it enabled.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
}

// Derives the address from the document, so each member has its own and a test can name the
// registered address without storing it.
QString emailDe(const QString& cpf)
{
    return QStringLiteral("membro%1@exemplo.com.br").arg(cpf);
}

} // namespace

class TestPasswords : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void recoveryTypingRules();
    void recoveredPasswordArrivesAndLogsIn();
    void fourthRecoveryWithinTheHourIsRefused();
    void newPasswordTypingRules();
    void acceptedNewPasswordIsTheOneThatLogsIn();
    void refusedNewPasswordKeepsTheOldOne();

private:
    void abreJanela();
    RecoveryPage& recuperacao() { return m_tela.janela().screens().frm3().LayRecuperarSenha(); }
    NewPasswordPage& novaSenha() { return m_tela.janela().screens().frm3().LayCadSenha(); }
    // Fills the recovery page and presses "Enviar"; returns the message shown.
    QString recupera(const QString& cpf, const QString& email);
    QString trocaSenha(const QString& nova);

    TestSite m_site{[](TestSiteOptions& o) {
        o.mail = true;
        o.cep = true;
    }};
    TestWindow m_tela;
};

void TestPasswords::initTestCase()
{
    QVERIFY2(m_site.start(), qPrintable(m_site.errorString()));
    for (const QString& cpf : {cpfRecupera, cpfLimite, cpfTroca, cpfRecusa})
        QVERIFY2(m_site.addMember(cpf, senhaInicial, QStringLiteral("Maria Souza"), emailDe(cpf), dadosDoMembro()),
                 qPrintable(m_site.errorString()));
}

void TestPasswords::init()
{
    QVERIFY(m_tela.init());
}

void TestPasswords::cleanup()
{
    m_tela.cleanup();
}

void TestPasswords::abreJanela()
{
    QVERIFY(m_tela.open(m_site.settings()));
}

QString TestPasswords::recupera(const QString& cpf, const QString& email)
{
    RecoveryPage& rec = recuperacao();
    for (QLineEdit* edit : {rec.edtCpfCnpj, rec.edtEmail, rec.edtFone})
        edit->clear();
    UiDriver::digita(rec.edtCpfCnpj, cpf);
    UiDriver::digita(rec.edtEmail, email);
    UiDriver::digita(rec.edtFone, fone);
    return m_tela.mensagemDepoisDe(rec.btRecuperarSenha);
}

void TestPasswords::recoveryTypingRules()
{
    abreJanela();
    PageArea& area = m_tela.janela().paginas();
    UiDriver::clica(m_tela.janela().LayLogin().lbEsqueceuSenha);
    QVERIFY(UiDriver::aguardaSlides(area));
    RecoveryPage& rec = recuperacao();
    QCOMPARE(UiDriver::paginaNoTopo(area), &rec);
    QCOMPARE(rec.y(), PageArea::wholeArea);

    QVERIFY(!rec.btRecuperarSenha->isEnabled());
    UiDriver::digita(rec.edtCpfCnpj, cpfRecupera);
    QCOMPARE(rec.edtCpfCnpj->text(), QStringLiteral("529.982.247-25"));
    QVERIFY(!rec.btRecuperarSenha->isEnabled());
    QTest::keyClick(rec.edtCpfCnpj, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), rec.edtEmail);
    UiDriver::digita(rec.edtEmail, QStringLiteral("a"));
    QVERIFY(rec.btRecuperarSenha->isEnabled());
    apaga(rec.edtEmail);
    QVERIFY(!rec.btRecuperarSenha->isEnabled());
    UiDriver::digita(rec.edtEmail, QStringLiteral("a@b"));
    QTest::keyClick(rec.edtEmail, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), rec.edtFone);
    UiDriver::digita(rec.edtFone, QStringLiteral("9198888"));
    QCOMPARE(rec.edtFone->text(), QStringLiteral("(91) 98888"));

    // Leaving the phone with fewer than 11 digits is refused; the focus comes back.
    rec.edtCpfCnpj->setFocus(Qt::TabFocusReason);
    QVERIFY(UiDriver::pagina(area, QStringLiteral("LayMsg")));
    QCOMPARE(m_tela.frmMsg().texto(), QStringLiteral("Telefone inválido !"));
    QCOMPARE(QApplication::focusWidget(), rec.edtFone);
    area.HideLayoutEfeito(m_tela.frmMsg().LayMsg(), false);

    // Switching to CNPJ empties the document; a button left enabled still meets the check.
    rec.rbCnpj->setChecked(true);
    QVERIFY(rec.edtCpfCnpj->text().isEmpty());
    QCOMPARE(rec.edtCpfCnpj->placeholderText(), QStringLiteral("CNPJ"));
    QCOMPARE(m_tela.janela().sessao().Amigo.Tipo(), QStringLiteral("2"));
    QVERIFY(rec.btRecuperarSenha->isEnabled());
    QCOMPARE(m_tela.mensagemDepoisDe(rec.btRecuperarSenha), QStringLiteral("Ops! / CNPJ inválido..."));
    rec.rbCpf->setChecked(true);
    UiDriver::digita(rec.edtCpfCnpj, cpfRecupera);
    rec.edtEmail->clear();
    QCOMPARE(m_tela.mensagemDepoisDe(rec.btRecuperarSenha), QStringLiteral("Ops! / Favor informar Email"));
    QVERIFY(m_site.mail().messages().isEmpty());
}

void TestPasswords::recoveredPasswordArrivesAndLogsIn()
{
    abreJanela();
    m_tela.janela().screens().frm3().MostraRecuperarSenha();
    QVERIFY(UiDriver::aguardaSlides(m_tela.janela().paginas()));
    // edtPais shows another country; Brazil's code is sent all the same.
    recuperacao().edtPais->setText(QStringLiteral("+1"));

    QCOMPARE(recupera(cpfRecupera, QStringLiteral("outro@exemplo.com.br")),
             QStringLiteral("Ops! / Email ou telefone não conferem com o cadastro."));
    QVERIFY(m_site.mail().messages().isEmpty());

    const int antes = int(m_site.mail().messages().size());
    QCOMPARE(recupera(cpfRecupera, emailDe(cpfRecupera)),
             QStringLiteral("Zumlet TV / Senha temporaria enviada para seu e-mail."));
    QVERIFY(recuperacao().btRecuperarSenha->isEnabled());
    const QList<QJsonObject> mails = m_site.mail().messages();
    QCOMPARE(int(mails.size()), antes + 1);
    const QJsonObject mail = mails.last();
    QCOMPARE(mail.value("subject").toString(), QStringLiteral("Zumlet TV"));
    QCOMPARE(mail.value("rcpt_tos").toArray().first().toString(), emailDe(cpfRecupera));
    const QJsonArray linhas = mail.value("parts").toArray().first().toObject().value("lines").toArray();
    QCOMPARE(linhas.size(), 1);
    const QRegularExpressionMatch senha =
        QRegularExpression(QStringLiteral("^Nova Senha: ([0-9A-Za-z]{8})$")).match(linhas.first().toString());
    QVERIFY2(senha.hasMatch(), qPrintable(linhas.first().toString()));
    QCOMPARE(m_tela.janela().sessao().Amigo.Senha(), senha.captured(1));
    QCOMPARE(m_tela.janela().sessao().Amigo.Pais(), QStringLiteral("55"));

    // Back on the login page, the mailed password opens the menu.
    m_tela.janela().paginas().HideLayoutEfeito(&recuperacao(), false);
    QVERIFY(m_tela.login(cpfRecupera, senha.captured(1)));
}

void TestPasswords::fourthRecoveryWithinTheHourIsRefused()
{
    abreJanela();
    m_tela.janela().screens().frm3().MostraRecuperarSenha();
    for (int i = 0; i < 3; ++i)
        QCOMPARE(recupera(cpfLimite, QStringLiteral("errado@exemplo.com.br")),
                 QStringLiteral("Ops! / Email ou telefone não conferem com o cadastro."));
    // Three wrong pairs lock the document for every proof by e-mail and phone within the hour.
    QCOMPARE(recupera(cpfLimite, emailDe(cpfLimite)),
             QStringLiteral("Ops! / Acesso bloqueado por excesso de tentativas com email ou telefone. Tente novamente "
                            "em 1 hora."));
    // The page keeps what was typed.
    QCOMPARE(recuperacao().edtEmail->text(), emailDe(cpfLimite));
}

QString TestPasswords::trocaSenha(const QString& nova)
{
    NewPasswordPage& cad = novaSenha();
    cad.edtSenha->clear();
    cad.edtSenha2->clear();
    UiDriver::digita(cad.edtSenha, nova);
    UiDriver::digita(cad.edtSenha2, nova);
    return m_tela.mensagemDepoisDe(cad.btenviar);
}

void TestPasswords::newPasswordTypingRules()
{
    abreJanela();
    m_tela.janela().screens().frm3().MostraCadSenha();
    NewPasswordPage& cad = novaSenha();
    QVERIFY(!cad.btenviar->isEnabled());
    UiDriver::digita(cad.edtSenha, QStringLiteral("abc123"));
    QTest::keyClick(cad.edtSenha, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), cad.edtSenha2);
    UiDriver::digita(cad.edtSenha2, QStringLiteral("abc12"));
    QVERIFY(!cad.btenviar->isEnabled());
    QCOMPARE(cad.lbMsg->text(), QStringLiteral("As senha não coincidem"));
    // Enter while the button is disabled sends nothing.
    QTest::keyClick(cad.edtSenha2, Qt::Key_Return);
    QVERIFY(!m_tela.janela().paginas().contem(m_tela.janela().screens().frm5().LayAguarde()));
    UiDriver::digita(cad.edtSenha2, QStringLiteral("3"));
    QVERIFY(cad.btenviar->isEnabled());
    QVERIFY(cad.lbMsg->text().isEmpty());
    // At most 8 characters.
    UiDriver::digita(cad.edtSenha2, QStringLiteral("456789"));
    QCOMPARE(cad.edtSenha2->text(), QStringLiteral("abc12345"));

    // The eye shows and hides both entries.
    QCOMPARE(cad.edtSenha->echoMode(), QLineEdit::Password);
    UiDriver::clica(cad.Image16);
    QCOMPARE(cad.edtSenha->echoMode(), QLineEdit::Normal);
    QCOMPARE(cad.edtSenha2->echoMode(), QLineEdit::Normal);
    UiDriver::clica(cad.Image16);
    QCOMPARE(cad.edtSenha2->echoMode(), QLineEdit::Password);
}

void TestPasswords::acceptedNewPasswordIsTheOneThatLogsIn()
{
    abreJanela();
    QVERIFY(m_tela.login(cpfTroca, senhaInicial));
    m_tela.janela().screens().frm3().MostraCadSenha();
    QVERIFY(UiDriver::aguardaSlides(m_tela.janela().paginas()));
    QCOMPARE(trocaSenha(QStringLiteral("Nova#123")), QStringLiteral("Parabéns ! / Senha alterada com sucesso."));
    QVERIFY(!m_tela.janela().paginas().contem(&novaSenha()));
    QCOMPARE(m_tela.janela().sessao().SenhaDigitada, QStringLiteral("Nova#123"));

    // A fresh program: the old password is refused, the new one logs in.
    cleanup();
    init();
    abreJanela();
    QVERIFY(!m_tela.login(cpfTroca, senhaInicial));
    QCOMPARE(m_tela.frmMsg().texto(), QStringLiteral("CPF/CNPJ ou senha inválidos."));
    m_tela.janela().paginas().HideLayoutEfeito(m_tela.frmMsg().LayMsg(), false);
    QVERIFY(m_tela.login(cpfTroca, QStringLiteral("Nova#123")));
}

void TestPasswords::refusedNewPasswordKeepsTheOldOne()
{
    abreJanela();
    QVERIFY(m_tela.login(cpfRecusa, senhaInicial));
    // Three refused recoveries use up the hour's password settings of this member and lock its
    // proofs by e-mail and phone.
    BackOfficeLink& link = m_tela.janela().IdFtpX();
    TAmigo outro = m_tela.janela().sessao().Amigo;
    outro.setEmail(QStringLiteral("errado@exemplo.com.br"));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(GravaAmigo(link, PedidoGravaAmigo::para(MemberUpdateLine::Operation::SetPassword, outro)).estado,
                 ResultadoTroca::Estado::Recusada);

    m_tela.janela().screens().frm3().MostraCadSenha();
    QVERIFY(UiDriver::aguardaSlides(m_tela.janela().paginas()));
    QCOMPARE(trocaSenha(QStringLiteral("Outra#12")),
             QStringLiteral("Ops! / Acesso bloqueado por excesso de tentativas com email ou telefone. Tente novamente "
                            "em 1 hora."));
    QVERIFY(m_tela.janela().paginas().contem(&novaSenha()));
    QCOMPARE(m_tela.janela().sessao().Amigo.Senha(), senhaInicial);
    QCOMPARE(m_tela.janela().sessao().SenhaDigitada, senhaInicial);
    // The profile change, which the back office checks against the password, still goes through.
    QCOMPARE(
        GravaAmigo(link, PedidoGravaAmigo::para(MemberUpdateLine::Operation::Change, m_tela.janela().sessao().Amigo))
            .estado,
        ResultadoTroca::Estado::Aceita);
}

QTEST_MAIN(TestPasswords)
#include "test_passwords.moc"

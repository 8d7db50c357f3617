// The member update (0801) from the program's own code against the real FTP server and back
// office, each outcome seen through the next login.

#include "exchange/backoffice_link.h"
#include "exchange/exchange_channel.h"
#include "exchange/login_transaction.h"
#include "exchange/member_update_transaction.h"
#include "session/tamigo.h"
#include "tests/support/hand_made_answer.h"
#include "tests/support/result_text.h"
#include "tests/support/sample_member.h"
#include "tests/support/test_folder.h"
#include "tests/support/test_site.h"

#include <QDir>
#include <QtTest>

#include <memory>

namespace {

using Op = MemberUpdateLine::Operation;

const QString kClientId = QStringLiteral("12345678901");
// Registered by the first test; each later test builds on what the earlier ones left.
const QString kNovo = QStringLiteral("52998224725");
// Stays the password of kNovo until passwordSettingNeedsTheContactAndIsLimited replaces it. The
// member added by the association also starts with it, and cleanupTestCase searches the log for
// it.
const QString kSenha = QStringLiteral("inicio1");

TAmigo registrado()
{
    return RegistroDeExemplo(kNovo, kSenha);
}

} // namespace

// Qt Test runs the slots in the order they are declared, and that order carries state: the first
// registers kNovo, the third renames the member, the fourth changes the password. Moving a slot,
// or running one alone by name, breaks its starting conditions.
class TestMemberUpdateExchange : public QObject
{
    Q_OBJECT

private:
    // Members are destroyed in reverse order, so the link goes before the folder and the site
    // whose FTP settings it was built from.
    TestSite m_site;
    std::unique_ptr<TestFolder> m_work;
    std::unique_ptr<BackOfficeLink> m_link;

    // Gives "00" for an accepted update and the message text for a refused one, so a test compares
    // one string for either outcome.
    QString grava(Op operacao, const TAmigo& amigo)
    {
        return ResultText(GravaAmigo(*m_link, PedidoGravaAmigo::para(operacao, amigo)));
    }

    // A login with this password, as the login screen runs it; the record it fills on "00".
    QString login(const QString& senha, TAmigo* amigo, const QString& documento = kNovo)
    {
        AplicaValoresIniciais(*amigo, QStringLiteral("amigo@example.org"));
        amigo->setCpfCnpj(documento);
        amigo->setSenha(senha);
        const ResultadoLogin result = ConsultaAmigo(*m_link, PedidoLogin{documento, senha, false});
        AplicaLogin(*amigo, result);
        return ResultText(result.troca);
    }

    // As the recovery page fills the record: document, e-mail and phone typed, a new password.
    static TAmigo pedidoDeSenha(const QString& documento, const QString& email, const QString& fone,
                                const QString& senha)
    {
        // The password here is the wanted one, whereas an Op::Change record carries the current
        // one as proof. Starting values go in first so that the setters below override them.
        TAmigo pedido;
        AplicaValoresIniciais(pedido, QStringLiteral("amigo@example.org"));
        pedido.setCpfCnpj(documento);
        pedido.setEmail(email);
        pedido.setPais(QStringLiteral("55"));
        pedido.setDDD(QStringLiteral("91"));
        pedido.setFone(fone);
        pedido.setSenha(senha);
        return pedido;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(m_site.start(), qPrintable(m_site.errorString()));
        m_work = std::make_unique<TestFolder>();
        QVERIFY(m_work->isValid());
        // Built last, because it takes its settings from the FTP server of a site that has already
        // started.
        m_link = std::make_unique<BackOfficeLink>(m_site.ftp().settings(), kClientId);
    }

    void cleanupTestCase()
    {
        m_link.reset();
        m_work.reset();
        // The back office is stopped before its output is searched, so it cannot log anything
        // after the check.
        QVERIFY2(m_site.backOffice().stop(), qPrintable(m_site.backOffice().output()));
        QVERIFY2(!m_site.backOffice().output().contains(kSenha), "a password reached the log");
    }

    void registrationCreatesAMemberWhoCanLogIn()
    {
        QCOMPARE(grava(Op::Create, registrado()), QStringLiteral("00"));
        // The later tests reuse this link, so it must be free again once the call has returned.
        QVERIFY(!m_link->ocupado());
        // Nothing of the exchange is left behind, here or in the outbox.
        QVERIFY(QDir(m_work->path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        QVERIFY(QDir(m_site.root() + QStringLiteral("/prod2/zmftp/zmout")).entryList(QDir::Files).isEmpty());

        TAmigo amigo;
        QCOMPARE(login(kSenha, &amigo), QStringLiteral("00"));
        QCOMPARE(amigo.Nome(), QStringLiteral("Beatriz Nogueira Lima"));
        QCOMPARE(amigo.Sexo(), QStringLiteral("Feminino"));
        QCOMPARE(amigo.Email(), QStringLiteral("bia@example.org"));
        QCOMPARE(amigo.Nascimento(), QStringLiteral("19880704"));
        QCOMPARE(amigo.CEP().Cep(), QStringLiteral("66015120"));
        QCOMPARE(amigo.CEP().Localidade(), QStringLiteral("Belém"));
        QCOMPARE(amigo.CEP().Bairro(), QStringLiteral("Nazaré"));
        QCOMPARE(amigo.CEP().Numero(), QStringLiteral("45"));
        QCOMPARE(amigo.DDD(), QStringLiteral("91"));
        QCOMPARE(amigo.Fone(), QStringLiteral("981234567"));
        QCOMPARE(amigo.Ident(), QStringLiteral("1"));
        // The campaign code is not in the login's answer; the store has it.
        const auto shown = m_site.runAdmin({"member", "show"}, {"--cpfcnpj", kNovo});
        // The newline in the searched text pins the end of the value: RADIO2 would not match.
        QVERIFY2(shown.output.contains(QLatin1String("cod_captacao: RADIO\n")), qPrintable(shown.output));
    }

    void registrationOfAMemberIsRefused()
    {
        TAmigo outra = registrado();
        outra.setSenha(QStringLiteral("outra"));
        // The password is the one difference from the first registration, so the document alone
        // causes the refusal. The login below with kSenha shows that "outra" did not overwrite the
        // stored password.
        QCOMPARE(grava(Op::Create, outra), QStringLiteral("CPF/CNPJ já cadastrado."));
        TAmigo amigo;
        QCOMPARE(login(kSenha, &amigo), QStringLiteral("00"));
    }

    void changeNeedsTheCurrentPassword()
    {
        TAmigo amigo;
        QCOMPARE(login(kSenha, &amigo), QStringLiteral("00"));
        amigo.setNome(QStringLiteral("Beatriz Lima Costa"));
        amigo.CEP().setNumero(QStringLiteral("45B"));
        amigo.setSenha(QStringLiteral("errada"));
        QCOMPARE(grava(Op::Change, amigo), QStringLiteral("CPF/CNPJ ou senha inválidos."));

        // The same edited record is sent again with just the password corrected, which ties the
        // refusal above to the password.
        amigo.setSenha(kSenha);
        QCOMPARE(grava(Op::Change, amigo), QStringLiteral("00"));
        TAmigo depois;
        QCOMPARE(login(kSenha, &depois), QStringLiteral("00"));
        QCOMPARE(depois.Nome(), QStringLiteral("Beatriz Lima Costa"));
        QCOMPARE(depois.CEP().Numero(), QStringLiteral("45B"));
        // The postal code was not edited, so it must come through the change as it was registered.
        QCOMPARE(depois.CEP().Cep(), QStringLiteral("66015120"));
    }

    void passwordSettingNeedsTheContactAndIsLimited()
    {
        TAmigo pedido = pedidoDeSenha(kNovo, QStringLiteral("outra@example.org"), QStringLiteral("981234567"),
                                      QStringLiteral("Q7w8E9r0"));
        const QString mismatch = QStringLiteral("Email ou telefone não conferem com o cadastro.");

        QCOMPARE(grava(Op::SetPassword, pedido), mismatch);
        // The e-mail now matches except for its capitals, and the phone is wrong in its last
        // digit, so this refusal comes from the phone. The "00" further down, with the same
        // spelling, shows that case is ignored.
        pedido.setEmail(QStringLiteral("Bia@Example.org"));
        pedido.setFone(QStringLiteral("981234560"));
        QCOMPARE(grava(Op::SetPassword, pedido), mismatch);
        pedido.setFone(QStringLiteral("981234567"));
        QCOMPARE(grava(Op::SetPassword, pedido), QStringLiteral("00"));

        TAmigo amigo;
        QCOMPARE(login(QStringLiteral("Q7w8E9r0"), &amigo), QStringLiteral("00"));
        // Once the new password is set, the old one must stop working.
        QCOMPARE(login(kSenha, &amigo), QStringLiteral("CPF/CNPJ ou senha inválidos."));

        pedido.setSenha(QStringLiteral("4thTry00"));
        // This is the fourth request for kNovo, after two mismatches and one success. Its contact
        // data is the set just accepted, so the limit is what refuses it, and the login below
        // shows the password unchanged.
        QCOMPARE(grava(Op::SetPassword, pedido),
                 QStringLiteral("Limite de trocas de senha atingido. Tente novamente em 1 hora."));
        QCOMPARE(login(QStringLiteral("Q7w8E9r0"), &amigo), QStringLiteral("00"));
    }

    void memberAddedByTheAssociationChangesAndRecovers()
    {
        // Only what "member add" requires: the record that the login gives back must pass the
        // checks of the member's own change and of the password recovery.
        const QString cpf = QStringLiteral("11144477735");
        QVERIFY2(
            m_site.addMember(cpf, kSenha, QStringLiteral("Carlos Andrade"), QStringLiteral("carlos@example.org"),
                             {"--nascimento", "19700301", "--cep", "66010-000", "--ddd", "91", "--fone", "977776666"}),
            qPrintable(m_site.errorString()));

        TAmigo amigo;
        QCOMPARE(login(kSenha, &amigo, cpf), QStringLiteral("00"));
        // login() has already put kSenha in the record, so the change carries its current password
        // without another setSenha.
        amigo.setNome(QStringLiteral("Carlos Andrade Lima"));
        QCOMPARE(grava(Op::Change, amigo), QStringLiteral("00"));

        QCOMPARE(grava(Op::SetPassword,
                       pedidoDeSenha(cpf, QStringLiteral("carlos@example.org"), QStringLiteral("977776666"),
                                     QStringLiteral("Nova2024"))),
                 QStringLiteral("00"));

        TAmigo depois;
        QCOMPARE(login(QStringLiteral("Nova2024"), &depois, cpf), QStringLiteral("00"));
        // The recovery request sets neither name nor birth date, so these comparisons show that a
        // password setting leaves the rest of the member alone.
        QCOMPARE(depois.Nome(), QStringLiteral("Carlos Andrade Lima"));
        QCOMPARE(depois.Nascimento(), QStringLiteral("19700301"));
        // Added as 66010-000 and read back without the hyphen.
        QCOMPARE(depois.CEP().Cep(), QStringLiteral("66010000"));
    }

    void acceptanceForAnotherDocumentIsAFaultyAnswer()
    {
        // The real back office must be down, or it could take the request before the hand-made
        // answer is played.
        m_site.backOffice().stop();
        // Started before grava, which waits for its answer. The bytes do not contain kNovo, the
        // document being registered.
        QFuture<bool> played = answerNextRequestWith(m_site.root(), QByteArray("0000099999999999010400\r\n"));
        // kNovo is already registered, so the real back office would give "CPF/CNPJ já
        // cadastrado." and could not be mistaken for the expected text.
        const QString result = grava(Op::Create, registrado());
        // Waits until the answer has been played before the real back office returns. The result
        // is compared last because a failed QCOMPARE leaves the function at once, which would skip
        // the restart.
        QVERIFY(played.result());
        QVERIFY2(m_site.startBackOffice(), qPrintable(m_site.errorString()));
        QCOMPARE(result, QStringLiteral("Erro na resposta, tente novamente"));
    }
};

// Runs with a QCoreApplication, so no display is needed. The moc include that follows is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestMemberUpdateExchange)
#include "test_member_update_exchange.moc"

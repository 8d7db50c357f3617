/*
 * Drives Formatar() through a real QLineEdit, mostly by key presses, and compares the text and
 * cursor it leaves. Each test gets a fresh, shown edit from init(); liga() ties the formatting to
 * typing, while some tests connect it differently or call it directly. The expected texts use
 * Brazilian separators, so the default locale is set once before the first test. Besides the
 * formats, the tests cover a call from another thread, an edit deleted before its turn, and
 * objects that are no edit.
 */
#include "ui/widgets/field_format.h"

#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <QThread>

Q_DECLARE_METATYPE(TFormato)

class TestFieldFormat : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void digitandoValor();
    void campoSemDigitos_data();
    void campoSemDigitos();
    void digitarNoMeioLevaOCursorAoFim();
    void cnpjOuCpfTrocaNoDecimoSegundoDigito();
    void dataInvalidaEsvaziaOCampo();
    void ligadoAoTextChangedSeAcalma();
    void outroThreadEnfileira();
    void objetoQueNaoEEdit();

private:
    // Wires the edit the way a screen does: every keystroke formats the field.
    void liga(TFormato formato, const QString& extra = QString());
    // Made in init() and deleted in cleanup(), with no parent to own it.
    QLineEdit* m_edit = nullptr;
};

void TestFieldFormat::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

void TestFieldFormat::init()
{
    m_edit = new QLineEdit;
    m_edit->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_edit));
}

void TestFieldFormat::cleanup()
{
    delete m_edit;
    m_edit = nullptr;
}

void TestFieldFormat::liga(TFormato formato, const QString& extra)
{
    // textEdited comes from the user's typing and not from setText(), so the rewritten text does
    // not call Formatar() again. With the edit as context, the connection ends when the edit is
    // deleted.
    connect(m_edit, &QLineEdit::textEdited, m_edit, [this, formato, extra] { Formatar(m_edit, formato, extra); });
}

void TestFieldFormat::digitandoValor()
{
    // The digits are read as hundredths and fill from the right: 1, 12 and 123 give 0,01, 0,12 and
    // 1,23. Backspace leaves "1,2", so the digits 12 again; adding 34567 makes 1234567, shown as
    // 12.345,67.
    liga(TFormato::Valor);
    QTest::keyClick(m_edit, Qt::Key_1);
    QCOMPARE(m_edit->text(), u"0,01"_qs);
    QTest::keyClick(m_edit, Qt::Key_2);
    QCOMPARE(m_edit->text(), u"0,12"_qs);
    QTest::keyClick(m_edit, Qt::Key_3);
    QCOMPARE(m_edit->text(), u"1,23"_qs);
    QTest::keyClick(m_edit, Qt::Key_Backspace);
    QCOMPARE(m_edit->text(), u"0,12"_qs);
    QTest::keyClicks(m_edit, u"34567"_qs);
    QCOMPARE(m_edit->text(), u"12.345,67"_qs);
    QCOMPARE(m_edit->cursorPosition(), m_edit->text().size());
}

void TestFieldFormat::campoSemDigitos_data()
{
    QTest::addColumn<TFormato>("formato");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("valor") << TFormato::Valor << "0,00";
    QTest::newRow("peso") << TFormato::Peso << "0,000";
    QTest::newRow("money") << TFormato::Money << "R$ 0,00";
    QTest::newRow("CPF") << TFormato::CPF << "";
}

void TestFieldFormat::campoSemDigitos()
{
    QFETCH(TFormato, formato);
    QFETCH(QString, esperado);
    liga(formato);
    // The letter is dropped, which leaves no digits: number formats then show their zero, and a
    // CPF shows nothing.
    QTest::keyClick(m_edit, Qt::Key_A);
    QCOMPARE(m_edit->text(), esperado);
}

void TestFieldFormat::digitarNoMeioLevaOCursorAoFim()
{
    liga(TFormato::CPF);
    QTest::keyClicks(m_edit, u"1114447"_qs);
    QCOMPARE(m_edit->text(), u"111.444.7"_qs);
    m_edit->setCursorPosition(2);
    // The 9 lands after "11", so the digits become 11914447 and regroup as 119.144.47. That text
    // has 10 characters, hence the cursor at 10.
    QTest::keyClick(m_edit, Qt::Key_9);
    QCOMPARE(m_edit->text(), u"119.144.47"_qs);
    QCOMPARE(m_edit->cursorPosition(), 10);
}

void TestFieldFormat::cnpjOuCpfTrocaNoDecimoSegundoDigito()
{
    liga(TFormato::CNPJorCPF);
    QTest::keyClicks(m_edit, u"11222333000"_qs);
    QCOMPARE(m_edit->text(), u"112.223.330-00"_qs);
    QTest::keyClick(m_edit, Qt::Key_1);
    QCOMPARE(m_edit->text(), u"11.222.333/0001"_qs);
    QTest::keyClicks(m_edit, u"81"_qs);
    QCOMPARE(m_edit->text(), u"11.222.333/0001-81"_qs);
    // From 14 digits, three deletions leave 11, and the text returns to the CPF grouping. The
    // separators are rebuilt on each pass and cost no keystroke.
    QTest::keyClick(m_edit, Qt::Key_Backspace);
    QTest::keyClick(m_edit, Qt::Key_Backspace);
    QTest::keyClick(m_edit, Qt::Key_Backspace);
    QCOMPARE(m_edit->text(), u"112.223.330-00"_qs);
}

void TestFieldFormat::dataInvalidaEsvaziaOCampo()
{
    liga(TFormato::Dt);
    QTest::keyClicks(m_edit, u"3102202"_qs);
    QCOMPARE(m_edit->text(), u"31/02/202"_qs);
    // Seven digits are only grouped; the eighth completes 31/02/2020, which is no date, and the
    // whole field is emptied.
    QTest::keyClick(m_edit, Qt::Key_0);
    QCOMPARE(m_edit->text(), QString());
    QTest::keyClicks(m_edit, u"28022020"_qs);
    QCOMPARE(m_edit->text(), u"28/02/2020"_qs);
}

void TestFieldFormat::ligadoAoTextChangedSeAcalma()
{
    // Formatting rewrites the text, which emits textChanged again; the second pass changes nothing.
    int vezes = 0;
    connect(m_edit, &QLineEdit::textChanged, m_edit, [this, &vezes] {
        ++vezes;
        Formatar(m_edit, TFormato::Celular);
    });
    m_edit->setText(u"91987654321999"_qs);
    QCOMPARE(m_edit->text(), u"(91) 98765-4321"_qs);
    // One signal for setText() and one for the rewritten text. The 14 digits were cut to the first
    // 11, and the digit typed next is dropped likewise.
    QCOMPARE(vezes, 2);
    QTest::keyClick(m_edit, Qt::Key_5);
    QCOMPARE(m_edit->text(), u"(91) 98765-4321"_qs);
}

void TestFieldFormat::outroThreadEnfileira()
{
    auto* outro = new QLineEdit(u"123"_qs);
    m_edit->setText(u"11144477735"_qs);
    QThread* thread = QThread::create([this, outro] {
        Formatar(outro, TFormato::Valor);
        Formatar(m_edit, TFormato::CPF);
    });
    thread->start();
    // Waiting blocks this thread without running its events, so the queued steps are still pending
    // at the comparison below.
    QVERIFY(thread->wait(10000));
    delete thread;
    // Queued to this thread: nothing has run yet.
    QCOMPARE(m_edit->text(), u"11144477735"_qs);
    delete outro; // gone before its step runs
    QTRY_COMPARE(m_edit->text(), u"111.444.777-35"_qs);
    QCOMPARE(m_edit->cursorPosition(), m_edit->text().size());
}

void TestFieldFormat::objetoQueNaoEEdit()
{
    QObject outro;
    // A text that the Valor format would turn into 1,23, so that a change made to it would be
    // noticed.
    outro.setObjectName(u"123"_qs);
    Formatar(&outro, TFormato::Valor);
    Formatar(nullptr, TFormato::Valor);
    QCOMPARE(outro.objectName(), u"123"_qs);
}

QTEST_MAIN(TestFieldFormat)
#include "test_field_format.moc"

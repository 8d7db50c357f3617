// Login (0802) against a real back office: accepted answers byte for byte, the photo, refusals,
// lockout, unsupported codes and malformed or hostile inbox entries.
#include "tests/support/test_site.h"
#include "tests/support/backoffice_process.h"
#include "tests/support/backoffice_requests.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTest>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString Version = QStringLiteral("010599");
// The explicit length is needed because the bytes hold zeros; without it the array would stop at
// the first one. The 29 bytes include the literal's closing zero.
const QByteArray Png("\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR-photo-bytes", 29);

// Member A (photo), member B (CNPJ, no photo), member C (lockout).
const QString CpfA = QStringLiteral("11144477735");
const QString CnpjB = QStringLiteral("11222333000181");
// Used by the lockout test alone, so its count of wrong passwords starts from zero there.
// OtherStranger is kept apart from Stranger, who fails a login in refused(), for the same reason.
const QString CpfC = QStringLiteral("52998224725");
const QString Stranger = QStringLiteral("12345678909");
const QString OtherStranger = QStringLiteral("98765432100");

// In the order the answer must have, which is the reverse of the order in which initTestCase adds
// the partners. Numbers come out with a comma and four decimals: the 7,5 and 99.99 given there
// become 7,5000 and 99,9900.
const QByteArray PartnerLines[] = {
    "@;11222333000181;Academia Forte;10,0000;99,9900;Rua Augusta 10;Consola\xe7\xe3o;S\xe3o Paulo;SP",
    "@;11444777000161;\xd3tica Vis\xe3o;7,5000;1500,0000;Rua Augusta 10;Consola\xe7\xe3o;S\xe3o Paulo;SP",
};

QByteArray refusal(const QByteArray& status, const QString& document, const QByteArray& message)
{
    return status + document.rightJustified(14, QLatin1Char('0')).toLatin1() + Version.toLatin1() + "\r\n" + message
        + "\r\n";
}

const QByteArray WrongCredentials = "CPF/CNPJ ou senha inv\xe1lidos.";
const QByteArray Locked = "Acesso bloqueado por excesso de tentativas. Tente novamente em 15 minutos.";
const QByteArray Malformed = "Requisi\xe7\xe3o inv\xe1lida.";
const QByteArray MalformedName = "Nome de requisi\xe7\xe3o inv\xe1lido.";

// What malformedAndHostile puts in the inbox under the request's name. In its rows a File may be
// answered; the other kinds are set aside, even when they lead to a well-formed request.
enum class Entry { File, Directory, Symlink, Fifo, HardLink, ForeignOwner };

} // namespace

Q_DECLARE_METATYPE(Entry)

class TestBackOfficeLogin : public QObject
{
    Q_OBJECT

private:
    // Sends one login and returns its answer, empty if the request could not be placed. A caller
    // that also wants the photo passes base, which receives the name shared by the .rsp and the
    // .png.
    QByteArray login(const QString& document, const QString& password, bool withPhoto, QString* base = nullptr)
    {
        const QString name = BackOfficeRequests::newBaseName();
        if (base)
            *base = name;
        if (!BackOfficeRequests::put(m_site->root(), name, BackOfficeRequests::login(document, password, withPhoto)))
            return QByteArray();
        return BackOfficeRequests::waitForAnswer(m_site->root(), name);
    }
    // Counts what the back office has set aside in its spool. System takes in FIFOs and Hidden
    // takes in names with a leading dot, both of which a plain listing would leave out of the
    // count.
    int rejectedCount() const
    {
        return QDir(m_site->backOffice().spool() + QStringLiteral("/rejected"))
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden)
            .size();
    }

    // One site and one running back office serve all tests. Failed logins, locks and set-aside
    // entries add up from one test to the next, so a new test has to compare counts before and
    // after and mind which document it fails with.
    std::unique_ptr<TestSite> m_site;

private slots:
    void initTestCase()
    {
        m_site = std::make_unique<TestSite>([&](TestSiteOptions& o) {
            o.ftp = false;
            o.backOfficeArguments = {QStringLiteral("--version"), Version};
        });
        QVERIFY(m_site->addMember(CpfA, QStringLiteral("segredo1"), QStringLiteral("José Conceição")));
        QVERIFY(m_site->addMember(CnpjB, QStringLiteral("abc"), QStringLiteral("Padaria Pão Quente Ltda")));
        QVERIFY(m_site->addMember(CpfC, QStringLiteral("certa"), QStringLiteral("Carla Dias")));
        QVERIFY(m_site->setPhoto(CpfA, Png));
        QVERIFY(m_site->addPartner(QStringLiteral("11444777000161"), QStringLiteral("Ótica Visão"),
                                   QStringLiteral("7,5"), QStringLiteral("1500")));
        QVERIFY(m_site->addPartner(QStringLiteral("11222333000181"), QStringLiteral("Academia Forte"),
                                   QStringLiteral("10"), QStringLiteral("99.99")));
        QVERIFY2(m_site->startBackOffice(), qPrintable(m_site->errorString()));
    }

    void cleanupTestCase()
    {
        QVERIFY2(m_site->backOffice().stop(), qPrintable(m_site->backOffice().output()));
        // Checked at the very end, after accepted, refused and malformed requests have all carried
        // this password.
        QVERIFY2(!m_site->backOffice().output().contains(QLatin1String("segredo1")), "a password reached the log");
    }

    void accepted_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("askPhoto");
        QTest::addColumn<bool>("photoSent");
        QTest::addColumn<QByteArray>("memberLine");
        const QByteArray a =
            "1;00011144477735;Jos\xe9 Concei\xe7\xe3o;Masculino;socio@example.com;19800215;01310100;SP;"
            "S\xe3o Paulo;3550308;Bela Vista;55;11;987654321;1578;1";
        const QByteArray b =
            "2;11222333000181;Padaria P\xe3o Quente Ltda;Masculino;socio@example.com;19800215;01310100;SP;"
            "S\xe3o Paulo;3550308;Bela Vista;55;11;987654321;1578;2";
        QTest::newRow("CPF, photo asked") << CpfA << QStringLiteral("segredo1") << true << true << a;
        QTest::newRow("CPF, photo not asked") << CpfA << QStringLiteral("segredo1") << false << false << a;
        // An empty photo at once, so that the program need not wait for one that never comes.
        QTest::newRow("CNPJ without photo, photo asked") << CnpjB << QStringLiteral("abc") << true << true << b;
    }

    void accepted()
    {
        QFETCH(QString, document);
        QFETCH(QString, password);
        QFETCH(bool, askPhoto);
        QFETCH(bool, photoSent);
        QFETCH(QByteArray, memberLine);

        QString base;
        const QDateTime before = QDateTime::currentDateTime();
        const QByteArray answer = login(document, password, askPhoto, &base);
        QVERIFY2(!answer.isEmpty(), qPrintable(m_site->backOffice().output()));
        // Equal counts mean no bare LF: each CR LF holds one LF, so an LF without its CR would
        // make the second count larger.
        QCOMPARE(answer.count("\r\n"), answer.count('\n'));
        QVERIFY(answer.endsWith("\r\n"));
        const QList<QByteArray> lines = TestSite::lines(answer);
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines[0],
                 QByteArray("00") + document.rightJustified(14, QLatin1Char('0')).toLatin1() + Version.toLatin1());
        QCOMPARE(lines[1], memberLine);
        // Card status line: status, today's date and the time of the answer.
        const QList<QByteArray> card = lines[2].split(';');
        QCOMPARE(card.size(), 3);
        QCOMPARE(card[0], QByteArray("0"));
        const QDateTime stamp =
            QDateTime::fromString(QString::fromLatin1(card[1] + card[2]), QStringLiteral("yyyyMMddHHmm"));
        QVERIFY2(stamp.isValid(), lines[2].constData());
        // The stamp has no seconds: an answer at 10:15:40 says 10:15, which is earlier than a
        // start at 10:15:39. The minute of slack on the lower side allows for that.
        QVERIFY(stamp >= before.addSecs(-60) && stamp <= QDateTime::currentDateTime().addSecs(60));
        QCOMPARE(lines[3], PartnerLines[0]);
        QCOMPARE(lines[4], PartnerLines[1]);

        // The photo is renamed in before the answer, so it is there when the answer is.
        const QString photo =
            BackOfficeRequests::outbox(m_site->root()) + QLatin1Char('/') + base + QStringLiteral(".png");
        QCOMPARE(QFile::exists(photo), photoSent);
        if (photoSent) {
            QFile file(photo);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), document == CpfA ? Png : QByteArray());
        }
    }

    void refused_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("password");
        QTest::newRow("wrong password") << CpfA << QStringLiteral("segredo2");
        QTest::newRow("prefix of the password") << CpfA << QStringLiteral("segredo");
        QTest::newRow("unknown document") << Stranger << QStringLiteral("segredo1");
        QTest::newRow("empty password") << CnpjB << QString();
    }

    void refused()
    {
        QFETCH(QString, document);
        // CpfA gets two wrong passwords in these rows and CnpjB one, below the five that lock a
        // document, so later tests can still log in with both.
        QFETCH(QString, password);
        // Same status and message for a wrong password and an unknown document.
        QCOMPARE(login(document, password, true), refusal("01", document, WrongCredentials));
    }

    void lockoutAfterFiveWrongPasswords_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("password");
        QTest::newRow("member") << CpfC << QStringLiteral("certa");
        // A stranger is locked the same way, so a lock does not tell members apart.
        QTest::newRow("not a member") << OtherStranger << QStringLiteral("certa");
    }

    // Five wrong passwords are each answered with 01, and the sixth login gets 02 even though it
    // carries the member's right password, so a lock outweighs a correct login. For the stranger
    // no password is right, yet the answers must be the same.
    void lockoutAfterFiveWrongPasswords()
    {
        QFETCH(QString, document);
        QFETCH(QString, password);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(login(document, QStringLiteral("errada%1").arg(i), false),
                     refusal("01", document, WrongCredentials));
        QCOMPARE(login(document, password, false), refusal("02", document, Locked));
        // Another member is not affected.
        QVERIFY(login(CnpjB, QStringLiteral("abc"), false).startsWith("00"));
    }

    void unsupportedCodes_data()
    {
        QTest::addColumn<QString>("code");
        // Codes without a handler (the ledger's and the member update's have theirs).
        for (const char* code : {"0803", "0806", "0810", "0813", "9999"})
            QTest::newRow(code) << QString::fromLatin1(code);
    }

    void unsupportedCodes()
    {
        QFETCH(QString, code);
        const QString base = BackOfficeRequests::newBaseName();
        QVERIFY(BackOfficeRequests::put(m_site->root(), base,
                                        {BackOfficeRequests::header(code), QStringLiteral("00011144477735 dados")}));
        // The status line echoes the document, taken from the first fourteen characters of the
        // data line even though the code has no handler.
        QCOMPARE(BackOfficeRequests::waitForAnswer(m_site->root(), base),
                 refusal("90", CpfA, "Transa\xe7\xe3o n\xe3o suportada."));
    }

    // The rows fall in two groups. Where a document can be read and the name can carry an answer,
    // the request is refused with status 91. Where not, or where the entry is too large or not an
    // ordinary file of the expected owner, it is set aside in silence.
    void malformedAndHostile_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<Entry>("entry");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("answer"); // empty: set aside without an answer

        // A function and not a constant, so that each row gets a name of its own.
        const auto valid = [] { return BackOfficeRequests::newBaseName().toLatin1() + ".ans"; };
        const QByteArray header = BackOfficeRequests::header(QStringLiteral("0802")).toLatin1() + "\r\n";
        // Fourteen digits of document, eight characters of password and one for the photo flag, 23
        // in all; the short and long rows below have 17 and 25.
        const QByteArray good = header + "00011144477735segredo1 \r\n";
        const QByteArray refused = refusal("91", CpfA, Malformed);

        // The header is cut short but the data line is whole, so there is still a document to put
        // in the refusal.
        QTest::newRow("bad header") << valid() << Entry::File << QByteArray("0000080212\r\n00011144477735segredo1 \r\n")
                                    << refused;
        QTest::newRow("letters in ClienteId")
            << valid() << Entry::File
            << QByteArray("000008021234567890X  20261221091000\r\n00011144477735segredo1 \r\n") << refused;
        QTest::newRow("short data line") << valid() << Entry::File << header + "00011144477735abc\r\n" << refused;
        QTest::newRow("long data line") << valid() << Entry::File << header + "00011144477735segredo1 xx\r\n"
                                        << refused;
        QTest::newRow("extra data line") << valid() << Entry::File << good + "mais\r\n" << refused;
        QTest::newRow("bad photo flag") << valid() << Entry::File << header + "00011144477735segredo1X\r\n" << refused;
        // The content is good in the rows about names, so the name alone decides. This one and the
        // next still get an answer, unlike the names with leading dots further down.
        QTest::newRow("short name") << QByteArray("pedido.ans") << Entry::File << good
                                    << refusal("91", CpfA, MalformedName);
        QTest::newRow("dots inside the name")
            << QByteArray("a..b.ans") << Entry::File << good << refusal("91", CpfA, MalformedName);
        // With a letter in the document there is no valid number to echo in a status line, and so
        // no answer.
        QTest::newRow("non-digit document") << valid() << Entry::File << header + "0001114447773Xsegredo1 \r\n"
                                            << QByteArray();
        QTest::newRow("no data line") << valid() << Entry::File << header << QByteArray();
        QTest::newRow("empty file") << valid() << Entry::File << QByteArray() << QByteArray();
        QTest::newRow("binary content") << valid() << Entry::File << QByteArray("\x00\xff\x01\x80\r\x00\n\xfe", 8)
                                        << QByteArray();
        QTest::newRow("larger than 64 KiB")
            << valid() << Entry::File << good + QByteArray(70 * 1024, 'x') << QByteArray();
        QTest::newRow("name beginning with dots") << QByteArray("..pedido.ans") << Entry::File << good << QByteArray();
        QTest::newRow("only the extension") << QByteArray(".ans") << Entry::File << good << QByteArray();
        // 244 bytes with the extension, still within the 255 that Linux file systems commonly
        // allow, so the entry can be created.
        QTest::newRow("very long name") << QByteArray(240, 'A') + ".ans" << Entry::File << good << QByteArray();
        QTest::newRow("name not UTF-8") << QByteArray("\xff\xfe\x01.ans") << Entry::File << good << QByteArray();
        QTest::newRow("directory") << valid() << Entry::Directory << QByteArray() << QByteArray();
        QTest::newRow("symbolic link") << valid() << Entry::Symlink << good << QByteArray();
        QTest::newRow("FIFO") << valid() << Entry::Fifo << QByteArray() << QByteArray();
        QTest::newRow("hard link") << valid() << Entry::HardLink << good << QByteArray();
        QTest::newRow("owned by another user") << valid() << Entry::ForeignOwner << good << QByteArray();
    }

    // Places one entry in the inbox, waits for it to vanish, then checks which of two ways it
    // went: set aside with no new answer, or answered and not set aside.
    void malformedAndHostile()
    {
        QFETCH(QByteArray, name);
        QFETCH(Entry, entry);
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, answer);

        const QByteArray inbox = QFile::encodeName(BackOfficeRequests::inbox(m_site->root()));
        // The path is kept as bytes, as one row's name is not valid UTF-8 and might not survive a
        // trip through QString.
        const QByteArray target = inbox + '/' + name;
        const QByteArray staging = QFile::encodeName(m_site->filePath(QStringLiteral("staging")));
        const int rejectedBefore = rejectedCount();
        // The content as a fresh file outside the inbox.
        const auto writeStaging = [&staging, &content] {
            ::unlink(staging.constData());
            // The unlink matters after the hard link row: the old staging name may still share its
            // content with the entry taken from the inbox, and writing to it would change both.
            // The file is closed on return, before any rename.
            QFile file(QFile::decodeName(staging));
            return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
        };
        switch (entry) {
        case Entry::File:
            QVERIFY(writeStaging());
            // The rename puts the finished file in the inbox in one step, so the back office
            // cannot see it half written.
            QCOMPARE(::rename(staging.constData(), target.constData()), 0);
            break;
        case Entry::Directory:
            QCOMPARE(::mkdir(target.constData(), 0755), 0);
            break;
        case Entry::Symlink:
            // It points at a well-formed request outside the inbox, which must not be read.
            QVERIFY(writeStaging());
            QCOMPARE(::symlink(staging.constData(), target.constData()), 0);
            break;
        case Entry::Fifo:
            ::unlink(staging.constData());
            // An ordinary open of a FIFO for reading blocks until a writer comes, and none does
            // here, so the back office has to tell it by its type and not by reading it.
            QCOMPARE(::mkfifo(staging.constData(), 0644), 0);
            QCOMPARE(::rename(staging.constData(), target.constData()), 0);
            break;
        case Entry::HardLink:
            // A second name of a well-formed request outside the inbox.
            QVERIFY(writeStaging());
            QCOMPARE(::link(staging.constData(), target.constData()), 0);
            break;
        case Entry::ForeignOwner:
            if (::geteuid() != 0)
                QSKIP("only root can give a file to another user");
            QVERIFY(writeStaging());
            // The owner is changed before the rename, so the entry never shows in the inbox under
            // the test's own user.
            QCOMPARE(::chown(staging.constData(), 65534, 65534), 0);
            QCOMPARE(::rename(staging.constData(), target.constData()), 0);
            break;
        }

        struct stat info
        {};
        QTRY_VERIFY_WITH_TIMEOUT(::lstat(target.constData(), &info) != 0, 10000);
        const QByteArray base = name.left(name.size() - 4);
        if (answer.isEmpty()) {
            // Polled, as the entry may leave the inbox a moment before it shows among the
            // rejected.
            QTRY_COMPARE_WITH_TIMEOUT(rejectedCount(), rejectedBefore + 1, 10000);
            QVERIFY(QDir(BackOfficeRequests::outbox(m_site->root())).entryList({QStringLiteral("*.rsp")}).size()
                    == m_answersBefore);
        } else {
            QCOMPARE(BackOfficeRequests::waitForAnswer(m_site->root(), QFile::decodeName(base)), answer);
            QCOMPARE(rejectedCount(), rejectedBefore);
            QFile::remove(BackOfficeRequests::outbox(m_site->root()) + QLatin1Char('/') + QFile::decodeName(base)
                          + QStringLiteral(".rsp"));
        }
        QVERIFY(m_site->backOffice().isRunning());
    }

    void lineEnds_data()
    {
        QTest::addColumn<QByteArray>("separator");
        QTest::addColumn<QByteArray>("tail");
        QTest::newRow("CR LF") << QByteArray("\r\n") << QByteArray("\r\n");
        QTest::newRow("LF") << QByteArray("\n") << QByteArray("\n");
        QTest::newRow("no final line end") << QByteArray("\r\n") << QByteArray();
        QTest::newRow("CR CR LF") << QByteArray("\r\r\n") << QByteArray("\r\r\n");
        QTest::newRow("trailing empty line") << QByteArray("\r\n") << QByteArray("\r\n\r\n");
        QTest::newRow("trailing empty lines, CR CR LF") << QByteArray("\r\r\n") << QByteArray("\r\r\n\r\r\n");
    }

    // putRaw takes the whole content as one byte string, so the test chooses each line end itself.
    // Every variant must be read as the same two-line login; a doubled CR or a trailing empty line
    // must not count as an extra data line.
    void lineEnds()
    {
        QFETCH(QByteArray, separator);
        QFETCH(QByteArray, tail);
        const QStringList lines = BackOfficeRequests::login(CpfA, QStringLiteral("segredo1"), false);
        const QString base = BackOfficeRequests::newBaseName();
        QVERIFY(BackOfficeRequests::putRaw(m_site->root(), base + QStringLiteral(".ans"),
                                           lines[0].toLatin1() + separator + lines[1].toLatin1() + tail));
        const QByteArray answer = BackOfficeRequests::waitForAnswer(m_site->root(), base);
        QVERIFY2(answer.startsWith("0000011144477735"), answer.constData());
    }

    // Qt Test runs init before every test function and every data row, so the count is fresh for
    // each row of malformedAndHostile. m_site exists by then, as initTestCase runs first.
    void init()
    {
        m_answersBefore = QDir(BackOfficeRequests::outbox(m_site->root())).entryList({QStringLiteral("*.rsp")}).size();
    }

    // Test functions run in the order of declaration, so this login comes after all the malformed
    // input.
    void stillAnswersAfterHostileInput()
    {
        QVERIFY(login(CpfA, QStringLiteral("segredo1"), false).startsWith("0000011144477735"));
    }

private:
    int m_answersBefore = 0;
};

// No test needs a display, so the main function makes a QCoreApplication. The .moc include is
// needed because a class with Q_OBJECT is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestBackOfficeLogin)
#include "test_backoffice_login.moc"

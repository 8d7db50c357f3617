// The program download: a 50 MB program file over loopback TLS from the real FTP server,
// through the program's download routine (listing, program, signature, check) and through the
// curl command line in the same run; and the signature check of 50 MB on its own.
// Prints medians beside the goals; asserts nothing.

#include "exchange/download_account.h"
#include "exchange/ftp_client.h"
#include "exchange/program_download.h"
#include "platform/program_signature.h"
#include "tests/support/file_bytes.h"
#include "tests/support/ftp_server_process.h"
#include "tests/support/test_folder.h"
#include "tests/support/test_publisher.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <sodium.h>
#include <cstdio>
#include <vector>

namespace {

// Works on a copy and takes the upper middle value for an even count. The list must not be empty;
// main() ensures it with at least one run and a full set of figures per round.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Binary megabytes per second: 50,000,000 bytes are 47.7 MiB, so 500 ms gives 95.4 MiB/s.
double mibPerSecond(qint64 bytes, double ms)
{
    return bytes / (1024.0 * 1024.0) / (ms / 1000.0);
}

} // namespace

// Sets up a server with a signed random program, then measures the routine, the plain transfer,
// curl, the signature check and the bare hash one after another in each round, so that all of them
// meet similar machine conditions. Any failure it checks for ends the run without a report.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    // Decimal megabytes, and a multiple of 4: the fill below writes size / 4 = 12,500,000 words of
    // 4 bytes and so reaches the last byte.
    constexpr qint64 size = 50 * 1000 * 1000;

    QTemporaryDir serverDir;
    FtpServerProcess ftp;
    if (!ftp.start(serverDir.path(), serverDir.filePath(QStringLiteral("root")))) {
        std::fprintf(stderr, "FTP server: %s\n", qPrintable(ftp.errorString()));
        return 1;
    }
    const QString directory = QStringLiteral("/zumlet/linux");
    QDir().mkpath(ftp.localPath(directory));
    QByteArray program(size, '\0');
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(program.data()), size / 4);
    // One key pair serves the whole run: it signs the file here, and its public half goes into the
    // account, against which the download is checked.
    const TestPublisher publisher;
    const QString onServer = ftp.localPath(directory + QStringLiteral("/ZumletTV"));
    if (!FileBytes::write(onServer, program)
        || !FileBytes::write(onServer + QStringLiteral(".sig"), publisher.sign(program))) {
        std::fprintf(stderr, "cannot write the program file\n");
        return 1;
    }

    DownloadAccount account;
    account.ftp = ftp.settings(30000);
    account.directory = directory;
    account.publisherKey = publisher.publicKeyHex();

    // curl's own command line, the password kept off its command line in a config file.
    TestFolder work;
    const QString curlConfig = work.filePath(QStringLiteral("curl.cfg"));
    FileBytes::write(curlConfig, QStringLiteral("user = \"%1:%2\"\n").arg(ftp.user(), ftp.password()).toUtf8());
    // The file goes to disk with -o, which leaves standard output to the two times written by -w;
    // the split further down relies on that. --ssl-reqd makes curl fail rather than continue
    // without TLS. `directory` begins with a slash, so it follows the port directly in the
    // address.
    const QStringList curlArguments{
        QStringLiteral("-s"),
        QStringLiteral("-S"),
        QStringLiteral("--ssl-reqd"),
        QStringLiteral("--cacert"),
        ftp.caFile(),
        QStringLiteral("-K"),
        curlConfig,
        QStringLiteral("-o"),
        work.filePath(QStringLiteral("curl.out")),
        QStringLiteral("-w"),
        QStringLiteral("%{time_total} %{time_pretransfer}"),
        QStringLiteral("ftp://%1:%2%3/ZumletTV").arg(ftp.host()).arg(ftp.port()).arg(directory)};

    std::vector<double> routineMs, transferMs, curlMs, curlTransferMs, checkMs, hashMs;
    for (int i = 0; i < runs; ++i) {
        // A new client each round, so the routine's time includes a connect of its own every time.
        FtpClient client(account.ftp);
        QElapsedTimer t;
        t.start();
        const ProgramDownload download = downloadProgram(client, account);
        // The time is taken before the outcome is looked at, which keeps the check and its message
        // out of the figure.
        routineMs.push_back(t.nsecsElapsed() / 1e6);
        if (download.outcome != ProgramDownload::Outcome::Ready) {
            std::fprintf(stderr, "download %d: %s\n", i, qPrintable(download.reason));
            return 1;
        }

        // The transfer alone, on an open session, as curl's figure is.
        client.setTransferType(FtpClient::TransferType::Binary);
        client.connect();
        client.changeDir(directory);
        // Restarted after the connect and the directory change, so only the download call is
        // timed.
        t.restart();
        client.download(QStringLiteral("ZumletTV"), work.filePath(QStringLiteral("plain.out")));
        transferMs.push_back(t.nsecsElapsed() / 1e6);
        client.disconnect();

        QProcess curl;
        // This figure includes launching the curl process, unlike the times curl reports about
        // itself.
        t.restart();
        curl.start(QStringLiteral("curl"), curlArguments);
        // Also false when curl can't be started, so the bench needs it on the search path.
        if (!curl.waitForFinished(300000) || curl.exitCode() != 0) {
            std::fprintf(stderr, "curl: %s\n", curl.readAllStandardError().constData());
            return 1;
        }
        curlMs.push_back(t.nsecsElapsed() / 1e6);
        // curl's transfer alone: its total time minus the connect, login and commands before it.
        const QList<QByteArray> times = curl.readAllStandardOutput().trimmed().split(' ');
        if (times.size() != 2) {
            std::fprintf(stderr, "curl: no timing in its output\n");
            return 1;
        }
        // curl reports seconds: "0.530 0.030" becomes 500 ms of transfer.
        curlTransferMs.push_back((times[0].toDouble() - times[1].toDouble()) * 1000);

        t.restart();
        // Checks the copy the routine left on disk against the signature file in the server's
        // folder, with the same key as the download.
        const SignatureCheck check =
            checkProgramSignature(download.localPath, onServer + QStringLiteral(".sig"), account.publisherKey);
        checkMs.push_back(t.nsecsElapsed() / 1e6);
        // The floor of any Ed25519 check: SHA-512 over the same bytes, already in memory.
        unsigned char digest[crypto_hash_sha512_BYTES];
        t.restart();
        crypto_hash_sha512(digest, reinterpret_cast<const unsigned char*>(program.constData()),
                           static_cast<unsigned long long>(program.size()));
        hashMs.push_back(t.nsecsElapsed() / 1e6);
        // Looked at only after both clocks were read; a rejected signature ends the bench, so the
        // medians come from verified files alone.
        if (!check.verified) {
            std::fprintf(stderr, "check: %s\n", qPrintable(check.reason));
            return 1;
        }
    }

    // Rates come from the median times, not from a median of rates per round.
    const double curlRate = mibPerSecond(size, median(curlMs));
    const double curlTransferRate = mibPerSecond(size, median(curlTransferMs));
    const double transferRate = mibPerSecond(size, median(transferMs));
    const double routineRate = mibPerSecond(size, median(routineMs));
    std::printf("program download, 50 MB over loopback TLS, median of %d runs\n", runs);
    std::printf("  curl command line        %8.1f ms  %7.1f MiB/s (reference; includes its connect)\n", median(curlMs),
                curlRate);
    std::printf("  curl transfer            %8.1f ms  %7.1f MiB/s (reference; total minus time_pretransfer)\n",
                median(curlTransferMs), curlTransferRate);
    // Like is compared with like: transfer against transfer here, and below the whole routine
    // against curl's full time with its connect. A ratio above 1 means faster than curl.
    std::printf("  FtpClient transfer       %8.1f ms  %7.1f MiB/s = %.2f x curl's transfer (goal >= 0.95 x)\n",
                median(transferMs), transferRate, transferRate / curlTransferRate);
    std::printf(
        "  whole download routine   %8.1f ms  %7.1f MiB/s = %.2f x curl (connect, list, program, signature, check)\n",
        median(routineMs), routineRate, routineRate / curlRate);
    std::printf("signature check of 50 MB   %8.1f ms  (goal <= 200 ms; SHA-512 of 50 MB in memory: %.1f ms)\n",
                median(checkMs), median(hashMs));
    return 0;
}

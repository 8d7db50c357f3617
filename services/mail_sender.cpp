/*
 * Sends one mail over SMTP with libcurl and reports how far it got. EnviaEmail checks the
 * recipients, sender and host before it creates a handle, so those errors return without any
 * connection. It then sets envelope, headers and MIME parts on the handle and runs the transfer.
 * During the transfer watchCommands sets a flag once the message is started, and that flag decides
 * which kind of failure a curl error becomes.
 */
#include "mail_sender.h"

#include "mail_message.h"
#include "services_log.h"
#include "platform/curl_handle.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <cstring>
#include <memory>

namespace {

struct MimeDeleter
{
    void operator()(curl_mime* mime) const { curl_mime_free(mime); }
};
using Mime = std::unique_ptr<curl_mime, MimeDeleter>;

// Notes when the client starts the message itself: a failure from then on is a failed
// transmission, not a failed connection or login. (The AUTH line passes here too; nothing of
// it is kept.)
int watchCommands(CURL*, curl_infotype type, char* data, size_t size, void* mailStarted)
{
    // The array's size counts its terminating zero, hence the "- 1" below. The data curl passes is
    // not zero-terminated, so the size is tested before the bytes are compared.
    static constexpr char mailFrom[] = "MAIL FROM:";
    if (type == CURLINFO_HEADER_OUT && size >= sizeof mailFrom - 1
        && std::memcmp(data, mailFrom, sizeof mailFrom - 1) == 0)
        *static_cast<bool*>(mailStarted) = true;
    return 0;
}

MailResult notSent(const QString& message)
{
    return MailResult{MailResult::Outcome::NotSent, message};
}

// The text part: the lines joined with CR LF, UTF-8, quoted-printable.
void addText(curl_mime* mime, const QStringList& body)
{
    QString text = body.join(QLatin1Char('\n'));
    // Removing CR first keeps a line that already ends in CR LF from getting a second CR in the
    // next step.
    text.remove(QLatin1Char('\r'));
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    const QByteArray utf8 = text.toUtf8();
    curl_mimepart* part = curl_mime_addpart(mime);
    // curl copies the bytes, so the local array may go away when this function returns.
    curl_mime_data(part, utf8.constData(), size_t(utf8.size()));
    curl_mime_type(part, "text/plain; charset=utf-8");
    curl_mime_encoder(part, "quoted-printable");
}

void addAttachment(curl_mime* mime, const QString& path)
{
    curl_mimepart* part = curl_mime_addpart(mime);
    // curl reads the file during the transfer, so it must stay in place until curl_easy_perform
    // returns. The part also takes its file name from this path.
    curl_mime_filedata(part, QFile::encodeName(path).constData());
    curl_mime_encoder(part, "base64");
}

} // namespace

MailResult EnviaEmail(const QString& subject, const QString& recipients, const QString& attachment,
                      const QStringList& body, const MailSettings& settings)
{
    const AccountSettings& account = settings.account;
    QString problem;
    const QStringList to = MailMessage::parseRecipients(recipients, &problem);
    if (to.isEmpty())
        return notSent(problem);
    if (!MailMessage::isValidAddress(settings.sender))
        return notSent(QStringLiteral("Endereço do remetente inválido: \"%1\"").arg(settings.sender));
    QUrl url;
    url.setScheme(QStringLiteral("smtp"));
    url.setHost(account.host, QUrl::StrictMode);
    url.setPort(account.port);
    if (account.host.isEmpty() || !url.isValid())
        return notSent(QStringLiteral("Servidor de e-mail inválido: \"%1\"").arg(account.host));

    // What the handle points to outlives it (its clean-up still says QUIT to the server).
    char errorBuffer[CURL_ERROR_SIZE] = {};
    bool mailStarted = false;
    CurlStringList envelopeTo;
    CurlStringList headers;
    Mime mime;
    // Declared after the buffer, flag, lists and MIME tree because locals are destroyed in reverse
    // order, which closes the handle first.
    const CurlHandle curl = newCurlHandle();
    if (!curl)
        return notSent(QStringLiteral("Não foi possível iniciar o cliente de e-mail"));
    CURL* h = curl.get();
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);
    // Keeps curl from using signals for timeouts, which would be a problem in a program with
    // several threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_URL, url.toEncoded().constData());
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(settings.timeoutMs));
    // This option takes whole seconds, so the value is rounded up: 1500 ms gives 2, and 1 ms gives
    // 1 instead of 0.
    curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, long((settings.timeoutMs + 999) / 1000));
    // STARTTLS is required and the certificate verified, unless the setting turns TLS off.
    useTls(h, account.tlsRequired, account.caFile);
    // curl copies string options, so these arrays may be destroyed before the handle. The lists
    // set below are not copied and must outlive the transfer.
    const QByteArray user = account.user.toUtf8();
    const QByteArray password = account.password.toUtf8();
    if (!user.isEmpty()) {
        curl_easy_setopt(h, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(h, CURLOPT_PASSWORD, password.constData());
    }
    // curl calls the debug function only in verbose mode; without this line mailStarted would stay
    // false.
    curl_easy_setopt(h, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(h, CURLOPT_DEBUGFUNCTION, watchCommands);
    curl_easy_setopt(h, CURLOPT_DEBUGDATA, &mailStarted);

    const QByteArray from = "<" + settings.sender.toUtf8() + ">";
    curl_easy_setopt(h, CURLOPT_MAIL_FROM, from.constData());
    for (const QString& address : to)
        envelopeTo.append("<" + address.toUtf8() + ">");
    curl_easy_setopt(h, CURLOPT_MAIL_RCPT, envelopeTo.get());

    headers.append("From: \"Amigo Zumlet\" " + from);
    headers.append("To: " + to.join(QLatin1String(", ")).toUtf8());
    headers.append("Subject: " + MailMessage::encodedSubject(subject));
    headers.append("Date: " + MailMessage::dateHeader(QDateTime::currentDateTime()));
    headers.append("Message-ID: " + MailMessage::newMessageId(settings.sender));
    // curl uses this option for mail headers too when the body is a MIME tree, and adds
    // MIME-Version and the content type itself.
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());

    mime.reset(curl_mime_init(h));
    addText(mime.get(), body);
    if (!attachment.isEmpty() && QFileInfo(attachment).isFile())
        addAttachment(mime.get(), attachment);
    curl_easy_setopt(h, CURLOPT_MIMEPOST, mime.get());

    QElapsedTimer elapsed;
    elapsed.start();
    const CURLcode code = curl_easy_perform(h);
    // How it went and how long it took; the addresses are the member's data.
    qCDebug(lcServices).noquote() << QStringLiteral("mail to %1 recipient(s) through %2:%3: curl %4, %5 ms")
                                         .arg(to.size())
                                         .arg(account.host)
                                         .arg(account.port)
                                         .arg(int(code))
                                         .arg(elapsed.elapsed());
    if (code == CURLE_OK)
        return MailResult{MailResult::Outcome::Sent, {}};
    // The buffer starts zeroed, so an empty first byte means curl left no detail and its general
    // text for the code is used.
    const QString message =
        errorBuffer[0] ? QString::fromUtf8(errorBuffer) : QString::fromUtf8(curl_easy_strerror(code));
    // A refused login leaves the flag false and gives NotSent; a recipient refused after MAIL FROM
    // gives TransmissionFailed.
    return MailResult{mailStarted ? MailResult::Outcome::TransmissionFailed : MailResult::Outcome::NotSent, message};
}

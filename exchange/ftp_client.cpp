#include "ftp_client.h"

#include "exchange_log.h"
#include "platform/curl_handle.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QUrl>

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

FtpError::FtpError(Kind kind, const QString& message) : std::runtime_error(message.toStdString()), m_kind(kind) {}

QString FtpError::message() const
{
    return QString::fromUtf8(what());
}

const char* FtpError::kindName(Kind kind)
{
    switch (kind) {
    case Kind::Recusa:
        return "Recusa";
    case Kind::ConexaoReiniciada:
        return "ConexaoReiniciada";
    case Kind::SemConexao:
        return "SemConexao";
    case Kind::TempoEsgotado:
        return "TempoEsgotado";
    case Kind::Tls:
        return "Tls";
    case Kind::Limite:
        return "Limite";
    case Kind::Local:
        return "Local";
    case Kind::NomeInvalido:
        return "NomeInvalido";
    case Kind::Outro:
        break;
    }
    return "Outro";
}

namespace {

using MultiHandle = std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)>;

MultiHandle newMulti()
{
    initCurl();
    return MultiHandle(curl_multi_init(), &curl_multi_cleanup);
}

// The longest wait for socket activity while an operation runs. This libcurl sometimes returns
// from a step of a passive transfer without the data connection started and without a timer
// for it; curl_easy_perform then sleeps its full second before connecting.
constexpr int kMaxWaitMs = 5;

constexpr long kReceiveBufferBytes = 256 * 1024;

// A name or path goes into a URL and into FTP commands: line ends would inject commands.
void checkName(const QString& name, bool bare)
{
    const bool bad = name.isEmpty() || name.contains(QLatin1Char('\r')) || name.contains(QLatin1Char('\n'))
        || name.contains(QChar(0))
        || (bare && (name.contains(QLatin1Char('/')) || name == QLatin1String(".") || name == QLatin1String("..")));
    if (bad) {
        QString shown = name;
        for (QChar& c : shown)
            if (c.category() == QChar::Other_Control)
                c = QLatin1Char('?');
        throw FtpError(FtpError::Kind::NomeInvalido,
                       QStringLiteral("Nome inválido no servidor de arquivos: \"%1\"").arg(shown));
    }
}

// The connection was reset or dropped: the message carries the Windows socket error number
// that the exchange recognises on every platform.
QString resetMessage(const QString& detail)
{
    return QStringLiteral("Conexão reiniciada pelo servidor (10054): ") + detail;
}

// Appends what curl hands over to a QByteArray (server replies, listings).
size_t collectBytes(char* data, size_t size, size_t count, void* target)
{
    static_cast<QByteArray*>(target)->append(data, qsizetype(size * count));
    return size * count;
}

// Where a download goes, and how many bytes it may bring.
struct DownloadSink
{
    QIODevice* device = nullptr;
    qint64 maxBytes = 0; // 0: no limit
    qint64 received = 0;
    bool overLimit = false;
    bool restoreCrLf = false; // an ASCII transfer: curl hands over LF for every line end
};

// Writes `bytes` with every LF written as CR LF.
bool writeWithCrLf(QIODevice* device, const char* data, qint64 bytes)
{
    const char* end = data + bytes;
    while (data < end) {
        const char* lf = static_cast<const char*>(std::memchr(data, '\n', size_t(end - data)));
        const char* stop = lf ? lf : end;
        if (device->write(data, stop - data) != stop - data || (lf && device->write("\r\n", 2) != 2))
            return false;
        data = lf ? lf + 1 : end;
    }
    return true;
}

size_t writeToSink(char* data, size_t size, size_t count, void* target)
{
    auto* sink = static_cast<DownloadSink*>(target);
    const qint64 bytes = qint64(size * count);
    sink->received += bytes;
    if (sink->restoreCrLf)
        sink->received += std::count(data, data + bytes, '\n');
    if (sink->maxBytes > 0 && sink->received > sink->maxBytes) {
        sink->overLimit = true;
        return 0; // ends the transfer with a write error
    }
    if (sink->restoreCrLf)
        return writeWithCrLf(sink->device, data, bytes) ? size_t(bytes) : 0;
    const qint64 written = sink->device->write(data, bytes);
    return written < 0 ? 0 : size_t(written);
}

// What an upload reads from.
struct UploadSource
{
    QIODevice* device = nullptr;
    bool asciiLines = false; // an ASCII transfer: curl writes every LF as CR LF itself
    bool heldCr = false;     // a CR that ended the last read, until the next byte shows whether an LF follows
};

// Hands the file to curl; in ASCII each CR LF goes as LF, which curl sends as CR LF again, so
// the bytes on the wire are the file's own.
size_t readFromSource(char* buffer, size_t size, size_t count, void* from)
{
    auto* source = static_cast<UploadSource*>(from);
    const qint64 room = qint64(size * count);
    if (!source->asciiLines) {
        const qint64 read = source->device->read(buffer, room);
        return read < 0 ? CURL_READFUNC_ABORT : size_t(read);
    }
    size_t kept = 0;
    while (kept == 0) {
        qint64 end = source->heldCr ? 1 : 0;
        if (source->heldCr)
            buffer[0] = '\r';
        const qint64 read = source->device->read(buffer + end, room - end);
        if (read < 0)
            return CURL_READFUNC_ABORT;
        end += read;
        source->heldCr = read > 0 && buffer[end - 1] == '\r';
        if (source->heldCr)
            --end;
        for (qint64 i = 0; i < end; ++i) {
            if (!(buffer[i] == '\r' && i + 1 < end && buffer[i + 1] == '\n'))
                buffer[kept++] = buffer[i];
        }
        if (read == 0)
            break; // the end of the file
    }
    return kept;
}

// Logs each command curl sends on the control connection, the password masked.
int logCommand(CURL*, curl_infotype type, char* data, size_t size, void*)
{
    if (type != CURLINFO_HEADER_OUT)
        return 0;
    for (const QByteArray& line : QByteArray(data, qsizetype(size)).split('\n')) {
        const QByteArray command = line.trimmed();
        if (command.isEmpty())
            continue;
        qCDebug(lcFtpCommands).noquote() << QString::fromUtf8(
            command.startsWith("PASS ") ? QByteArrayLiteral("PASS ****") : command);
    }
    return 0;
}

// Unix-style LIST line: type and permissions, links, owner, group, size, date, name.
const QRegularExpression kListLine(
    QStringLiteral(R"(^([-dlcbps])\S*\s+\d+\s+\S+\s+\S+\s+(\d+)\s+\w{3}\s+\d{1,2}\s+(?:\d{1,2}:\d{2}|\d{4})\s(.+)$)"));

} // namespace

struct FtpClient::Impl
{
    FtpSettings settings; // applied at the next connect
    FtpSettings session;  // settings of the open session
    TransferType type = TransferType::Ascii;
    Progress progress;
    // The connection lives in the multi handle's cache; the easy handle stays added to it
    // between operations, so that its connection can be asked for its socket.
    MultiHandle multi = newMulti();
    CurlHandle curl = newCurlHandle();
    bool added = false;
    bool open = false; // logged in, and neither disconnected nor ended by an error since
    QString dir = QStringLiteral("/");
    QByteArray replies; // server replies of the running operation
    char error[CURL_ERROR_SIZE] = {};
    bool uploading = false;

    bool controlAlive() const;
    void requireOpen();
    QByteArray url(const QString& path) const;
    QByteArray dirUrl() const { return url(dir == QLatin1String("/") ? dir : dir + QLatin1Char('/')); }
    QString absolute(const QString& name) const;
    void prepare(const QByteArray& target);
    void perform(const QString& what, const DownloadSink* sink = nullptr);
    void runCommands(const CurlStringList& commands, const QString& what);
    [[noreturn]] void fail(const QString& what, CURLcode rc, const DownloadSink* sink);
    QString lastReply() const;
    void close() noexcept;
    void abandon() noexcept;

    bool ascii() const { return type == TransferType::Ascii; }
    void useTransferType();
    void receiveInto(DownloadSink& sink, const TransferLimits& limits);
    CURLcode run();

    static int onProgress(void* self, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow);
};

// The control socket that curl keeps is reported even after the server closed it. Anything
// readable between operations (end of stream, a 421 reply, a TLS alert) means the session ended.
bool FtpClient::Impl::controlAlive() const
{
    curl_socket_t socket = CURL_SOCKET_BAD;
    if (!curl || curl_easy_getinfo(curl.get(), CURLINFO_ACTIVESOCKET, &socket) != CURLE_OK || socket == CURL_SOCKET_BAD)
        return false;
    pollfd fd{socket, POLLIN, 0};
    int ready = 0;
    do {
        ready = ::poll(&fd, 1, 0);
    } while (ready < 0 && errno == EINTR);
    return ready == 0;
}

void FtpClient::Impl::requireOpen()
{
    if (!open)
        throw FtpError(FtpError::Kind::SemConexao, QStringLiteral("Não conectado ao servidor de arquivos"));
    if (!controlAlive()) {
        abandon();
        throw FtpError(FtpError::Kind::ConexaoReiniciada,
                       resetMessage(QStringLiteral("a conexão de controle foi encerrada")));
    }
}

QByteArray FtpClient::Impl::url(const QString& path) const
{
    QString host = session.host;
    if (host.contains(QLatin1Char(':')))
        host = QLatin1Char('[') + host + QLatin1Char(']');
    // "%2F" makes the path absolute instead of relative to the login directory.
    QByteArray encoded = "%2F";
    const QStringList parts = path.mid(1).split(QLatin1Char('/'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            encoded += '/';
        encoded += QUrl::toPercentEncoding(parts[i]);
    }
    return "ftp://" + QUrl::toAce(host) + ':' + QByteArray::number(session.port) + '/' + encoded;
}

QString FtpClient::Impl::absolute(const QString& name) const
{
    return dir == QLatin1String("/") ? dir + name : dir + QLatin1Char('/') + name;
}

void FtpClient::Impl::prepare(const QByteArray& target)
{
    CURL* h = curl.get();
    if (added)
        curl_multi_remove_handle(multi.get(), h);
    added = false;
    curl_easy_reset(h);
    replies.clear();
    error[0] = '\0';
    uploading = false;
    curl_easy_setopt(h, CURLOPT_URL, target.constData());
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_USERNAME, session.user.toUtf8().constData());
    curl_easy_setopt(h, CURLOPT_PASSWORD, session.password.toUtf8().constData());
    // Every command names its full path: no CWD before it.
    curl_easy_setopt(h, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_NOCWD));
    curl_easy_setopt(h, CURLOPT_FTPPORT, nullptr); // passive

    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(std::max(1, session.connectTimeoutMs)));
    const long responseSeconds = std::max(1L, long((session.responseTimeoutMs + 999) / 1000));
    curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, responseSeconds);
    // A data connection that stops moving counts as an unanswering server too.
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, responseSeconds);
    curl_easy_setopt(h, CURLOPT_TCP_KEEPALIVE, 1L);
    curl_easy_setopt(h, CURLOPT_TCP_KEEPIDLE, 60L);
    curl_easy_setopt(h, CURLOPT_TCP_KEEPINTVL, 30L);

    // Explicit TLS (AUTH TLS) on control and data connections. TLS 1.2 at most: with 1.3 (whose
    // session tickets come after the handshake) this libcurl does not reliably resume the control
    // connection's session on the data connections, and servers that require that, as vsftpd does
    // by default, refuse the transfer with 522 (about 4 transfers in 10 on one connection).
    useTls(h, session.tlsRequired, session.caFile, TlsCeiling::Tls12);
    if (session.tlsRequired)
        curl_easy_setopt(h, CURLOPT_FTPSSLAUTH, long(CURLFTPAUTH_TLS));

    // Larger reads than curl's 16 KB default: fewer passes through the loop and the sink per
    // megabyte of a large download.
    curl_easy_setopt(h, CURLOPT_BUFFERSIZE, kReceiveBufferBytes);
    if (lcFtpCommands().isDebugEnabled()) {
        curl_easy_setopt(h, CURLOPT_DEBUGFUNCTION, &logCommand);
        curl_easy_setopt(h, CURLOPT_VERBOSE, 1L);
    }
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &collectBytes);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &replies);
    if (progress) {
        curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &Impl::onProgress);
        curl_easy_setopt(h, CURLOPT_XFERINFODATA, this);
    }
}

// curl sends TYPE itself, and only when the connection is not in that type yet: each type
// change costs one command, and none is sent twice. In ASCII curl rewrites line ends (LF to
// CR LF on upload, even after a CR; CR LF or a lone CR to LF on download); the upload source
// and the download sink undo that, so the file's bytes are what goes on the wire and what comes
// back, with CR LF line ends.
void FtpClient::Impl::useTransferType()
{
    curl_easy_setopt(curl.get(), CURLOPT_TRANSFERTEXT, ascii() ? 1L : 0L);
}

// The transfer's bytes go to `sink`, within `limits`.
void FtpClient::Impl::receiveInto(DownloadSink& sink, const TransferLimits& limits)
{
    sink.maxBytes = limits.maxBytes;
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, &writeToSink);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &sink);
    if (limits.deadlineMs > 0)
        curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT_MS, long(limits.deadlineMs));
}

int FtpClient::Impl::onProgress(void* self, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow)
{
    const Impl* impl = static_cast<Impl*>(self);
    try {
        if (impl->uploading)
            impl->progress(ulNow, ulTotal);
        else
            impl->progress(dlNow, dlTotal);
    } catch (...) {
        return 1; // an exception cannot cross curl; ending the transfer reports it as aborted
    }
    return 0;
}

void FtpClient::Impl::perform(const QString& what, const DownloadSink* sink)
{
    const CURLcode rc = run();
    if (rc != CURLE_OK)
        fail(what, rc, sink);
}

// Commands without a transfer, after the login on the directory's URL.
void FtpClient::Impl::runCommands(const CurlStringList& commands, const QString& what)
{
    prepare(dirUrl());
    curl_easy_setopt(curl.get(), CURLOPT_NOBODY, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_POSTQUOTE, commands.get());
    perform(what);
}

// The operation prepared on the easy handle, to its end, waking at least every kMaxWaitMs.
CURLcode FtpClient::Impl::run()
{
    CURLM* m = multi.get();
    CURL* h = curl.get();
    if (!m || curl_multi_add_handle(m, h) != CURLM_OK)
        return CURLE_FAILED_INIT;
    added = true;
    int running = 1;
    while (running > 0) {
        if (curl_multi_perform(m, &running) != CURLM_OK)
            return CURLE_OUT_OF_MEMORY;
        if (running == 0)
            break;
        long timeout = -1;
        curl_multi_timeout(m, &timeout);
        const int waitMs = timeout < 0 || timeout > kMaxWaitMs ? kMaxWaitMs : int(timeout);
        if (curl_multi_poll(m, nullptr, 0, waitMs, nullptr) != CURLM_OK)
            return CURLE_OUT_OF_MEMORY;
    }
    CURLcode rc = CURLE_OK;
    int left = 0;
    while (const CURLMsg* message = curl_multi_info_read(m, &left)) {
        if (message->msg == CURLMSG_DONE && message->easy_handle == h)
            rc = message->data.result;
    }
    return rc;
}

QString FtpClient::Impl::lastReply() const
{
    const QList<QByteArray> lines = replies.trimmed().split('\n');
    return lines.isEmpty() ? QString() : QString::fromUtf8(lines.last()).trimmed();
}

namespace {

// What kind of failure a curl result and the last reply code are.
FtpError::Kind kindOf(CURLcode rc, long code, bool dropped, bool refused, bool overLimit)
{
    using Kind = FtpError::Kind;
    if (overLimit)
        return Kind::Limite;
    if (dropped)
        return Kind::ConexaoReiniciada;
    if (code == 522) // the server refused the data connection's TLS (e.g. no session reuse)
        return Kind::Tls;
    switch (rc) {
    case CURLE_OPERATION_TIMEDOUT:
        return Kind::TempoEsgotado;
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_LOGIN_DENIED:
    case CURLE_FTP_WEIRD_SERVER_REPLY:
    case CURLE_FTP_CANT_GET_HOST:
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_WEIRD_PASV_REPLY:
        return Kind::SemConexao;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_SHUTDOWN_FAILED:
        return Kind::Tls;
    case CURLE_WRITE_ERROR:
    case CURLE_READ_ERROR:
        return Kind::Local;
    default:
        return refused ? Kind::Recusa : Kind::Outro;
    }
}

} // namespace

void FtpClient::Impl::fail(const QString& what, CURLcode rc, const DownloadSink* sink)
{
    const bool overLimit = sink && sink->overLimit;
    long code = 0;
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &code);
    const QString detail = error[0] ? QString::fromUtf8(error).trimmed() : QString::fromUtf8(curl_easy_strerror(rc));
    QString text = QStringLiteral("%1: %2 (curl %3)").arg(what, detail).arg(int(rc));
    const QString reply = lastReply();
    if (code >= 400 && !reply.isEmpty())
        text += QStringLiteral("; resposta do servidor: ") + reply;

    const bool dropped = rc == CURLE_SEND_ERROR || rc == CURLE_RECV_ERROR || rc == CURLE_GOT_NOTHING || code == 421
        || detail.contains(QLatin1String("reset by peer"), Qt::CaseInsensitive);
    // A refusal by the server leaves the session usable; after anything else (a timeout, an
    // abort, a broken connection) replies could arrive out of step, so the session ends.
    const bool refused = rc == CURLE_REMOTE_ACCESS_DENIED || rc == CURLE_QUOTE_ERROR || rc == CURLE_UPLOAD_FAILED
        || rc == CURLE_REMOTE_FILE_NOT_FOUND || rc == CURLE_FTP_COULDNT_RETR_FILE;
    if (overLimit)
        text = QStringLiteral("%1: passa do limite de %2 bytes").arg(what).arg(sink->maxBytes);
    if (dropped || !refused || !controlAlive())
        abandon();
    const FtpError::Kind kind = kindOf(rc, code, dropped, refused, overLimit);
    // The operation names remote files only; the server's own text stays out of the log.
    qCDebug(lcFtp).noquote() << QStringLiteral("%1: %2 (curl %3, reply %4)")
                                    .arg(what, QLatin1String(FtpError::kindName(kind)))
                                    .arg(int(rc))
                                    .arg(code);
    throw FtpError(kind, dropped ? resetMessage(text) : text);
}

void FtpClient::Impl::close() noexcept
{
    open = false;
    added = false;
    curl = newCurlHandle(); // leaves the multi handle on the way
    multi = newMulti();     // cleaning up the old one sends QUIT and closes its connection
}

// Ends a session that failed without a QUIT: a frozen server would keep it waiting for the
// reply. Shutting the socket down makes curl's own QUIT fail at once.
void FtpClient::Impl::abandon() noexcept
{
    curl_socket_t socket = CURL_SOCKET_BAD;
    if (curl && curl_easy_getinfo(curl.get(), CURLINFO_ACTIVESOCKET, &socket) == CURLE_OK && socket != CURL_SOCKET_BAD)
        ::shutdown(socket, SHUT_RDWR);
    close();
}

FtpClient::FtpClient(FtpSettings settings) : m_impl(std::make_unique<Impl>())
{
    m_impl->settings = std::move(settings);
}

FtpClient::~FtpClient() = default;

void FtpClient::setSettings(const FtpSettings& settings)
{
    m_impl->settings = settings;
}

const FtpSettings& FtpClient::settings() const
{
    return m_impl->settings;
}

void FtpClient::setPassive(bool) {}

void FtpClient::setTransferType(TransferType type)
{
    m_impl->type = type;
}

FtpClient::TransferType FtpClient::transferType() const
{
    return m_impl->type;
}

void FtpClient::setProgress(Progress progress)
{
    m_impl->progress = std::move(progress);
}

void FtpClient::connect()
{
    Impl& d = *m_impl;
    d.close();
    if (!d.curl || !d.multi)
        throw FtpError(FtpError::Kind::Local, QStringLiteral("Não foi possível iniciar o cliente de FTP"));
    d.session = d.settings;
    d.dir = QStringLiteral("/");
    d.prepare(d.dirUrl());
    curl_easy_setopt(d.curl.get(), CURLOPT_NOBODY, 1L);
    d.perform(
        QStringLiteral("Falha ao conectar ao servidor de arquivos %1:%2").arg(d.session.host).arg(d.session.port));
    d.open = true;
    qCDebug(lcFtp).noquote() << QStringLiteral("connected to %1:%2, TLS %3")
                                    .arg(d.session.host)
                                    .arg(d.session.port)
                                    .arg(d.session.tlsRequired ? QStringLiteral("required") : QStringLiteral("off"));
}

void FtpClient::disconnect()
{
    m_impl->close();
}

bool FtpClient::connected() const
{
    return m_impl->open && m_impl->controlAlive();
}

void FtpClient::changeDir(const QString& absoluteDir)
{
    Impl& d = *m_impl;
    checkName(absoluteDir, false);
    d.requireOpen();
    const QString previous = d.dir;
    d.dir = QDir::cleanPath(QDir(d.dir).absoluteFilePath(absoluteDir));
    try {
        d.runCommands({QStringLiteral("CWD ") + d.dir},
                      QStringLiteral("Falha ao mudar para o diretório %1").arg(d.dir));
    } catch (const FtpError&) {
        d.dir = previous;
        throw;
    }
}

void FtpClient::enterDir(const QString& absoluteDir)
{
    checkName(absoluteDir, false);
    m_impl->dir = QDir::cleanPath(QDir(m_impl->dir).absoluteFilePath(absoluteDir));
}

QString FtpClient::currentDir() const
{
    return m_impl->dir;
}

void FtpClient::upload(const QString& localPath, const QString& remoteName)
{
    Impl& d = *m_impl;
    checkName(remoteName, true);
    d.requireOpen();
    QFile file(localPath);
    if (!file.open(QIODevice::ReadOnly))
        throw FtpError(FtpError::Kind::Local,
                       QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(localPath, file.errorString()));
    d.prepare(d.url(d.absolute(remoteName)));
    CURL* h = d.curl.get();
    d.uploading = true;
    d.useTransferType();
    curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(h, CURLOPT_APPEND, 0L);
    UploadSource source{&file, d.ascii()};
    curl_easy_setopt(h, CURLOPT_READFUNCTION, &readFromSource);
    curl_easy_setopt(h, CURLOPT_READDATA, &source);
    // In ASCII a lone LF would go as CR LF: the size on the wire is not known beforehand.
    curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, d.ascii() ? curl_off_t(-1) : curl_off_t(file.size()));
    d.perform(QStringLiteral("Falha ao enviar %1").arg(remoteName));
}

void FtpClient::rename(const QString& from, const QString& to)
{
    Impl& d = *m_impl;
    checkName(from, true);
    checkName(to, true);
    d.requireOpen();
    d.runCommands({QStringLiteral("RNFR ") + d.absolute(from), QStringLiteral("RNTO ") + d.absolute(to)},
                  QStringLiteral("Falha ao renomear %1 para %2").arg(from, to));
}

void FtpClient::download(const QString& remoteName, const QString& localPath, const TransferLimits& limits)
{
    Impl& d = *m_impl;
    checkName(remoteName, true);
    d.requireOpen();
    // The transfer goes to a temporary file beside localPath (owner read/write only) that
    // replaces it once complete, and is removed otherwise. Not synced to disk: that would cost
    // a quarter of a large download's time, for files that are read at once; the program
    // update syncs the new program before it installs it.
    QTemporaryFile file(localPath + QStringLiteral(".XXXXXX"));
    if (!file.open())
        throw FtpError(FtpError::Kind::Local,
                       QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(localPath, file.errorString()));
    d.prepare(d.url(d.absolute(remoteName)));
    d.useTransferType();
    // Servers refuse SIZE in ASCII mode, and the size on the server is not the size here; in
    // binary mode the size is only asked for when a progress report shows the total.
    if (d.ascii() || !d.progress)
        curl_easy_setopt(d.curl.get(), CURLOPT_IGNORE_CONTENT_LENGTH, 1L);
    DownloadSink sink{&file};
    sink.restoreCrLf = d.ascii();
    d.receiveInto(sink, limits);
    d.perform(QStringLiteral("Falha ao baixar %1").arg(remoteName), &sink);
    if (!file.flush())
        throw FtpError(FtpError::Kind::Local,
                       QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(localPath, file.errorString()));
    if (std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(localPath).constData()) != 0)
        throw FtpError(FtpError::Kind::Local,
                       QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                           .arg(localPath, QString::fromLocal8Bit(std::strerror(errno))));
    file.setAutoRemove(false);
}

void FtpClient::remove(const QString& remoteName)
{
    Impl& d = *m_impl;
    checkName(remoteName, true);
    d.requireOpen();
    d.runCommands({QStringLiteral("DELE ") + d.absolute(remoteName)},
                  QStringLiteral("Falha ao apagar %1").arg(remoteName));
}

void FtpClient::noop()
{
    Impl& d = *m_impl;
    d.requireOpen();
    d.runCommands({QStringLiteral("NOOP")}, QStringLiteral("Falha no NOOP"));
}

std::vector<FtpEntry> FtpClient::list()
{
    Impl& d = *m_impl;
    d.requireOpen();
    QByteArray listing;
    QBuffer buffer(&listing);
    buffer.open(QIODevice::WriteOnly);
    // A listing is always ASCII (curl sends TYPE A when needed); the parser takes LF line ends.
    d.prepare(d.dirUrl());
    DownloadSink sink{&buffer};
    d.receiveInto(sink, d.session.listLimits);
    d.perform(QStringLiteral("Falha ao listar %1").arg(d.dir), &sink);

    std::vector<FtpEntry> entries;
    for (const QByteArray& raw : listing.split('\n')) {
        const QByteArray line = raw.endsWith('\r') ? raw.chopped(1) : raw;
        const QRegularExpressionMatch m = kListLine.match(QString::fromUtf8(line));
        if (!m.hasMatch())
            continue; // "total n" and lines of other formats
        QString name = m.captured(3);
        if (m.captured(1) == QLatin1String("l"))
            name = name.section(QStringLiteral(" -> "), 0, 0);
        if (name == QLatin1String(".") || name == QLatin1String(".."))
            continue;
        entries.push_back({name, m.captured(2).toLongLong(), m.captured(1) == QLatin1String("d")});
    }
    return entries;
}

#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

// Bounds of one download; 0 means no bound.
struct TransferLimits
{
    qint64 maxBytes = 0; // more bytes than this ends the transfer with Kind::Limite
    int deadlineMs = 0;  // the whole transfer, connection included; past it Kind::TempoEsgotado
};

// Connection settings of one FTP account.
struct FtpSettings
{
    QString host;
    int port = 21;
    QString user;
    QString password;
    bool tlsRequired = true; // explicit TLS (AUTH TLS) on control and data connections
    QString caFile;          // extra CAs to trust (PEM); empty: the system's store
    int connectTimeoutMs = 60000;
    int responseTimeoutMs = 60000;
    // A directory listing comes from the server whole into memory: at most 1 MiB in 30 s.
    TransferLimits listLimits{1024 * 1024, 30000};
};

// An FTP failure: its kind, for callers to decide on, and a message for people. The message
// never contains the password. A connection reset by the peer, or a control connection that the
// server dropped, is of kind ConexaoReiniciada and carries "10054" in its message.
class FtpError : public std::runtime_error
{
public:
    enum class Kind {
        Recusa,            // the server refused the command (file not there, no right); session usable
        ConexaoReiniciada, // reset by the peer, or the control connection was dropped
        SemConexao,        // no session: could not connect, or not connected
        TempoEsgotado,     // no reply in time, or the transfer passed its deadline
        Tls,               // TLS handshake or certificate verification failed
        Limite,            // the transfer passed its size limit
        Local,             // a local file could not be read or written
        NomeInvalido,      // a name that cannot go into an FTP command
        Outro,
    };

    FtpError(Kind kind, const QString& message);
    Kind kind() const { return m_kind; }
    QString message() const;
    // The kind's name, for log lines.
    static const char* kindName(Kind kind);

private:
    Kind m_kind;
};

struct FtpEntry
{
    QString name;
    qint64 size = 0;
    bool directory = false;
};

// One FTP client over one reused control connection (passive mode only).
// Not thread-safe: callers serialise its use.
class FtpClient
{
public:
    enum class TransferType { Ascii, Binary };
    // Progress of the running transfer: bytes done and total (0 when unknown).
    using Progress = std::function<void(qint64 done, qint64 total)>;

    explicit FtpClient(FtpSettings settings = {});
    ~FtpClient();
    FtpClient(const FtpClient&) = delete;
    FtpClient& operator=(const FtpClient&) = delete;

    void setSettings(const FtpSettings& settings); // takes effect at the next connect
    const FtpSettings& settings() const;

    void setPassive(bool on); // only passive mode is supported; false is ignored
    // Ascii: TYPE A, with the file's own bytes on the wire (text files carry CR LF); a download
    // gets CR LF line ends (a lone CR or LF from the server too), and the server may store its
    // own line ends. Binary: TYPE I, every byte as it is. TYPE goes only when the type changes.
    void setTransferType(TransferType type);
    TransferType transferType() const;
    void setProgress(Progress progress);

    void connect();         // logs in (closing an open session first); throws FtpError
    void disconnect();      // closes the control connection; never throws
    bool connected() const; // the control connection is open and alive

    void changeDir(const QString& absoluteDir); // throws when the directory does not exist
    // Takes the directory for the names that follow without asking the server (every command
    // names its full path): a missing directory shows at the first operation in it.
    void enterDir(const QString& absoluteDir);
    QString currentDir() const;
    void upload(const QString& localPath, const QString& remoteName); // new file, not appended
    void rename(const QString& from, const QString& to);
    // Replaces localPath only when the transfer completed within `limits` (written under a
    // temporary name first, owner read/write only); on failure localPath is left as it was.
    void download(const QString& remoteName, const QString& localPath, const TransferLimits& limits = {});
    void remove(const QString& remoteName);
    void noop();
    // Plain LIST of the current directory, within the settings' listLimits.
    std::vector<FtpEntry> list();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

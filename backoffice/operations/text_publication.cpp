/*
 * Converts texts to and from the bytes of the publication folder, and reads and replaces the files
 * there. publishText() accepts just the editable names and encodes, then hands over to
 * publishBytes(), which takes any bare file name. With a store, the write happens inside an
 * audited change and is undone if that change fails afterwards; without one, the file is simply
 * written.
 */
#include "backoffice/operations/text_publication.h"

#include "backoffice/operations/audit_trail.h"
#include "backoffice/operations/audited_change.h"
#include "backoffice/safe_file.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

// "812 bytes, SHA-256 1a2b3c4d5e6f": tells two versions apart without copying a text.
QString summary(const std::optional<QByteArray>& bytes)
{
    // No bytes means no file, which the audit row shows as an empty text; a file of zero bytes
    // still gets a summary, beginning "0 bytes".
    if (!bytes)
        return QString();
    return QStringLiteral("%1 bytes, SHA-256 %2")
        .arg(bytes->size())
        .arg(QString::fromLatin1(QCryptographicHash::hash(*bytes, QCryptographicHash::Sha256).toHex().left(12)));
}

// The name is appended to the folder's path, so a slash or ".." would lead out of the folder, and
// a zero character would cut the path short when it reaches the system.
bool isBareName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

} // namespace

bool TextPublication::isEditableName(const QString& name)
{
    static const QRegularExpression partner(QStringLiteral("^([0-9]{11}|[0-9]{14})\\.txt$"));
    return name == GeneralInformation || name == Privacy || name == Promotions || partner.match(name).hasMatch();
}

std::optional<QByteArray> TextPublication::encode(const QString& text, OperationProblem* problem)
{
    QString lines = text;
    // Each kind of line end first becomes LF, and then each LF becomes CRLF: "a\r\nb\rc" goes
    // through "a\nb\nc" to "a\r\nb\r\nc". Expanding LF at once would double the CR of a line end
    // that already was CRLF.
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    lines.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    // A round trip tells, whatever the converter does with unmappable characters.
    QStringEncoder encoder("windows-1252");
    QStringDecoder decoder("windows-1252");
    const QByteArray bytes = encoder.encode(lines);
    if (encoder.hasError() || decoder.decode(bytes) != lines) {
        *problem = {OperationProblem::Rule::TextOutsideCodePage, QStringLiteral("text")};
        return std::nullopt;
    }
    // Measured on the encoded bytes, so the CR added to each line counts towards the limit.
    if (bytes.size() > MaxBytes) {
        *problem = {OperationProblem::Rule::TextTooLarge, QStringLiteral("text"), {QString::number(MaxBytes)}};
        return std::nullopt;
    }
    return bytes;
}

QString TextPublication::decode(const QByteArray& bytes)
{
    QString text;
    // The marks are looked for first, since bytes without one are taken as Windows-1252 and a mark
    // would then show up as stray letters. The three bytes of the UTF-8 mark are cut off here.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        text = QString::fromUtf8(bytes.mid(3));
    else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        text = QStringDecoder(QStringConverter::Utf16).decode(bytes); // takes the mark for its byte order
    else
        text = QStringDecoder("windows-1252").decode(bytes);
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

std::optional<QByteArray> TextPublication::read(const SpoolLayout& layout, const QString& name, QString* error)
{
    if (!isBareName(name)) {
        *error = QStringLiteral("%1 is not a file name").arg(name);
        return std::nullopt;
    }
    // A missing file is an answer, not an error: it gives empty bytes, and nullopt is kept for a
    // bad name or a failed read. A caller that must tell a missing file from an empty one has to
    // ask separately, as publishBytes() does.
    QByteArray bytes;
    bool missing = false;
    if (!SafeFile::readRegular(QFile::encodeName(layout.publication() + QLatin1Char('/') + name), MaxBytes, &bytes,
                               error, std::nullopt, &missing))
        return missing ? std::optional<QByteArray>(QByteArray()) : std::nullopt;
    return bytes;
}

OperationResult TextPublication::publishText(const QString& name, const QString& text)
{
    if (!isEditableName(name))
        return OperationResult::invalid(OperationProblem::of(OperationProblem::Rule::NotAFetchedText, {name}));
    OperationProblem problem;
    const std::optional<QByteArray> bytes = encode(text, &problem);
    if (!bytes)
        return OperationResult::invalid(problem);
    return publishBytes(name, *bytes);
}

OperationResult TextPublication::publishBytes(const QString& name, const QByteArray& bytes)
{
    if (!isBareName(name))
        return OperationResult::invalid(OperationProblem::of(OperationProblem::Rule::NotAFileName, {name}));
    // The same limit that read() uses, so a file published here can be read back as the earlier
    // content next time.
    if (bytes.size() > MaxBytes)
        return OperationResult::invalid(
            OperationProblem::of(OperationProblem::Rule::FileTooLarge, {name, QString::number(MaxBytes)}));
    QString error;
    if (!m_layout.prepareFtpFolders(&error))
        return OperationResult::failed(error);
    const QString target = m_layout.publication() + QLatin1Char('/') + name;
    // Used for the new content and for putting the earlier one back, so both take the same atomic
    // write and the same owner step.
    const auto write = [&](const QByteArray& content, QString* why) {
        return SafeFile::writeAtomically(m_layout.publication(), target, content, why)
            && SafeFile::takeFolderOwner(target, why);
    };
    if (!m_store)
        return write(bytes, &error) ? OperationResult::done() : OperationResult::failed(error);

    // The earlier content, put back when the audit row's transaction fails after the write.
    std::optional<QByteArray> earlier = read(m_layout, name, &error);
    // Stops before anything is overwritten: without the earlier content there would be nothing to
    // put back.
    if (!earlier)
        return OperationResult::failed(QStringLiteral("cannot keep the earlier %1: %2").arg(name, error));
    // Needed beside `earlier`, which is empty for a missing file too. It decides whether undoing
    // means rewriting the old content or removing the new file.
    const bool existed = QFile::exists(target);
    bool written = false;
    const OperationResult result = AuditedChange::run(*m_store, [&] {
        // Recorded before the file is touched, so a failure to record leaves the published file as
        // it was.
        AuditTrail(*m_store).record(m_actor, QStringLiteral("publish"), name, summary(existed ? earlier : std::nullopt),
                                    summary(bytes));
        if (!write(bytes, &error))
            return OperationResult::failed(error);
        // Marks that the new content is in place, so a later failure must undo it.
        written = true;
        return OperationResult::done();
    });
    if (!result.ok() && written) {
        // A failure while undoing is not reported; the caller gets the result that made the
        // undoing necessary.
        QString ignored;
        if (existed)
            write(*earlier, &ignored);
        else
            QFile::remove(target);
    }
    return result;
}

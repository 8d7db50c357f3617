/*
 * Reads a POST body into the fields and files of a ConsoleRequest, choosing the parser by content
 * type. Both parsers cap the number and size of what they accept and stop at the first violation
 * with a reason. Entries read before a failure stay in the request, so the caller must discard it
 * on false.
 */
#include "form_body.h"

#include <QRegularExpression>
#include <QUrlQuery>

namespace FormBody {

namespace {

bool readUrlEncoded(const QByteArray& body, ConsoleRequest* request, QString* error)
{
    const QList<QByteArray> pairs = body.split('&');
    if (pairs.size() > MaxFields) {
        *error = QStringLiteral("campos demais");
        return false;
    }
    for (const QByteArray& pair : pairs) {
        if (pair.isEmpty())
            continue;
        // Splits at the first "=", so "a=b=c" gives the value "b=c"; a pair without one becomes a
        // field with an empty value.
        const qsizetype equals = pair.indexOf('=');
        QByteArray name = equals < 0 ? pair : pair.left(equals);
        QByteArray value = equals < 0 ? QByteArray() : pair.mid(equals + 1);
        // Plus signs must be replaced before percent decoding: "a%2Bb+c" becomes "a+b c", while
        // the reverse order would lose the real plus.
        name.replace('+', ' ');
        value.replace('+', ' ');
        // Measured on the encoded text, where one byte may take three characters, hence the factor
        // 3.
        if (value.size() > 3 * MaxFieldBytes) {
            *error = QStringLiteral("um campo longo demais");
            return false;
        }
        // A repeated name keeps its last value.
        request->fields.insert(QString::fromUtf8(QByteArray::fromPercentEncoding(name)),
                               QString::fromUtf8(QByteArray::fromPercentEncoding(value)));
    }
    return true;
}

// The value of `key="..."` in a Content-Disposition line.
QString parameter(const QByteArray& line, const QByteArray& key)
{
    // The parameter must follow the line's start or a semicolon; otherwise "name" would also be
    // found inside "filename". The key goes into the pattern unescaped, so pass plain words only.
    const QRegularExpression pattern(QStringLiteral("(?:^|;)\\s*%1=\"([^\"]*)\"").arg(QString::fromLatin1(key)),
                                     QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(QString::fromUtf8(line));
    return match.hasMatch() ? match.captured(1) : QString();
}

bool readMultipart(const QByteArray& contentType, const QByteArray& body, ConsoleRequest* request, QString* error)
{
    static const QRegularExpression boundaryPattern(QStringLiteral("boundary=\"?([^\";]{1,70})\"?"));
    const QRegularExpressionMatch match = boundaryPattern.match(QString::fromLatin1(contentType));
    if (!match.hasMatch()) {
        *error = QStringLiteral("envio em partes sem o separador (boundary)");
        return false;
    }
    const QByteArray delimiter = "--" + match.captured(1).toLatin1();
    // Anything before the first delimiter is skipped.
    qsizetype at = body.indexOf(delimiter);
    int parts = 0;
    while (at >= 0) {
        at += delimiter.size();
        // Two dashes after a delimiter close the form, the only successful way out of the loop;
        // each break falls through to the malformed error.
        if (body.mid(at, 2) == "--")
            return true;
        if (body.mid(at, 2) != "\r\n")
            break;
        at += 2;
        const qsizetype headersEnd = body.indexOf("\r\n\r\n", at);
        // The line break before a delimiter belongs to the delimiter, so it is searched for as one
        // and stays out of the content.
        const qsizetype next = body.indexOf("\r\n" + delimiter, at);
        // A blank line found beyond the next delimiter belongs to a later part, which means this
        // one has no end to its headers.
        if (headersEnd < 0 || next < 0 || headersEnd > next || ++parts > MaxFields)
            break;
        QByteArray disposition;
        for (const QByteArray& line : body.mid(at, headersEnd - at).split('\n')) {
            // sizeof counts the literal's terminating zero, so 1 is taken off to skip exactly the
            // header's name.
            if (line.trimmed().toLower().startsWith("content-disposition:"))
                disposition = line.trimmed().mid(int(sizeof("content-disposition:") - 1));
        }
        const QString name = parameter(disposition, "name");
        const QByteArray content = body.mid(headersEnd + 4, next - headersEnd - 4);
        if (name.isEmpty())
            break;
        // The presence of a filename decides between file and field, and with it which size cap
        // applies.
        if (disposition.contains("filename=")) {
            if (content.size() > MaxFileBytes) {
                *error = QStringLiteral("o arquivo é grande demais");
                return false;
            }
            request->files.insert(name, UploadedFile{parameter(disposition, "filename"), content});
        } else {
            if (content.size() > MaxFieldBytes) {
                *error = QStringLiteral("um campo longo demais");
                return false;
            }
            request->fields.insert(name, QString::fromUtf8(content));
        }
        // Steps over the line break only, leaving the position on the delimiter that the loop's
        // head then skips.
        at = next + 2;
    }
    *error = QStringLiteral("envio em partes malformado");
    return false;
}

} // namespace

bool read(const QByteArray& contentType, const QByteArray& body, ConsoleRequest* request, QString* error)
{
    const QByteArray type = contentType.split(';').first().trimmed().toLower();
    // An empty body counts as a form without fields, whatever its content type.
    if (body.isEmpty())
        return true;
    if (type == "application/x-www-form-urlencoded")
        return readUrlEncoded(body, request, error);
    if (type == "multipart/form-data")
        return readMultipart(contentType, body, request, error);
    *error = QStringLiteral("o conteúdo não é um formulário");
    return false;
}

} // namespace FormBody

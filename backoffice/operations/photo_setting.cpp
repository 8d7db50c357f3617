#include "backoffice/operations/photo_setting.h"

#include "backoffice/document_check.h"
#include "backoffice/member_repository.h"
#include "backoffice/operations/audit_trail.h"
#include "backoffice/operations/audited_change.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <cmath>

namespace {

const QByteArray kPngSignature("\x89PNG\r\n\x1a\n");

QString photoText(qint64 bytes)
{
    return bytes > 0 ? QStringLiteral("photo of %1 bytes").arg(bytes) : QStringLiteral("no photo");
}

QByteArray pngOf(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// A PNG or JPEG picture as a PNG within `limit` bytes, scaled down as far as it takes; empty
// when the bytes are no such picture.
QByteArray fittedPng(const QByteArray& picture, qint64 limit)
{
    QBuffer buffer;
    buffer.setData(picture);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (reader.format() != "png" && reader.format() != "jpeg")
        return QByteArray();
    reader.setAutoTransform(true); // a camera's JPEG shown upright
    QImage image = reader.read();
    if (image.isNull())
        return QByteArray();
    QByteArray png = pngOf(image);
    // A PNG's size follows its area: shrink both sides by the root of the excess, with a margin.
    while (png.size() > limit && image.width() > 1 && image.height() > 1) {
        const double factor = std::sqrt(double(limit) / double(png.size())) * 0.9;
        image = image.scaled(std::max(1, int(image.width() * factor)), std::max(1, int(image.height() * factor)),
                             Qt::KeepAspectRatio, Qt::SmoothTransformation);
        png = pngOf(image);
    }
    return png.size() > limit ? QByteArray() : png;
}

} // namespace

PhotoSettingResult PhotoSetting::run(const QString& cpfcnpj, const QByteArray& picture)
{
    PhotoSettingResult result;
    if (picture.size() > MaxGivenBytes) {
        result.take(OperationResult::invalid(OperationProblem(
            OperationProblem::Rule::PictureTooLarge, QStringLiteral("photo"), {QString::number(MaxGivenBytes)})));
        return result;
    }
    // The login sends the stored bytes as they are: a PNG that fits is kept byte for byte.
    const bool keep = picture.startsWith(kPngSignature) && picture.size() <= MaxStoredBytes;
    const QByteArray png = keep ? picture : fittedPng(picture, MaxStoredBytes);
    if (png.isEmpty()) {
        result.take(OperationResult::invalid({OperationProblem::Rule::NotAPicture, QStringLiteral("photo")}));
        return result;
    }
    const QString document = DocumentCheck::padded(cpfcnpj);
    result.take(AuditedChange::run(m_store, [&] {
        MemberRepository members(m_store);
        const std::optional<qint64> earlier = members.photoSize(document);
        if (!earlier)
            return OperationResult::refused(OperationProblem::of(OperationProblem::Rule::NoMember, {cpfcnpj}));
        members.setPhoto(document, png);
        AuditTrail(m_store).record(m_actor, QStringLiteral("photo set"), document, photoText(*earlier),
                                   photoText(png.size()));
        return OperationResult::done();
    }));
    result.storedBytes = png.size();
    result.converted = !keep;
    return result;
}

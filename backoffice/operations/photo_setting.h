#pragma once

#include "backoffice/operations/actor.h"
#include "backoffice/operations/operation_result.h"
#include "exchange/answer_limits.h"

#include <QByteArray>

class Store;

struct PhotoSettingResult : OperationResult
{
    qint64 storedBytes = 0;
    bool converted = false; // re-encoded as PNG (a JPEG, or a picture scaled down to fit)
};

// Stores a member's photo as the PNG that a login sends ("photo set"). A PNG within the
// program's limit is kept byte for byte; a JPEG, or a larger picture, is re-encoded as PNG and
// scaled down until it fits, since the program refuses a bigger photo.
class PhotoSetting
{
public:
    static constexpr qint64 MaxStoredBytes = LimiteFoto;
    // What may be given at all (an upload): a picture beyond this is refused unread.
    static constexpr qint64 MaxGivenBytes = 20 * 1024 * 1024;

    PhotoSetting(Store& store, const Actor& actor) : m_store(store), m_actor(actor) {}

    PhotoSettingResult run(const QString& cpfcnpj, const QByteArray& picture);

private:
    Store& m_store;
    Actor m_actor;
};

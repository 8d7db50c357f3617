/*
 * Writes and parses the first line of an answer and compares its document echo with a requester's.
 */
#include "answer_first_line.h"

#include "wire_fields.h"

bool AnswerFirstLine::echoes(const QString& other) const
{
    // Both sides are padded, so "11144477735" matches "00011144477735".
    return WireFields::documento14(document) == WireFields::documento14(other);
}

QString AnswerFirstLine::write() const
{
    return status + WireFields::documento14(document) + version;
}

// Sixteen characters are enough and leave the version empty; anything past the 22nd is ignored.
// `first` is untouched on failure.
bool AnswerFirstLine::read(const QString& line, AnswerFirstLine* first, QString* reason)
{
    if (line.size() < 16) {
        *reason =
            QStringLiteral("answer line 1 of %1 characters, fewer than the 16 of status and echo").arg(line.size());
        return false;
    }
    if (!WireFields::digits(line.mid(2, 14))) {
        *reason = QStringLiteral("echo of the document is not 14 digits");
        return false;
    }
    *first = {line.left(2), line.mid(2, 14), line.mid(16, 6)};
    return true;
}

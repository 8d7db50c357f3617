/*
 * Builds refusals and acceptances and turns them into file bytes; the version is passed only when
 * encoding, so an answer can be built without it.
 */
#include "answer.h"

#include "exchange/answer_first_line.h"
#include "exchange/text_file.h"

Answer Answer::refusal(const QString& status, const QString& document, const QString& message)
{
    Answer answer;
    answer.status = status;
    answer.document = document;
    answer.lines = {message};
    return answer;
}

Answer Answer::accepted(const QString& document, const QStringList& lines)
{
    // No photo and no afterDelivery are set here; the caller adds them when needed.
    Answer answer;
    answer.status = AnswerStatus::Accepted;
    answer.document = document;
    answer.lines = lines;
    return answer;
}

QByteArray Answer::encode(const QString& version) const
{
    QStringList file;
    file << AnswerFirstLine{status, document, version}.write();
    file << lines;
    return TextFile::encode(file);
}

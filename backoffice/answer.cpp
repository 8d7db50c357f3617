#include "answer.h"

#include "exchange/field_layout.h"
#include "exchange/text_file.h"

Answer Answer::refusal(const QString& status, const QString& document, const QString& message)
{
    Answer answer;
    answer.status = status;
    answer.document = document;
    answer.lines = {message};
    return answer;
}

QByteArray Answer::encode(const QString& version) const
{
    QStringList file;
    file << status + Preenche(QStringLiteral("0"), QStringLiteral("E"), 14, document) + version;
    file << lines;
    return TextFile::encode(file);
}

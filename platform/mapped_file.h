#pragma once

#include <QFile>
#include <QString>

// A whole file mapped read-only into memory, so that a large program file is hashed or signed
// without being copied. An empty file gives size 0 and a valid pointer.
class MappedFile
{
public:
    // False with `error` set when the file cannot be opened or mapped.
    bool open(const QString& path, QString* error);

    const unsigned char* data() const { return m_data; }
    qint64 size() const { return m_size; }

private:
    QFile m_file;
    const unsigned char* m_data = nullptr;
    qint64 m_size = 0;
};

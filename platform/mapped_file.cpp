/*
 * Opens a file and maps all of it; the pointer stays valid only while this object keeps the file
 * open.
 */
#include "mapped_file.h"

#include <QFileInfo>

bool MappedFile::open(const QString& path, QString* error)
{
    static const unsigned char empty = 0;
    m_file.setFileName(path);
    if (!QFileInfo(path).isFile() || !m_file.open(QIODevice::ReadOnly)) {
        *error = m_file.errorString();
        return false;
    }
    m_size = m_file.size();
    // A mapping of zero bytes would fail, so an empty file points at a static byte instead.
    if (m_size == 0) {
        m_data = &empty;
        return true;
    }
    m_data = m_file.map(0, m_size);
    if (!m_data) {
        *error = m_file.errorString();
        return false;
    }
    return true;
}

#pragma once

#include <QString>
#include <QTemporaryDir>

// A temporary folder that is the process's current directory (the working folder of the
// program's local files) while this object lives; the previous current directory comes back
// and the folder is removed on destruction.
class TestFolder
{
public:
    TestFolder();
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    bool isValid() const { return m_valid; }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    QString m_previous;
    bool m_valid = false;
};

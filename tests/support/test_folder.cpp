/*
 * Moves the process into a temporary folder, and out before m_dir deletes it.
 */
#include "test_folder.h"

#include <QDir>

TestFolder::TestFolder() : m_previous(QDir::currentPath())
{
    m_valid = m_dir.isValid() && QDir::setCurrent(m_dir.path());
}

TestFolder::~TestFolder()
{
    QDir::setCurrent(m_previous);
}

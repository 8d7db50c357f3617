#pragma once

#include <QString>

// Runs one layout's reader on a line and gives its reason for refusing it (empty when it was read).
template<typename Layout>
QString refusal(const QString& line)
{
    Layout record;
    QString reason;
    return Layout::read(line, &record, &reason) ? QString() : reason;
}

/*
 * Installs a Qt message handler that formats each message and writes it to standard output.
 */
#include "log_output.h"

#include <QString>

#include <cstdio>
#include <mutex>

namespace LogOutput {

namespace {

void writeLine(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    static std::mutex mutex;
    const QByteArray line = qFormatLogMessage(type, context, message).toUtf8() + '\n';
    // Formatting is done before the lock, which covers just the write and flush that must not
    // interleave.
    std::lock_guard<std::mutex> lock(mutex);
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
    std::fflush(stdout);
}

} // namespace

void toStandardOutput()
{
    qSetMessagePattern(QStringLiteral("%{if-debug}%{category}: %{endif}%{message}"));
    qInstallMessageHandler(writeLine);
}

} // namespace LogOutput

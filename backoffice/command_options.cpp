#include "command_options.h"

#include "admin_command.h"

#include <cstdio>

CommandOptions::CommandOptions(const QString& usage) : m_usage(usage)
{
    m_parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    m_parser.addOption(QCommandLineOption(QStringLiteral("help"), QStringLiteral("Shows this help.")));
}

void CommandOptions::add(const QString& name, const QString& valueName, const QString& description, bool required,
                         const QString& defaultValue)
{
    QCommandLineOption option(name, description, valueName);
    if (!defaultValue.isEmpty())
        option.setDefaultValue(defaultValue);
    m_parser.addOption(option);
    m_entries.append({name, valueName, description, required});
}

void CommandOptions::addHidden(const QString& name, const QString& valueName)
{
    QCommandLineOption option(name, QString(), valueName);
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    m_parser.addOption(option);
}

bool CommandOptions::parse(const QStringList& arguments)
{
    if (!m_parser.parse(QStringList{QStringLiteral("zumlet-backoffice")} + arguments)) {
        usageError(m_parser.errorText());
        m_exitCode = ExitCode::Usage;
        return false;
    }
    if (m_parser.isSet(QStringLiteral("help"))) {
        print(helpText());
        m_exitCode = ExitCode::Ok;
        return false;
    }
    for (const Entry& entry : m_entries) {
        if (entry.required && !m_parser.isSet(entry.name)) {
            usageError(QStringLiteral("--%1 is required").arg(entry.name));
            m_exitCode = ExitCode::Usage;
            return false;
        }
    }
    return true;
}

QString CommandOptions::value(const QString& name) const
{
    // A null text would be bound as SQL NULL.
    const QString text = m_parser.value(name);
    return text.isNull() ? QStringLiteral("") : text;
}

void CommandOptions::usageError(const QString& text) const
{
    error(text);
    std::fputs(qPrintable(QStringLiteral("usage: zumlet-backoffice %1\n(--help for the options)\n").arg(m_usage)),
               stderr);
}

bool CommandOptions::anyUsageError(const QStringList& problems) const
{
    for (const QString& problem : problems) {
        if (!problem.isEmpty()) {
            usageError(problem);
            return true;
        }
    }
    return false;
}

void CommandOptions::error(const QString& text)
{
    std::fputs(qPrintable(QStringLiteral("zumlet-backoffice: error: %1\n").arg(text)), stderr);
}

void CommandOptions::print(const QString& text)
{
    std::fputs(qPrintable(text + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

QString CommandOptions::helpText() const
{
    QString text = QStringLiteral("usage: zumlet-backoffice %1\n\noptions:\n").arg(m_usage);
    for (const Entry& entry : m_entries) {
        const QString left = QStringLiteral("  --%1 %2").arg(entry.name, entry.valueName);
        text += left.leftJustified(28) + QLatin1Char(' ') + entry.description
            + (entry.required ? QStringLiteral(" (required)") : QString()) + QLatin1Char('\n');
    }
    text += QStringLiteral("  --help").leftJustified(28) + QStringLiteral(" Shows this help.");
    return text;
}

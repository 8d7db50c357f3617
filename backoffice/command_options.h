#pragma once

#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>

// The options of one command: parsing, required options, --help and uniform messages.
class CommandOptions
{
public:
    // `usage` is the synopsis line, e.g. "member add --database URL --cpfcnpj DIGITS ...".
    explicit CommandOptions(const QString& usage);

    // An option taking a value. `required` options must be given.
    void add(const QString& name, const QString& valueName, const QString& description, bool required = false,
             const QString& defaultValue = QString());
    // An option left out of --help (test hooks).
    void addHidden(const QString& name, const QString& valueName);

    // Parses the arguments; on false the caller returns exitCode(): --help was printed (Ok) or
    // a usage error with the usage (Usage).
    bool parse(const QStringList& arguments);
    int exitCode() const { return m_exitCode; }

    // The option's value; an empty (never a null) text when it is not given.
    QString value(const QString& name) const;
    bool isSet(const QString& name) const { return m_parser.isSet(name); }
    QStringList positional() const { return m_parser.positionalArguments(); }

    // "zumlet-backoffice: error: <text>" on standard error, and the usage for usage errors.
    void usageError(const QString& text) const;
    // Reports the first non-empty problem as a usage error; true when there was one.
    bool anyUsageError(const QStringList& problems) const;
    static void error(const QString& text);
    static void print(const QString& text);

    // "COMMAND --a A --b B [--config FILE] [--c C]": the required options of a table of options
    // (each with name, valueName and required), the settings file, then the others.
    template<typename Option>
    static QString synopsis(const QString& command, const QList<Option>& options)
    {
        QString required;
        QString optional;
        for (const Option& option : options) {
            const QString text =
                QStringLiteral("--%1 %2").arg(QLatin1String(option.name), QLatin1String(option.valueName));
            if (option.required)
                required += QLatin1Char(' ') + text;
            else
                optional += QStringLiteral(" [%1]").arg(text);
        }
        return command + required + QStringLiteral(" [--config FILE]") + optional;
    }

private:
    QString helpText() const;

    struct Entry
    {
        QString name;
        QString valueName;
        QString description;
        bool required;
    };

    QString m_usage;
    QCommandLineParser m_parser;
    QList<Entry> m_entries;
    int m_exitCode = 0;
};

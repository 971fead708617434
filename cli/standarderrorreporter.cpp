/*
 * Sends reports to standard error as UTF-8 text. The overrides only choose what to say and drop
 * the file name or title that comes with it; writeLine adds the prefix, flattens line breaks and
 * does the output.
 */
#include "standarderrorreporter.h"

#include <cstdio>
#include <utility>

StandardErrorReporter::StandardErrorReporter(QString prefix) : m_prefix(std::move(prefix)) {}

void StandardErrorReporter::formatError(const QString &message, const QString &)
{
    writeLine(message);
}

void StandardErrorReporter::unknownExtension(const QString &prompt,
                                             const std::optional<ReadyMadeFormat> &ready)
{
    writeLine(prompt);
    // Both values go in through one arg call, so a name that itself holds "%1" is not substituted
    // again.
    if (ready)
        writeLine(QStringLiteral("a ready-made format fits: %1 store-format '%2' --preset '%2'")
                      .arg(m_prefix, ready->name));
}

void StandardErrorReporter::failed(const QString &text, const QString &)
{
    writeLine(text);
}

void StandardErrorReporter::notice(const QString &text, const QString &)
{
    writeLine(text);
}

void StandardErrorReporter::writeLine(const QString &text) const
{
    QString line = text;
    // The pair goes first: replaced singly, "a\r\nb" would get two blanks.
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QByteArray bytes = (m_prefix + QLatin1String(": ") + line + QLatin1Char('\n')).toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

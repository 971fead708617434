#include "standarderrorreporter.h"

#include <cstdio>
#include <utility>

StandardErrorReporter::StandardErrorReporter(QString prefix) : m_prefix(std::move(prefix)) {}

Reporter::Button StandardErrorReporter::ShowMessage(const QString &text, Style, const QString &)
{
    WriteLine(text);
    // No one is there to answer: a prompt's OK would only ask for the format manager.
    return Button::Cancel;
}

void StandardErrorReporter::OfferReadyMadeFormat(const QString &name)
{
    WriteLine(QStringLiteral("a ready-made format fits: %1 store-format '%2' --preset '%2'")
                  .arg(m_prefix, name));
}

void StandardErrorReporter::WriteLine(const QString &text) const
{
    QString line = text;
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QByteArray bytes = (m_prefix + QLatin1String(": ") + line + QLatin1Char('\n')).toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

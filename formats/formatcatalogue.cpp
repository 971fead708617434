#include "formatcatalogue.h"

#include "failure.h"
#include "formatname.h"
#include "pathhelpers.h"
#include "readaskind.h"
#include "readymadeformat.h"
#include "reporter.h"
#include "settingsstore.h"
#include "systemnames.h"

#include <functional>

namespace {

const QString PendingKey = QStringLiteral("?");
const QString ExtensionKey = QStringLiteral("Extension");
const QString HeaderKey = QStringLiteral("Header");
const QString BodyKey = QStringLiteral("Body");
const QString FooterKey = QStringLiteral("Footer");
const QString EscapingKey = QStringLiteral("Escaping");
const QString SeparatorKey = QStringLiteral("Separator");
const QString CommentsKey = QStringLiteral("Comments");
const QString ReadAsKey = QStringLiteral("ReadAs");
const QString XmlEscaping = QStringLiteral("XML");
const QString BackslashSeparator = QStringLiteral("\\");

QString indexKey(int number)
{
    return QString::number(number);
}

// The Index walk: handles each name from number 0 up to the first empty one, then the pending
// entry adopted there. handle gives true to end the walk early; Walk then gives true too.
bool walk(FormatCatalogue &catalogue, SettingsStore &store,
          const std::function<bool(const QString &)> &handle)
{
    int number = 0;
    for (;;) {
        const QString name = store.ReadSetting(IndexSection, indexKey(number));
        if (name.isEmpty())
            break;
        if (handle(name))
            return true;
        ++number;
    }
    const QString adopted = catalogue.AdoptPendingEntry(number);
    return !adopted.isEmpty() && handle(adopted);
}

} // namespace

// The prompts are kept in English, the source language, and translated where they are shown.
const QString FormatCatalogue::SavePrompt = QString::fromUtf8(QT_TRANSLATE_NOOP(
    "FormatCatalogue", "The file extension for this file is unknown.  Please create a format for "
                       "this file."));
const QString FormatCatalogue::LoadPrompt = QString::fromUtf8(QT_TRANSLATE_NOOP(
    "FormatCatalogue", "The file extension on this file is unknown.  Please create a format for "
                       "this file."));

FormatCatalogue::FormatCatalogue(SettingsStore &store, Reporter &reporter)
    : m_store(store), m_reporter(reporter)
{}

bool FormatCatalogue::holdsRefusedCharacter(const QString &name)
{
    for (const QChar c : name) {
        if (c == QLatin1Char('|') || c.category() == QChar::Other_Control)
            return true;
    }
    return false;
}

bool FormatCatalogue::isStorableNewName(const QString &name)
{
    return isStorableName(name) && !holdsRefusedCharacter(name);
}

bool FormatCatalogue::isStorableName(const QString &name)
{
    // The system's own sections, and what stands for a format still to be named, known by its
    // exact text: another letter case of it is a name like any.
    return !name.trimmed().isEmpty() && !sameFormatName(name, IndexSection) &&
           !sameFormatName(name, InitialisationSection) && name != NewFormatName;
}

QStringList FormatCatalogue::ListFormatNames()
{
    SettingsStore::Transaction transaction(m_store);
    QStringList names;
    walk(*this, m_store, [&](const QString &name) {
        names.append(name);
        return false;
    });
    transaction.commit();
    return names;
}

QString FormatCatalogue::AdoptPendingEntry(int number)
{
    SettingsStore::Transaction transaction(m_store);
    const QString name = m_store.ReadSetting(IndexSection, PendingKey);
    if (name.isEmpty())
        return QString();
    m_store.RemoveSetting(IndexSection, PendingKey);
    m_store.WriteSetting(IndexSection, indexKey(number), name);
    transaction.commit();
    return name;
}

std::optional<QString> FormatCatalogue::FindFormatByExtension(const QString &extension,
                                                              const QString &prompt)
{
    if (std::optional<QString> found = formatOfExtension(extension))
        return found;
    promptForFormat(extension, prompt, ReadyMadeFormat::forExtension(extension));
    return std::nullopt;
}

std::optional<QString> FormatCatalogue::findFormatForPath(const QString &path,
                                                          const QString &namedFormat,
                                                          const QString &prompt)
{
    if (!namedFormat.isEmpty())
        return namedFormat;
    const QString extension = ExtensionOfPath(path);
    if (std::optional<QString> found = formatOfExtension(extension))
        return found;
    promptForFormat(extension, prompt, ReadyMadeFormat::forFile(path, extension));
    return std::nullopt;
}

std::optional<QString> FormatCatalogue::formatOfExtension(const QString &extension)
{
    std::optional<QString> found;
    SettingsStore::Transaction transaction(m_store);
    walk(*this, m_store, [&](const QString &name) {
        if (m_store.ReadSetting(name, ExtensionKey) != extension)
            return false;
        found = name;
        return true;
    });
    transaction.commit();
    return found;
}

void FormatCatalogue::promptForFormat(const QString &extension, const QString &prompt,
                                      std::optional<ReadyMadeFormat> ready)
{
    // A ready-made format is offered under the file's own extension, so that the next attempt
    // finds it once stored. The database is released before the user is told.
    if (ready)
        ready->format.extension = extension;
    m_reporter.unknownExtension(tr(prompt.toUtf8().constData()), ready);
}

PlayListFormat FormatCatalogue::LoadFormat(const QString &name)
{
    SettingsStore::Transaction transaction(m_store);
    PlayListFormat format;
    format.extension = m_store.ReadSetting(name, ExtensionKey);
    format.header = m_store.ReadSetting(name, HeaderKey);
    format.body = m_store.ReadSetting(name, BodyKey);
    format.footer = m_store.ReadSetting(name, FooterKey);
    // A value that no version of the program writes reads as the option's absence.
    if (m_store.ReadSetting(name, EscapingKey).compare(XmlEscaping, Qt::CaseInsensitive) == 0)
        format.options.escaping = FormatOptions::Escaping::Xml;
    if (m_store.ReadSetting(name, SeparatorKey) == BackslashSeparator)
        format.options.separator = FormatOptions::Separator::Backslash;
    format.options.comments = m_store.ReadSetting(name, CommentsKey);
    format.options.readAs =
        readAsNamed(m_store.ReadSetting(name, ReadAsKey)).value_or(FormatOptions::ReadAs::Template);
    transaction.commit();
    return format;
}

QString FormatCatalogue::StoreFormat(const QString &name, const QString &extension,
                                     const QString &header, const QString &body,
                                     const QString &footer, int numberForNew)
{
    return StoreFormat(name, {extension, header, body, footer, {}}, numberForNew);
}

QString FormatCatalogue::StoreFormat(const QString &givenName, const PlayListFormat &format,
                                     int numberForNew)
{
    const QString &extension = format.extension;
    if (givenName.isEmpty())
        return QString();
    if (!isStorableName(givenName))
        throw Failure(Failure::InvalidCall, tr("A format cannot be named \"%1\"").arg(givenName));

    SettingsStore::Transaction transaction(m_store);
    QString name = givenName;
    const bool known = walk(*this, m_store, [&](const QString &existing) {
        if (!sameFormatName(existing, givenName))
            return false;
        name = existing;
        return true;
    });
    if (!known && holdsRefusedCharacter(name))
        throw Failure(Failure::InvalidCall,
                      tr("A format name cannot hold \"|\" or control characters"));
    try {
        m_store.RemoveSection(name);
    } catch (const Failure &failure) {
        if (failure.number() != Failure::InvalidCall)
            throw;
        // A new format. A number that another name took since the caller counted (another
        // process stored a format meanwhile) would lose that name: take the next free one.
        int number = numberForNew;
        for (;;) {
            const QString holder = m_store.ReadSetting(IndexSection, indexKey(number));
            if (holder.isEmpty() || sameFormatName(holder, name))
                break;
            ++number;
        }
        m_store.WriteSetting(IndexSection, indexKey(number), name);
    }
    const QString stored =
        extension.startsWith(QLatin1Char('.')) ? extension : QLatin1Char('.') + extension;
    m_store.WriteSetting(name, ExtensionKey, stored);
    m_store.WriteSetting(name, HeaderKey, format.header);
    m_store.WriteSetting(name, BodyKey, format.body);
    m_store.WriteSetting(name, FooterKey, format.footer);
    // Only the options that differ from their absence are written: a format without any has
    // exactly today's four keys.
    if (format.options.escaping == FormatOptions::Escaping::Xml)
        m_store.WriteSetting(name, EscapingKey, XmlEscaping);
    if (format.options.separator == FormatOptions::Separator::Backslash)
        m_store.WriteSetting(name, SeparatorKey, BackslashSeparator);
    if (!format.options.comments.isEmpty())
        m_store.WriteSetting(name, CommentsKey, format.options.comments);
    if (format.options.readAs != FormatOptions::ReadAs::Template)
        m_store.WriteSetting(name, ReadAsKey, readAsName(format.options.readAs));
    transaction.commit();
    return stored;
}

void FormatCatalogue::DeleteFormat(int number, const QString &name, int scanLimit)
{
    SettingsStore::Transaction transaction(m_store);
    std::optional<Failure> failure;
    // Only the Index entry that holds this name goes: when the caller's number is out of date
    // (another process renumbered meanwhile) it may stand for a different format now.
    int entry = number;
    if (!sameFormatName(m_store.ReadSetting(IndexSection, indexKey(number)), name)) {
        entry = -1;
        for (int n = 0; n <= scanLimit && entry < 0; ++n)
            if (sameFormatName(m_store.ReadSetting(IndexSection, indexKey(n)), name))
                entry = n;
    }
    if (entry >= 0) {
        try {
            m_store.RemoveSetting(IndexSection, indexKey(entry));
        } catch (const Failure &caught) {
            if (caught.number() != Failure::InvalidCall)
                failure = caught;
        }
    }
    // The system's own sections are never a format's, whatever the Index held.
    if (isStorableName(name)) {
        try {
            m_store.RemoveSection(name);
        } catch (const Failure &caught) {
            if (caught.number() != Failure::InvalidCall)
                failure = caught;
        }
    }
    if (failure)
        throw *failure;
    // A caller that counted before another process added formats passes too low a limit; the
    // scan then reaches to the end of the names right above it, so that no gap hides them.
    int limit = scanLimit;
    while (!m_store.ReadSetting(IndexSection, indexKey(limit + 1)).isEmpty())
        ++limit;
    RenumberIndex(limit);
    transaction.commit();
}

void FormatCatalogue::RenumberIndex(int scanLimit)
{
    SettingsStore::Transaction transaction(m_store);
    QStringList names;
    for (int number = 0; number <= scanLimit; ++number) {
        const QString name = m_store.ReadSetting(IndexSection, indexKey(number));
        if (name.isEmpty())
            continue;
        names.append(name);
        m_store.RemoveSetting(IndexSection, indexKey(number));
    }
    const QString pending = m_store.ReadSetting(IndexSection, PendingKey);
    if (!pending.isEmpty()) {
        m_store.RemoveSetting(IndexSection, PendingKey);
        names.append(pending);
    }
    for (int number = 0; number < names.size(); ++number)
        m_store.WriteSetting(IndexSection, indexKey(number), names.at(number));
    transaction.commit();
}

QString FormatCatalogue::BuildDialogFilter()
{
    SettingsStore::Transaction transaction(m_store);
    QString filter;
    walk(*this, m_store, [&](const QString &name) {
        filter += name + QStringLiteral("|*") + m_store.ReadSetting(name, ExtensionKey) +
                  QLatin1Char('|');
        return false;
    });
    transaction.commit();
    return filter + tr("All Files") + QStringLiteral("|*.*");
}

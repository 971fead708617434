#pragma once

#include "playlistformat.h"
#include "readymadeformat.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <optional>

class Reporter;
class SettingsStore;

// The stored set of play-list formats: the "Index" section numbers the names ("0", "1", ...,
// and the pending entry "?"), and each format keeps its four strings and its options in a section
// of its name. Nothing is kept in memory: every call reads the store afresh, in one transaction.
class FormatCatalogue
{
    Q_DECLARE_TR_FUNCTIONS(FormatCatalogue)

public:
    FormatCatalogue(SettingsStore &store, Reporter &reporter);

    // Prompts that the writer and the reader pass to FindFormatByExtension.
    static const QString SavePrompt;
    static const QString LoadPrompt;

    // False for the names that can never be formats: empty (also after trimming), "Index" and
    // "Initialisation" in any letter case, and "New Format" exactly.
    static bool isStorableName(const QString &name);
    // True for a name holding "|" (the dialog filter's separator) or a control character (a line
    // break splits the listing of names): refused for new formats. Existing formats with such a
    // name load, change and delete as any other.
    static bool holdsRefusedCharacter(const QString &name);
    // What a new format may be named: storable, with no refused character.
    static bool isStorableNewName(const QString &name);

    QStringList ListFormatNames();
    QString AdoptPendingEntry(int number);
    // The first format (in Index order) whose extension equals extension exactly; otherwise the
    // unknown-extension report with prompt, and no format.
    std::optional<QString> FindFormatByExtension(const QString &extension, const QString &prompt);
    // The format of a play list: the one the caller names (its format option), else the one of
    // the path's extension as FindFormatByExtension finds it, except that the ready-made format
    // offered is chosen by the file's content where it tells (ReadyMadeFormat::forFile).
    std::optional<QString> findFormatForPath(const QString &path, const QString &namedFormat,
                                             const QString &prompt);
    // The walk of FindFormatByExtension alone: no prompt when none has it.
    std::optional<QString> formatOfExtension(const QString &extension);
    PlayListFormat LoadFormat(const QString &name);
    // Gives the extension as stored. An empty name stores nothing and gives "".
    // Failure::InvalidCall (5) for any other name that IsStorableName refuses, and for a new
    // format's name that HoldsRefusedCharacter. An existing format (SameFormatName) keeps its own
    // spelling, so that its section and its Index entry agree. A new format whose numberForNew
    // another name holds by now takes the next free number above it.
    QString StoreFormat(const QString &name, const QString &extension, const QString &header,
                        const QString &body, const QString &footer, int numberForNew);
    // The same with the format's options; those equal to their absence are not written.
    QString StoreFormat(const QString &name, const PlayListFormat &format, int numberForNew);
    // Removes the Index entry only where it holds name (at number, else the first one up to
    // scanLimit), and never a section that IsStorableName refuses.
    void DeleteFormat(int number, const QString &name, int scanLimit);
    void RenumberIndex(int scanLimit);
    // "Name|*.ext|...|All Files|*.*"
    QString BuildDialogFilter();

private:
    // The prompt for an extension that no format has, offering ready when there is one.
    void promptForFormat(const QString &extension, const QString &prompt,
                         std::optional<ReadyMadeFormat> ready);

    SettingsStore &m_store;
    Reporter &m_reporter;
};

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <set>
#include <string_view>
#include <unordered_map>
#include <vector>

// The files under some folders by name, from one walk: what the search for moved files looks
// in. Links are followed, but a folder is read once: a link back to a folder being read (a
// loop) is skipped and counted, as is a folder that cannot be read. Hidden folders (a name
// beginning with ".") are left out unless asked for. Names are kept as the file system's bytes.
class NameIndex
{
public:
    // Told now and then the number of files found so far; false stops the walk.
    using Progress = std::function<bool(qsizetype found)>;

    struct Summary
    {
        qsizetype files = 0;
        qsizetype folders = 0;    // read
        qsizetype loops = 0;      // links to a folder that was being read, skipped
        qsizetype unreadable = 0; // folders that could not be read, skipped
    };

    // Walks each folder and all its subfolders. False when progress stopped it: what was found
    // up to then is kept.
    bool build(const QStringList &folders, bool hidden = false, const Progress &progress = {});

    const Summary &summary() const { return m_summary; }

    // The paths of the files called name, in the letter case given / in any letter case.
    QStringList named(const QString &name) const;
    QStringList namedIgnoringCase(const QString &name) const;

    // The letter case folded, as the lookup ignoring case compares names.
    static QByteArray folded(std::string_view name);

private:
    struct File
    {
        quint32 folder;
        quint32 offset; // of its name in m_names
        quint32 length;
    };
    using Lookup = std::unordered_multimap<std::string_view, quint32>;

    bool walk(const QByteArray &folder, std::vector<std::pair<quint64, quint64>> &reading);
    void addFile(quint32 folder, std::string_view name);
    std::string_view nameOf(const File &file) const;
    QString pathOf(const File &file) const;
    QStringList pathsOf(const Lookup &lookup, std::string_view key) const;
    void makeLookup() const;
    void makeFoldedLookup() const;

    bool m_hidden = false;
    Progress m_progress;
    qsizetype m_reported = 0;
    bool m_stopped = false;
    Summary m_summary;
    std::vector<QByteArray> m_folders;
    std::vector<File> m_files;
    std::string m_names;
    std::set<std::pair<quint64, quint64>> m_read; // (device, inode) of every folder read
    // Made at the first lookup of each kind, once the names no longer move.
    mutable bool m_lookupMade = false;
    mutable bool m_foldedLookupMade = false;
    mutable Lookup m_byName;
    mutable std::string m_foldedNames;
    mutable Lookup m_byFoldedName;
};

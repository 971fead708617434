#pragma once

#include <QString>

#include <optional>
#include <vector>

// Replaces the start of paths: an old folder by a new one, at a folder boundary. Of several old
// folders the longest that matches wins. An old folder written as a Windows path (a drive
// letter, or a "\") matches the drive paths that lists from Windows keep ("D:/Music/a.mp3")
// without regard to letter case and with either separator, and what follows it in a path gets
// "/" between its folders.
class FolderMap
{
public:
    struct Pair
    {
        QString from;
        QString to;
    };

    // "OLD=NEW", split at the first "="; nothing when there is no "=" or OLD is empty.
    static std::optional<Pair> parsePair(const QString &text);

    // False (and nothing added) for an empty old folder.
    bool add(const QString &from, const QString &to);
    bool isEmpty() const { return m_pairs.empty(); }

    // The path with its old folder replaced by the new one; nothing when no old folder
    // matches.
    std::optional<QString> mapped(const QString &path) const;

    // Whether text is written as a Windows path: a drive letter and ":" first, or a "\".
    static bool isWindowsPath(const QString &text);

private:
    struct Rule
    {
        QString from; // "/" between folders and none at the end ("" for the root)
        QString to;   // likewise
        bool windows;
    };
    static QString trimmed(QString folder);

    std::vector<Rule> m_pairs; // the longest old folder first
};

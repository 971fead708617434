#pragma once

#include "playlist.h"

#include <QRegularExpression>
#include <QSet>
#include <QString>

#include <functional>

// Finds the files inside folders and all their subfolders whose names match a pattern, in name
// order, a subfolder's files at the subfolder's place among the names. Hidden files and folders
// are left out, as the file view leaves them out. Links to folders are followed, but a folder
// reached a second time (a link loop, or a link to a folder already read) is not read again.
class FolderScanner
{
public:
    // Told now and then how many files were found so far; false stops the scan.
    using Progress = std::function<bool(qsizetype found)>;

    explicit FolderScanner(QRegularExpression pattern, Progress progress = Progress());

    // Appends the files found in folder, each with its own folder. False when stopped: what
    // was found up to then is in entries.
    bool scan(const QString &folder, PlayList &entries);

    qsizetype found() const { return m_found; }

private:
    bool scanFolder(const QString &folder, PlayList &entries);
    bool report();

    QRegularExpression m_pattern;
    Progress m_progress;
    QSet<QString> m_read; // canonical paths of the folders read
    qsizetype m_found = 0;
    qsizetype m_reported = 0;
};

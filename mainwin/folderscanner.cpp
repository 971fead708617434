/*
 * Walks a folder tree depth first and appends the matching files to the caller's list. scan()
 * makes the path absolute for scanFolder(), which calls itself for subfolders and hands a stop
 * from report() up through every level. The folders read and the counts belong to the object, so
 * they carry over from one scan() to the next.
 */
#include "folderscanner.h"

#include "pathhelpers.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// Files found between two reports: often enough that Cancel answers at once.
constexpr qsizetype ReportEvery = 256;

} // namespace

FolderScanner::FolderScanner(QRegularExpression pattern, Progress progress)
    : m_pattern(std::move(pattern)), m_progress(std::move(progress))
{}

bool FolderScanner::scan(const QString &folder, PlayList &entries)
{
    return scanFolder(QFileInfo(folder).absoluteFilePath(), entries);
}

bool FolderScanner::report()
{
    m_reported = m_found;
    return !m_progress || m_progress(m_found);
}

bool FolderScanner::scanFolder(const QString &folder, PlayList &entries)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    // A folder that does not exist or was read before is passed over without stopping the scan.
    if (canonical.isEmpty() || m_read.contains(canonical))
        return true;
    // Entered before the folder's items are read, so that a link back to it from below ends there.
    m_read.insert(canonical);
    if (!report())
        return false;

    // Without QDir::System: no broken links, pipes or devices; without QDir::Hidden: no
    // hidden names.
    QFileInfoList items =
        QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(items.begin(), items.end(), [](const QFileInfo &a, const QFileInfo &b) {
        return compareNames(a.fileName(), b.fileName()) < 0;
    });
    for (const QFileInfo &item : items) {
        const QString path = item.absoluteFilePath();
        if (item.isDir()) {
            if (!scanFolder(path, entries))
                return false;
            continue;
        }
        if (!m_pattern.match(item.fileName()).hasMatch())
            continue;
        entries.append({fileNameOfPath(path), FolderOfPath(path)});
        ++m_found;
        if (m_found - m_reported >= ReportEvery && !report())
            return false;
    }
    return true;
}

/*
 * Picks a file for a missing path by narrowing a list of candidates step by step: name, then
 * shared folders, then tags. Each step runs only while more than one candidate is left, so the tag
 * source, which may have to open files, is asked last and only about ties. The result holds either
 * one path, or the candidates still tied, or neither.
 */
#include "missingfilematcher.h"

#include "nameindex.h"
#include "pathhelpers.h"
#include "tagreader.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// Folders split at either separator: a list from Windows may keep its own.
QStringList foldersOf(const QString &folder)
{
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    // Skipping empty parts makes a doubled or closing separator count for nothing.
    return folder.split(separators, Qt::SkipEmptyParts);
}

bool sameText(const QString &wanted, const QString &found)
{
    return wanted.trimmed().compare(found.trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace

// The index is held by reference and must outlive the matcher.
MissingFileMatcher::MissingFileMatcher(const NameIndex &index, TagSource tags)
    : m_index(index), m_tags(std::move(tags))
{
    if (!m_tags)
        m_tags = [](const QString &path) { return TagReader::read(path).metadata; };
}

int MissingFileMatcher::sharedTail(const QString &folder, const QString &otherFolder)
{
    // Compares from the last folder back, in exact letter case: "/a/Artist/Album" and
    // "/b/Artist/Album" share 2.
    const QStringList a = foldersOf(folder);
    const QStringList b = foldersOf(otherFolder);
    int shared = 0;
    while (shared < a.size() && shared < b.size() &&
           a.at(a.size() - 1 - shared) == b.at(b.size() - 1 - shared))
        ++shared;
    return shared;
}

bool MissingFileMatcher::tagsFit(const EntryMetadata &wanted, const EntryMetadata &file)
{
    // A field the entry lacks asks nothing of the file, so find() makes sure that at least one is
    // set.
    return (wanted.title.isEmpty() || sameText(wanted.title, file.title)) &&
           (wanted.artist.isEmpty() || sameText(wanted.artist, file.artist));
}

MissingFileMatcher::Match MissingFileMatcher::find(const QString &path,
                                                   const EntryMetadata *metadata) const
{
    // A name from Windows may still hold its separators.
    const qsizetype cut =
        std::max(path.lastIndexOf(PathSeparator), path.lastIndexOf(QLatin1Char('\\')));
    // Without a separator cut is -1, and the whole path is the name. A path that ends in a
    // separator has no name and matches nothing.
    const QString name = path.mid(cut + 1);
    const QString folder = cut < 0 ? QString() : path.left(cut);
    if (name.isEmpty())
        return {};
    QStringList candidates = m_index.named(name);
    if (candidates.isEmpty())
        candidates = m_index.namedIgnoringCase(name);
    if (candidates.size() > 1) {
        // Starts below 0 so that candidates sharing no folder at all are kept too, as a tie at 0.
        int best = -1;
        QStringList nearest;
        for (const QString &candidate : std::as_const(candidates)) {
            const int shared = sharedTail(folder, FolderOfPath(candidate));
            if (shared > best) {
                best = shared;
                nearest.clear();
            }
            if (shared == best)
                nearest.append(candidate);
        }
        candidates = nearest;
    }
    if (candidates.size() > 1 && metadata &&
        (!metadata->title.isEmpty() || !metadata->artist.isEmpty())) {
        QStringList fitting;
        for (const QString &candidate : std::as_const(candidates)) {
            if (tagsFit(*metadata, m_tags(candidate)))
                fitting.append(candidate);
        }
        // When no file fits, or several do, the tags decide nothing and all the nearest candidates
        // are given back, not just the fitting ones.
        if (fitting.size() == 1)
            return {fitting.front(), {}};
    }
    if (candidates.size() == 1)
        return {candidates.front(), {}};
    return {QString(), candidates};
}

/*
 * Maps paths from old folders to new ones by a list of rules kept sorted, the longest old folder
 * first. Because add() keeps that order, mapped() can stop at the first rule that matches. Both
 * sides of a rule lose their closing slashes on the way in, so the rest of a path, which begins
 * with "/", can be joined on directly.
 */
#include "foldermap.h"

#include <algorithm>

namespace {

const QChar Slash = QLatin1Char('/');
const QChar Backslash = QLatin1Char('\\');

} // namespace

std::optional<FolderMap::Pair> FolderMap::parsePair(const QString &text)
{
    // Covers both a missing "=" (-1) and an empty OLD (0). "A=B=C" gives "A" and "B=C", and "A="
    // gives an empty new folder.
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    if (equals <= 0)
        return std::nullopt;
    return Pair{text.left(equals), text.mid(equals + 1)};
}

bool FolderMap::isWindowsPath(const QString &text)
{
    const bool drive =
        text.size() >= 2 && text.at(1) == QLatin1Char(':') &&
        ((text.at(0) >= u'a' && text.at(0) <= u'z') || (text.at(0) >= u'A' && text.at(0) <= u'Z'));
    return drive || text.contains(Backslash);
}

QString FolderMap::trimmed(QString folder)
{
    // "/" becomes "", which then matches any path that begins with "/".
    while (folder.endsWith(Slash))
        folder.chop(1);
    return folder;
}

bool FolderMap::add(const QString &from, const QString &to)
{
    if (from.isEmpty())
        return false;
    const bool windows = isWindowsPath(from);
    QString old = from;
    if (windows)
        old.replace(Backslash, Slash);
    Rule rule{trimmed(old), trimmed(to), windows};
    // Stable: of two old folders of one length the one given first is tried first.
    const auto place =
        std::upper_bound(m_pairs.begin(), m_pairs.end(), rule, [](const Rule &a, const Rule &b) {
            return a.from.size() > b.from.size();
        });
    m_pairs.insert(place, std::move(rule));
    return true;
}

std::optional<QString> FolderMap::mapped(const QString &path) const
{
    QString withSlashes; // made once, for the Windows rules
    for (const Rule &rule : m_pairs) {
        const qsizetype length = rule.from.size();
        // Also keeps at(length) below within the path. A path that is just the old folder is not
        // mapped.
        if (path.size() <= length)
            continue;
        if (rule.windows) {
            // The path is longer than a rule here and so not empty: empty means not made yet.
            if (withSlashes.isEmpty()) {
                withSlashes = path;
                withSlashes.replace(Backslash, Slash);
            }
            // The separator test keeps "D:/Music" from matching "D:/Musical/a.mp3".
            if (withSlashes.at(length) != Slash ||
                !withSlashes.startsWith(rule.from, Qt::CaseInsensitive))
                continue;
            // With "D:\Music" mapped to "/srv/music/", "d:\music\Pop\a.mp3" is cut at 8 and gives
            // "/srv/music/Pop/a.mp3".
            return rule.to + withSlashes.sliced(length);
        }
        if (path.at(length) != Slash || !path.startsWith(rule.from))
            continue;
        return rule.to + path.sliced(length);
    }
    return std::nullopt;
}

/*
 * Walks folder trees once and answers later which files have a given name. The walk stores each
 * name in one long string and each file as a folder number with a place in that string, which
 * keeps an entry small. The lookup tables are made at the first question and hold views into the
 * strings, so they are valid only while no walk adds names; build() marks them as out of date for
 * that reason. A further build() adds to what earlier ones found, and folders already read are not
 * read again.
 */
#include "nameindex.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Files found between two reports: often enough that a stop is seen at once.
constexpr qsizetype ReportEvery = 256;

struct DirectoryCloser
{
    void operator()(DIR *directory) const { closedir(directory); }
};

// Both numbers are needed, since inode numbers repeat between file systems.
std::pair<quint64, quint64> idOf(const struct stat &status)
{
    return {quint64(status.st_dev), quint64(status.st_ino)};
}

bool contains(const std::vector<std::pair<quint64, quint64>> &ids, std::pair<quint64, quint64> id)
{
    return std::find(ids.cbegin(), ids.cend(), id) != ids.cend();
}

} // namespace

bool NameIndex::build(const QStringList &folders, bool hidden, const Progress &progress)
{
    m_hidden = hidden;
    m_progress = progress;
    m_stopped = false;
    m_lookupMade = false;
    m_foldedLookupMade = false;
    for (const QString &folder : folders) {
        // A clean absolute path has no closing "/", which walk() and pathOf() rely on when they
        // add one.
        QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
        if (path == QLatin1String("/"))
            path.clear(); // the root's files are "/" and their names
        // The folders from the start folder down to the current one, begun anew for each start
        // folder.
        std::vector<std::pair<quint64, quint64>> reading;
        if (!walk(QFile::encodeName(path), reading))
            return false;
    }
    return true;
}

// False means only that progress stopped the walk. A folder that cannot be read is counted and
// gives true, so that its neighbours are still walked.
bool NameIndex::walk(const QByteArray &folder, std::vector<std::pair<quint64, quint64>> &reading)
{
    const QByteArray shown = folder.isEmpty() ? QByteArray("/") : folder;
    const int descriptor = ::open(shown.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        ++m_summary.unreadable;
        return true;
    }
    struct stat status;
    if (::fstat(descriptor, &status) != 0) {
        ::close(descriptor);
        ++m_summary.unreadable;
        return true;
    }
    const auto id = idOf(status);
    // Must come before the test of m_read: a folder being read is in there as well, and loops
    // would no longer be counted.
    if (contains(reading, id)) {
        ::close(descriptor);
        ++m_summary.loops;
        return true;
    }
    // Reached again by another way (a link to a folder read before): nothing new in it.
    if (m_read.count(id) != 0) {
        ::close(descriptor);
        return true;
    }
    // From here the stream owns the descriptor and closes it. When fdopendir fails it does not,
    // hence the close below.
    std::unique_ptr<DIR, DirectoryCloser> directory(fdopendir(descriptor));
    if (!directory) {
        ::close(descriptor);
        ++m_summary.unreadable;
        return true;
    }
    m_read.insert(id);
    ++m_summary.folders;
    // Taken before the push, so it is the index that this folder gets in m_folders.
    const quint32 number = quint32(m_folders.size());
    m_folders.push_back(folder);

    std::vector<QByteArray> subfolders;
    while (const dirent *item = readdir(directory.get())) {
        const std::string_view name(item->d_name);
        if (name == "." || name == "..")
            continue;
        unsigned char type = item->d_type;
        // Some file systems give no type and report DT_UNKNOWN, so those items are looked up like
        // links. With flags 0 fstatat follows a link, and the name is taken relative to the open
        // folder.
        if (type == DT_LNK || type == DT_UNKNOWN) {
            // What a link leads to (a broken one leads nowhere and is passed over).
            if (::fstatat(descriptor, item->d_name, &status, 0) != 0)
                continue;
            // 0 stands for anything else, such as a socket or a device, and neither branch below
            // takes it.
            type = S_ISDIR(status.st_mode) ? DT_DIR : S_ISREG(status.st_mode) ? DT_REG : 0;
        }
        if (type == DT_REG) {
            addFile(number, name);
            if (m_stopped)
                return false;
        } else if (type == DT_DIR && (m_hidden || name.front() != '.')) {
            subfolders.push_back(folder + '/' + QByteArray(name.data(), qsizetype(name.size())));
        }
    }
    // Closed before going down: a deep tree must not hold a descriptor for every level.
    directory.reset();
    // readdir gives no fixed order. Sorting settles which path is kept for a folder that can be
    // reached in two ways.
    std::sort(subfolders.begin(), subfolders.end());
    // Listed only while its subfolders are walked: a link back up is then a loop, while a link to
    // a finished neighbour is just a folder read before.
    reading.push_back(id);
    for (const QByteArray &subfolder : subfolders) {
        if (!walk(subfolder, reading))
            return false;
    }
    reading.pop_back();
    return !m_stopped;
}

void NameIndex::addFile(quint32 folder, std::string_view name)
{
    // An offset rather than a view, because m_names may move as it grows. It must be taken before
    // the append.
    m_files.push_back({folder, quint32(m_names.size()), quint32(name.size())});
    m_names.append(name);
    ++m_summary.files;
    // Counts from the last report: the first comes at 256 files, the next at 512. Fewer than 256
    // files bring none, and then the walk cannot be stopped.
    if (m_progress && m_summary.files - m_reported >= ReportEvery) {
        m_reported = m_summary.files;
        if (!m_progress(m_summary.files))
            m_stopped = true;
    }
}

// The view holds only until m_names next grows.
std::string_view NameIndex::nameOf(const File &file) const
{
    return std::string_view(m_names).substr(file.offset, file.length);
}

QString NameIndex::pathOf(const File &file) const
{
    // For the root the folder is "", so the path becomes "/" and the name.
    const std::string_view name = nameOf(file);
    return QFile::decodeName(m_folders[file.folder] + '/' +
                             QByteArray(name.data(), qsizetype(name.size())));
}

// The index and the name asked for must both go through this, or they would not compare equal.
// Plain ASCII names take a short way without decoding; others are folded as Unicode and come back
// as UTF-8.
QByteArray NameIndex::folded(std::string_view name)
{
    QByteArray bytes(name.data(), qsizetype(name.size()));
    const bool ascii =
        std::all_of(name.cbegin(), name.cend(), [](char c) { return (unsigned char)c < 0x80; });
    if (ascii)
        return bytes.toLower();
    return QFile::decodeName(bytes).toCaseFolded().toUtf8();
}

// Const, yet it fills mutable members, so a first lookup must not run in two threads at once.
void NameIndex::makeLookup() const
{
    if (m_lookupMade)
        return;
    m_lookupMade = true;
    m_byName.clear();
    m_byName.reserve(m_files.size());
    for (quint32 i = 0; i < quint32(m_files.size()); ++i)
        m_byName.emplace(nameOf(m_files[i]), i);
}

// Only when a name is not found as it stands: most lists that moved keep their names.
void NameIndex::makeFoldedLookup() const
{
    if (m_foldedLookupMade)
        return;
    m_foldedLookupMade = true;
    m_byFoldedName.clear();
    // The folded names, in one buffer that no longer moves once the views into it are made.
    std::vector<std::pair<size_t, size_t>> places;
    // Holds offset and length of each folded name, in the order of m_files, so that i serves for
    // both. "A.mp3" and "b.mp3" give (0, 5) and (5, 5).
    places.reserve(m_files.size());
    m_foldedNames.clear();
    for (const File &file : m_files) {
        const QByteArray folded = NameIndex::folded(nameOf(file));
        places.push_back({m_foldedNames.size(), size_t(folded.size())});
        m_foldedNames.append(folded.constData(), size_t(folded.size()));
    }
    m_byFoldedName.reserve(m_files.size());
    for (quint32 i = 0; i < quint32(places.size()); ++i)
        m_byFoldedName.emplace(
            std::string_view(m_foldedNames).substr(places[i].first, places[i].second), i);
}

QStringList NameIndex::pathsOf(const Lookup &lookup, std::string_view key) const
{
    QStringList paths;
    const auto [first, last] = lookup.equal_range(key);
    for (auto found = first; found != last; ++found)
        paths.append(pathOf(m_files[found->second]));
    // The table keeps equal names in no particular order; sorted, the answer is the same each
    // time.
    paths.sort();
    return paths;
}

QStringList NameIndex::named(const QString &name) const
{
    makeLookup();
    // Turned into file system bytes, the form in which the walk stored the names.
    const QByteArray key = QFile::encodeName(name);
    return pathsOf(m_byName, std::string_view(key.constData(), size_t(key.size())));
}

QStringList NameIndex::namedIgnoringCase(const QString &name) const
{
    makeFoldedLookup();
    const QByteArray encoded = QFile::encodeName(name);
    const QByteArray key = folded(std::string_view(encoded.constData(), size_t(encoded.size())));
    return pathsOf(m_byFoldedName, std::string_view(key.constData(), size_t(key.size())));
}

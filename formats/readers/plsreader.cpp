/*
 * Reads a PLS list in one pass, streaming entries to the appender while their numbers do not go
 * back. A File key appends its entry at once; the title and length of the same N wait in the
 * m_current fields until a higher N or the end of input closes that entry. Keys of a lower N, or
 * of an entry closed without a File, are gathered in m_late. After the last line, settle merges or
 * appends these and puts the list in N order. All of this relies on m_numbers, whose index i
 * stands for the entry at index i of the list.
 */
#include "plsreader.h"

#include "entrylocation.h"
#include "playlist.h"
#include "playlistappender.h"
#include "playlistinput.h"
#include "textbytes.h"
#include "utf8text.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

namespace {

// The number after a key's name: digits only, and not too many for a qint64.
bool numberOf(QByteArrayView digits, qint64 &n)
{
    // Eighteen digits give at most 999999999999999999, which a qint64 holds; nineteen could
    // overflow in the loop below. With no digits, as in a plain "File=", the key has no number and
    // is passed over.
    if (digits.isEmpty() || digits.size() > 18)
        return false;
    n = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return false;
        n = n * 10 + (c - '0');
    }
    return true;
}

// The title and length that from has, over those of into: keys of one entry that came apart.
void merge(EntryMetadata &into, const EntryMetadata &from)
{
    // An empty title or a negative length means that the key was not given, so it must not wipe
    // out a value already there.
    if (!from.title.isEmpty())
        into.title = from.title;
    if (from.seconds >= 0)
        into.seconds = from.seconds;
}

} // namespace

StandardReader::Outcome PlsReader::read(PlayListInput &input, const StandardReadContext &context,
                                        PlayListAppender &appender)
{
    EntryLocation location(context);
    // Points at a local of this call, so take and appendEntry may only run while read does.
    m_location = &location;
    m_appender = &appender;
    m_haveCurrent = false;
    m_currentHasFile = false;
    m_currentTitle.clear();
    m_currentSeconds = -1;
    m_numbers.clear();
    m_late.clear();

    bool sectionSeen = false;
    bool inPlaylist = false;
    // Stays -1 without a usable count, which is never more than the entries appended, so such a
    // list does not pass for one cut short.
    qint64 promised = -1; // NumberOfEntries
    QByteArrayView bytes;
    while (input.readLineBytes(bytes)) {
        const QByteArrayView line = trimmed(bytes);
        if (line.isEmpty() || line.front() == ';' || line.front() == '#')
            continue;
        if (line.front() == '[') {
            inPlaylist = line.compare(QByteArrayView("[playlist]"), Qt::CaseInsensitive) == 0;
            if (!sectionSeen && !inPlaylist)
                return Outcome::NotThisKind;
            sectionSeen = true;
            continue;
        }
        // Keys before any section: not a list of this kind.
        if (!sectionSeen)
            return Outcome::NotThisKind;
        const qsizetype equals = line.indexOf('=');
        if (!inPlaylist || equals < 0)
            continue;
        const QByteArrayView name = trimmed(line.first(equals));
        const QByteArrayView value = trimmed(line.sliced(equals + 1));
        qint64 n = 0;
        // "File12" leaves "12" for numberOf, while "Filename" fails there and ends up ignored as
        // an unknown key.
        if (startsWithNoCase(name, "file") && numberOf(name.sliced(4), n)) {
            take(Key::File, n, value);
        } else if (startsWithNoCase(name, "title") && numberOf(name.sliced(5), n)) {
            take(Key::Title, n, value);
        } else if (startsWithNoCase(name, "length") && numberOf(name.sliced(6), n)) {
            take(Key::Length, n, value);
        } else if (name.compare(QByteArrayView("numberofentries"), Qt::CaseInsensitive) == 0) {
            qint64 count = 0;
            if (numberOf(value, count))
                promised = count;
        }
    }
    if (!sectionSeen)
        return Outcome::NotThisKind;
    // No higher N follows the last entry to close it. This comes before settle because it may
    // still add to m_late.
    closeCurrent();
    settle();
    // Fewer entries than the list says it holds: the rest was cut off.
    if (promised > qint64(m_numbers.size()))
        return Outcome::CutShort;
    return Outcome::Finished;
}

void PlsReader::take(Key key, qint64 n, QByteArrayView value)
{
    // A location that is not UTF-8 is read as Latin-1 by EntryLocation, a title here.
    const bool latin1 = key == Key::Title && !isUtf8(value);
    const auto titleOf = [&] {
        return latin1 ? QString::fromLatin1(value) : QString::fromUtf8(value);
    };
    // After File1 and File2, a Title1 comes here: entry 1 is no longer the one appended last,
    // which is the only one closeCurrent can give metadata to.
    if (m_haveCurrent && n < m_current) {
        // Back to an earlier entry: kept until the end.
        Gathered &gathered = m_late[n];
        switch (key) {
        case Key::File:
            if (!gathered.hasFile) {
                gathered.hasFile = true;
                // Copied, since value only views the input's bytes and the location is needed
                // after the last line.
                gathered.location = value.toByteArray();
            }
            break;
        case Key::Title:
            gathered.metadata.title = titleOf();
            break;
        case Key::Length: {
            qsizetype i = 0;
            gathered.metadata.seconds = secondsOfBytes(value, i);
            break;
        }
        }
        return;
    }
    // An equal N goes on with the open entry; a higher one must close it before its own File is
    // appended.
    if (!m_haveCurrent || n > m_current) {
        closeCurrent();
        m_haveCurrent = true;
        m_current = n;
    }
    switch (key) {
    case Key::File:
        // A second File for one N: the first counts.
        if (!m_currentHasFile)
            m_currentHasFile = appendEntry(n, value);
        break;
    case Key::Title:
        setUtf8(m_currentTitle, value, latin1);
        break;
    case Key::Length: {
        qsizetype i = 0;
        m_currentSeconds = secondsOfBytes(value, i);
        break;
    }
    }
}

// Hands over the title and length of the open entry and clears them for the next. With Title1,
// File2, File1 the title finds no entry when N becomes 2, so it moves to m_late[1], where File1
// joins it.
void PlsReader::closeCurrent()
{
    if (!m_haveCurrent)
        return;
    if (m_currentHasFile) {
        // The entry appended last is this one.
        m_appender->setListMetadata({viewOf(m_currentTitle), {}, {}, m_currentSeconds});
    } else if (!m_currentTitle.empty() || m_currentSeconds >= 0) {
        // Its File may still come, after later entries.
        merge(m_late[m_current].metadata,
              {QString::fromUtf8(viewOf(m_currentTitle)), {}, {}, m_currentSeconds});
    }
    m_currentHasFile = false;
    m_currentTitle.clear();
    m_currentSeconds = -1;
}

bool PlsReader::appendEntry(qint64 n, QByteArrayView location)
{
    // An empty location names no entry.
    if (!m_location->appendTo(*m_appender, location, EntryLocation::Kind::Path))
        return false;
    // Only after a successful append, or the indexes of m_numbers and the list would drift apart.
    m_numbers.push_back(n);
    return true;
}

void PlsReader::settle()
{
    if (m_late.empty())
        return;
    PlayList &list = m_appender->flushedList();
    std::unordered_map<qint64, qsizetype> indexOf;
    indexOf.reserve(m_numbers.size());
    for (qsizetype i = 0; i < qsizetype(m_numbers.size()); ++i)
        indexOf.emplace(m_numbers[size_t(i)], i);
    for (auto &[n, gathered] : m_late) {
        const auto found = indexOf.find(n);
        if (found != indexOf.end()) {
            // The entry is already in the list, so a late File for it is ignored and only title
            // and length are merged in.
            EntryInfo info = list.info(found->second);
            merge(info.metadata, gathered.metadata);
            if (!info.metadata.isEmpty()) {
                info.tagsKnown = info.fromList = true;
                list.setInfo(found->second, info);
            }
            continue;
        }
        if (!gathered.hasFile)
            continue; // a title or length without a file
        if (!appendEntry(n, gathered.location))
            continue;
        if (!gathered.metadata.isEmpty())
            m_appender->setInfo({gathered.metadata, true, true, false});
        indexOf.emplace(n, qsizetype(m_numbers.size()) - 1);
    }
    m_late.clear();
    if (std::is_sorted(m_numbers.begin(), m_numbers.end()))
        return;
    // order holds old indexes in their new sequence: numbers 1, 3, 2 give 0, 2, 1.
    std::vector<int> order(m_numbers.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [this](int a, int b) { return m_numbers[size_t(a)] < m_numbers[size_t(b)]; });
    // Flushed again, because the loop above may have appended entries since.
    m_appender->flushedList().reorder(order);
    std::sort(m_numbers.begin(), m_numbers.end());
}

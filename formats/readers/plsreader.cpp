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
bool NumberOf(QByteArrayView digits, qint64 &n)
{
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
void Merge(EntryMetadata &into, const EntryMetadata &from)
{
    if (!from.title.isEmpty())
        into.title = from.title;
    if (from.seconds >= 0)
        into.seconds = from.seconds;
}

} // namespace

StandardReader::Outcome PlsReader::Read(PlayListInput &input, const StandardReadContext &context,
                                        PlayListAppender &appender)
{
    EntryLocation location(context);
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
    qint64 promised = -1; // NumberOfEntries
    QByteArrayView bytes;
    while (input.ReadLineBytes(bytes)) {
        const QByteArrayView line = Trimmed(bytes);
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
        const QByteArrayView name = Trimmed(line.first(equals));
        const QByteArrayView value = Trimmed(line.sliced(equals + 1));
        qint64 n = 0;
        if (StartsWithNoCase(name, "file") && NumberOf(name.sliced(4), n)) {
            Take(Key::File, n, value);
        } else if (StartsWithNoCase(name, "title") && NumberOf(name.sliced(5), n)) {
            Take(Key::Title, n, value);
        } else if (StartsWithNoCase(name, "length") && NumberOf(name.sliced(6), n)) {
            Take(Key::Length, n, value);
        } else if (name.compare(QByteArrayView("numberofentries"), Qt::CaseInsensitive) == 0) {
            qint64 count = 0;
            if (NumberOf(value, count))
                promised = count;
        }
    }
    if (!sectionSeen)
        return Outcome::NotThisKind;
    CloseCurrent();
    Settle();
    // Fewer entries than the list says it holds: the rest was cut off.
    if (promised > qint64(m_numbers.size()))
        return Outcome::CutShort;
    return Outcome::Finished;
}

void PlsReader::Take(Key key, qint64 n, QByteArrayView value)
{
    // A location that is not UTF-8 is read as Latin-1 by EntryLocation, a title here.
    const bool latin1 = key == Key::Title && !IsUtf8(value);
    const auto titleOf = [&] {
        return latin1 ? QString::fromLatin1(value) : QString::fromUtf8(value);
    };
    if (m_haveCurrent && n < m_current) {
        // Back to an earlier entry: kept until the end.
        Gathered &gathered = m_late[n];
        switch (key) {
        case Key::File:
            if (!gathered.hasFile) {
                gathered.hasFile = true;
                gathered.location = value.toByteArray();
            }
            break;
        case Key::Title:
            gathered.metadata.title = titleOf();
            break;
        case Key::Length: {
            qsizetype i = 0;
            gathered.metadata.seconds = SecondsOfBytes(value, i);
            break;
        }
        }
        return;
    }
    if (!m_haveCurrent || n > m_current) {
        CloseCurrent();
        m_haveCurrent = true;
        m_current = n;
    }
    switch (key) {
    case Key::File:
        // A second File for one N: the first counts.
        if (!m_currentHasFile)
            m_currentHasFile = AppendEntry(n, value);
        break;
    case Key::Title:
        SetUtf8(m_currentTitle, value, latin1);
        break;
    case Key::Length: {
        qsizetype i = 0;
        m_currentSeconds = SecondsOfBytes(value, i);
        break;
    }
    }
}

void PlsReader::CloseCurrent()
{
    if (!m_haveCurrent)
        return;
    if (m_currentHasFile) {
        // The entry appended last is this one.
        m_appender->SetListMetadata({ViewOf(m_currentTitle), {}, {}, m_currentSeconds});
    } else if (!m_currentTitle.empty() || m_currentSeconds >= 0) {
        // Its File may still come, after later entries.
        Merge(m_late[m_current].metadata,
              {QString::fromUtf8(ViewOf(m_currentTitle)), {}, {}, m_currentSeconds});
    }
    m_currentHasFile = false;
    m_currentTitle.clear();
    m_currentSeconds = -1;
}

bool PlsReader::AppendEntry(qint64 n, QByteArrayView location)
{
    // An empty location names no entry.
    if (!m_location->AppendTo(*m_appender, location, EntryLocation::Kind::Path))
        return false;
    m_numbers.push_back(n);
    return true;
}

void PlsReader::Settle()
{
    if (m_late.empty())
        return;
    PlayList &list = m_appender->FlushedList();
    std::unordered_map<qint64, qsizetype> indexOf;
    indexOf.reserve(m_numbers.size());
    for (qsizetype i = 0; i < qsizetype(m_numbers.size()); ++i)
        indexOf.emplace(m_numbers[size_t(i)], i);
    for (auto &[n, gathered] : m_late) {
        const auto found = indexOf.find(n);
        if (found != indexOf.end()) {
            EntryInfo info = list.Info(found->second);
            Merge(info.metadata, gathered.metadata);
            if (!info.metadata.IsEmpty()) {
                info.tagsKnown = info.fromList = true;
                list.SetInfo(found->second, info);
            }
            continue;
        }
        if (!gathered.hasFile)
            continue; // a title or length without a file
        if (!AppendEntry(n, gathered.location))
            continue;
        if (!gathered.metadata.IsEmpty())
            m_appender->SetInfo({gathered.metadata, true, true, false});
        indexOf.emplace(n, qsizetype(m_numbers.size()) - 1);
    }
    m_late.clear();
    if (std::is_sorted(m_numbers.begin(), m_numbers.end()))
        return;
    std::vector<int> order(m_numbers.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [this](int a, int b) { return m_numbers[size_t(a)] < m_numbers[size_t(b)]; });
    m_appender->FlushedList().Reorder(order);
    std::sort(m_numbers.begin(), m_numbers.end());
}

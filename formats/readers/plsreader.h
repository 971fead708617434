#pragma once

#include "entrylocation.h"
#include "playlistentry.h"
#include "standardreader.h"

#include <QByteArray>

#include <map>
#include <string>
#include <vector>

// PLS as players write it: "[playlist]" and keys in any letter case and any order,
// "FileN", "TitleN" and "LengthN" gathered by N and given in N order, "NumberOfEntries" and
// "Version" anywhere or absent, blank lines and unknown keys passed over. The common layout,
// each entry's keys together and the entries in order, streams to the list; keys that come
// back to an earlier entry wait for the end.
class PlsReader : public StandardReader
{
public:
    Outcome read(PlayListInput &input, const StandardReadContext &context,
                 PlayListAppender &appender) override;

private:
    // What the keys of one N gave.
    struct Gathered
    {
        bool hasFile = false;
        QByteArray location;
        EntryMetadata metadata;
    };
    enum class Key { File, Title, Length };

    void take(Key key, qint64 n, QByteArrayView value);
    // Ends the entry of the keys read last.
    void closeCurrent();
    // False when the location names no entry.
    bool appendEntry(qint64 n, QByteArrayView location);
    // Appends and places what came out of order.
    void settle();

    EntryLocation *m_location = nullptr; // during Read
    PlayListAppender *m_appender = nullptr;
    bool m_haveCurrent = false;
    qint64 m_current = 0; // the N of the keys read last
    bool m_currentHasFile = false;
    std::string m_currentTitle; // UTF-8
    int m_currentSeconds = -1;
    std::vector<qint64> m_numbers;     // the N of each entry appended, in list order
    std::map<qint64, Gathered> m_late; // keys of an N before m_current
};

#pragma once

#include <QString>

#include <utility>

class PlayListAppender;
class PlayListInput;

// What a standard reader needs besides the file's bytes.
struct StandardReadContext
{
    StandardReadContext(QString list, QString entriesDefault, QString listAsNamed = QString())
        : listFolder(std::move(list)), defaultFolder(std::move(entriesDefault)),
          namedListFolder(std::move(listAsNamed))
    {}

    QString listFolder;      // the list's own folder with its links resolved: a relative
                             // location's ".." is worked out from it
    QString defaultFolder;   // the folder of entries whose location names none
    QString namedListFolder; // the list's folder as named, its links kept: what a relative
                             // location without ".." is taken from (names the same file);
                             // empty: listFolder
};

// A reader for a kind of list that other players write with freedom of layout (M3U, PLS,
// XSPF, WPL, ASX), where the template reader would demand the layout its templates spell.
// It takes the file from the input (opened, checked and watched by the caller) and gives
// entries, with whatever title, artist, album and length the list holds, to the appender.
class StandardReader
{
public:
    enum class Outcome {
        Finished,    // the list was read to its end
        NotThisKind, // the bytes are no list of this kind: the caller reports the mismatch
        CutShort,    // the list ends before its own end: the entries read stay, the load is
                     // not complete
    };

    virtual ~StandardReader() = default;

    // A read failure or an overlong line ends the input early; the caller asks the input
    // about it before it believes the outcome.
    virtual Outcome read(PlayListInput &input, const StandardReadContext &context,
                         PlayListAppender &appender) = 0;
};

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

class PlayListAppender;
struct StandardReadContext;

// Turns the location of an entry, as a standard list writes it, into the entry's folder and
// file name as UTF-8:
// - an absolute path is split at its last "/";
// - a "file:///p", "file://localhost/p" or "file:/p" URI gives its path, percent-decoded; a
//   path of a drive ("file:///D:/a.mp3") keeps its drive;
// - another address ("http://host/a.mp3", a scheme and "//") is kept as it stands, split at its
//   last "/" as the template reader keeps it; a colon alone ("a:b.mp3") makes no address;
// - a drive path ("D:\Music\a.mp3", "D:/Music/a.mp3") is kept with its drive as
//   "D:/Music/a.mp3", not taken from the list's folder, so that it can be mapped;
// - a relative path is taken from the list's folder, its ".." worked out by the text; one that
//   names no folder at all gets the default folder;
// - a text that holds no "/" has "\" as its separator.
// A reference (Kind::Reference, as XML lists write locations) is percent-decoded wherever it
// is not another address; a path (Kind::Path) only within a "file:" URI. Decoded bytes that are
// not UTF-8 are read as Latin-1, one run of escapes at a time; "%00" stays as it stands, since a
// name holds no NUL.
//
// Works on the bytes, without a copy where the location needs no change: lists of a million
// entries go through it.
class EntryLocation
{
public:
    enum class Kind {
        Path,      // a file's path or a URI, as line lists write it
        Reference, // a URI reference, percent-encoded
    };

    explicit EntryLocation(const StandardReadContext &context);

    // Reads location (UTF-8; a text that is not is read as Latin-1). False for an empty one,
    // which names no entry. Folder() and fileName() then stay valid until the next call.
    bool take(QByteArrayView location, Kind kind);
    bool take(QStringView location, Kind kind);
    QByteArrayView Folder() const { return m_folder; }
    QByteArrayView fileName() const { return m_fileName; }

    // Take, then the entry to the appender; false when there is none.
    bool appendTo(PlayListAppender &appender, QByteArrayView location, Kind kind);

private:
    // Writes text to out, percent-decoded when decode is set and with "\" made "/" when
    // backslashes is set; gives out's bytes.
    static QByteArrayView converted(QByteArrayView text, bool decode, bool backslashes,
                                    QByteArray &out);
    void splitPath(QByteArrayView path);
    void takeRelative(QByteArrayView path);

    QByteArray m_listFolder;      // without a trailing "/": the root is ""
    QByteArray m_namedListFolder; // the same as named, for a relative path without ".."
    bool m_listFolderAbsolute = true;
    QByteArray m_defaultFolder;
    QByteArray m_text;     // the location as UTF-8, when it was not
    QByteArray m_path;     // the location converted
    QByteArray m_resolved; // a relative location's folder
    QByteArrayView m_folder;
    QByteArrayView m_fileName;
};

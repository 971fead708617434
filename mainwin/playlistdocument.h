#pragma once

#include "filechooser.h"
#include "playlistloader.h"
#include "playlistreader.h"
#include "playlistwriter.h"

#include <QObject>

#include <functional>

class FormatCatalogue;
class PlayListEditor;
class QWidget;
class SaveTagReader;
class WindowReporter;

// The play list as a document: the file it belongs to and the title that names it, reading it
// and saving it through the file dialogs, and the question before unsaved changes are lost.
// Its saves read the tags the writer needs with the window's progress, while events go on: such
// a save ends later, and then carries on with what asked for it.
class PlayListDocument : public QObject
{
    Q_OBJECT

public:
    // Pending: the tags the format writes are being read; the save ends later.
    enum class SaveOutcome { Saved, NotSaved, Pending };
    // The end of a pending save: true when the list was written.
    using SaveEnd = std::function<void(bool saved)>;

    // folder gives the displayed folder, read at each save; window owns the dialogs and boxes.
    PlayListDocument(PlayListEditor *editor, FormatCatalogue &catalogue, PlayListWriter &writer,
                     std::function<QString()> folder, WindowReporter &reporter, QWidget *window);

    void setFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }

    // The Open button's question: the play list to open, if one was chosen, with the format of
    // the file type chosen for it.
    struct ChosenList
    {
        QString path;
        PlayListChannel channel;
    };
    std::optional<ChosenList> chooseListToOpen();
    // After a command that found no format for path's extension and whose prompt opened the
    // manager: once the manager's OK has stored a format of that extension, command runs
    // again, once. A later such command takes the place of this one.
    void carryOnAfterFormatManager(const QString &path, int requestsBefore,
                                   const std::function<void()> &command);
    // Starts reading the list at path in place of the editor's, on a worker while events go on;
    // loadEnded tells the end. folder is the displayed folder, which the list may name anew.
    void load(const QString &path, const QString &defaultFolder, const QString &folder,
              const PlayListChannel &channel = {});
    // The load under way, to watch and to cancel.
    PlayListLoader *loader() const { return m_loader; }
    // The Save button's: asks for the name. A pending save tells its end to later.
    SaveOutcome SavePlayList(const SaveEnd &later = {});
    // Saves to the list's own file, or asks for a name when it has none.
    SaveOutcome saveToListFile(const SaveEnd &later = {});
    // Before closing: true when nothing unsaved would be lost, or the user chose to lose it.
    // False while the save chosen is pending: carryOnLater runs once it has written the list.
    bool mayClose(const std::function<void()> &carryOnLater = {});
    // A save is reading tags: no other save, load or close may start.
    bool saving() const { return m_tagReader != nullptr; }

    // Where the Open and Save dialogs start: the folder of the list's file, else the displayed
    // folder (not the program's working directory).
    QString dialogFolder() const;

    // The window's title: the list's file, marked while it has unsaved changes.
    QString title() const;

signals:
    void titleChanged(const QString &title);
    // The load of request has ended, the list read put in the editor's: nothing when it was
    // cancelled or failed (all stays as it was), else how; folder is the one the list names, or
    // the request's.
    void loadEnded(const PlayListLoader::Request &request,
                   std::optional<PlayListReader::Result> result, const QString &folder);

private:
    void takeLoad(const PlayListLoader::Request &request,
                  std::optional<PlayListReader::Result> result);
    SaveOutcome saveTo(const QString &path, const QString &formatName = QString(),
                       const SaveEnd &later = {});
    void writeWithTags(const QString &path, const QString &formatName, const PlayList &entries,
                       int requestsBefore, const SaveEnd &later, bool read);
    bool endSave(PlayListWriter::Result result, const QString &path, const QString &formatName,
                 int requestsBefore);
    // The format of the file type chosen in a dialog for path: the type's format where path
    // has its extension, else none (the extension chooses). Saving, a name without an
    // extension first gets the type's.
    QString formatOfType(int fileType, const QString &filter, QString &path, bool saving) const;
    bool askToSaveChanges(const std::function<void()> &carryOnLater);

    PlayListEditor *m_editor;
    FormatCatalogue &m_catalogue;
    PlayListWriter &m_writer;
    std::function<QString()> m_folder;
    WindowReporter &m_reporter;
    QWidget *m_window;
    FileChooser m_chooseFile;
    PlayListLoader *m_loader;
    QString m_listFormat; // the format the list's file was last read or written with, by choice
    QMetaObject::Connection m_carryOn;
    SaveTagReader *m_tagReader = nullptr; // while a save reads tags
};

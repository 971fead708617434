/*
 * Ties the editor's play list to a file: dialogs choose the file, the loader reads it, the writer
 * writes it, and a box asks before changes are lost. A load reaches the editor only in takeLoad,
 * once it has ended with something to keep. A save goes to the writer first without tags; if the
 * writer asks for them, a SaveTagReader collects them and writeWithTags makes the save again,
 * perhaps in a later event. While m_tagReader is set, new saves and closing are refused. The
 * editor's path and m_listFormat describe the same file, so they are set together.
 */
#include "playlistdocument.h"

#include "dialogfilter.h"
#include "failure.h"
#include "formatcatalogue.h"
#include "pathhelpers.h"
#include "playlisteditor.h"
#include "playlistmodel.h"
#include "playlistwriter.h"
#include "savetagreader.h"
#include "settingsform.h"
#include "systemnames.h"
#include "windowreporter.h"

#include <QMessageBox>
#include <QWidget>

#include <utility>

PlayListDocument::PlayListDocument(PlayListEditor *editor, FormatCatalogue &catalogue,
                                   PlayListWriter &writer, std::function<QString()> folder,
                                   WindowReporter &reporter, QWidget *window)
    : QObject(window), m_editor(editor), m_catalogue(catalogue), m_writer(writer),
      m_folder(std::move(folder)), m_reporter(reporter), m_window(window),
      m_loader(new PlayListLoader(catalogue, reporter, this))
{
    // dialogFolder() is asked at each call, so a dialog starts beside the list open at that
    // moment, not the one open at construction.
    m_chooseFile = [this, window](FileDialogKind kind, const QString &title,
                                  const QString &filter) {
        return chooseFileWithDialog(window, kind, title, filter, dialogFolder());
    };
    connect(m_editor, &PlayListEditor::documentChanged, this,
            [this] { emit titleChanged(title()); });
    connect(m_loader, &PlayListLoader::finished, this, &PlayListDocument::takeLoad);
}

std::optional<PlayListDocument::ChosenList> PlayListDocument::chooseListToOpen()
{
    const QString filter = qtDialogFilter(m_catalogue.BuildDialogFilter());
    const std::optional<ChosenFile> chosen =
        m_chooseFile(FileDialogKind::Open, tr("Open Play List"), filter);
    if (!chosen)
        return std::nullopt;
    ChosenList list{chosen->path, {}};
    // With saving false the path stays as chosen. An empty name leaves the format to the path's
    // extension.
    list.channel.formatName = formatOfType(chosen->fileType, filter, list.path, false);
    return list;
}

void PlayListDocument::load(const QString &path, const QString &defaultFolder,
                            const QString &folder, const PlayListChannel &channel)
{
    m_loader->start({path, defaultFolder, folder, channel});
}

void PlayListDocument::takeLoad(const PlayListLoader::Request &request,
                                std::optional<PlayListReader::Result> result)
{
    // These ends bring no entries, so the editor keeps its list, path and format, and the folder
    // told is the one the request came with.
    if (!result || result == PlayListReader::Result::NoFormat ||
        result == PlayListReader::Result::OpenFailed) {
        emit loadEnded(request, result, request.folder);
        return;
    }
    PlayList entries;
    try {
        entries = m_loader->takeEntries();
    } catch (const Failure &failure) {
        // Told as a load without a result, so that whoever waits for loadEnded still gets it and
        // finds the old list in place.
        m_reporter.reportFailure(failure);
        emit loadEnded(request, std::nullopt, request.folder);
        return;
    }
    // A list cut short is no copy of its file: saving it there would lose the rest.
    const bool finished = *result == PlayListReader::Result::Finished;
    // With an empty path the next saveToListFile asks for a name instead of writing over the file.
    m_editor->open(std::move(entries), finished ? request.path : QString());
    m_listFormat = finished ? request.channel.formatName : QString();
    emit loadEnded(request, result, m_loader->folder());
}

PlayListDocument::SaveOutcome PlayListDocument::SavePlayList(const SaveEnd &later)
{
    if (saving())
        return SaveOutcome::NotSaved;
    const QString filter = qtDialogFilter(m_catalogue.BuildDialogFilter());
    const std::optional<ChosenFile> chosen =
        m_chooseFile(FileDialogKind::Save, tr("Save Play List"), filter);
    if (!chosen)
        return SaveOutcome::NotSaved;
    QString path = chosen->path;
    // Must come before saveTo, since it may lengthen path by the type's extension.
    const QString format = formatOfType(chosen->fileType, filter, path, true);
    return saveTo(path, format, later);
}

PlayListDocument::SaveOutcome PlayListDocument::saveToListFile(const SaveEnd &later)
{
    const QString path = m_editor->path();
    if (path.isEmpty())
        return SavePlayList(later);
    // The format the file was chosen with, while it is still one of its extension.
    const bool formatStands =
        !m_listFormat.isEmpty() && m_catalogue.ListFormatNames().contains(m_listFormat) &&
        m_catalogue.LoadFormat(m_listFormat).extension == ExtensionOfPath(path);
    return saveTo(path, formatStands ? m_listFormat : QString(), later);
}

PlayListDocument::SaveOutcome
PlayListDocument::saveTo(const QString &path, const QString &formatName, const SaveEnd &later)
{
    if (saving())
        return SaveOutcome::NotSaved;
    // Noted before the writer runs, because its prompt may open the format manager; endSave
    // compares the count to learn whether it did.
    const int requestsBefore = m_reporter.formatManagerRequests();
    PlayListChannel channel;
    channel.formatName = formatName;
    // A copy, so both passes of the writer and the tag reader work on the same entries.
    const PlayList entries = m_editor->model()->entries();
    // The writer asks for the tags only once the save can go ahead. They are read while the
    // window's events go on, and the save is made again with them.
    bool needsTags = false;
    const PlayListWriter::Result result =
        m_writer.SavePlayList(path, entries, m_folder(), channel, [&needsTags](const PlayList &) {
            // Returning no list ends this pass without tags; its result is then ignored and the
            // save made again below.
            needsTags = true;
            return std::optional<PlayList>();
        });
    if (!needsTags)
        return endSave(result, path, formatName, requestsBefore) ? SaveOutcome::Saved
                                                                 : SaveOutcome::NotSaved;
    // From here saving() is true, until writeWithTags clears the pointer.
    m_tagReader = new SaveTagReader(entries, m_window);
    // Everything is captured by value, because the slot can run long after this call has returned.
    connect(m_tagReader, &SaveTagReader::finished, this,
            [this, path, formatName, entries, requestsBefore, later](bool read) {
                writeWithTags(path, formatName, entries, requestsBefore, later, read);
            });
    if (m_tagReader->start())
        return SaveOutcome::Pending;
    bool saved = false;
    // The reader had nothing to wait for, so the save ends here. The caller learns the outcome
    // from the return value, and its own later is not called; a local function catches the result
    // instead.
    writeWithTags(
        path, formatName, entries, requestsBefore, [&saved](bool written) { saved = written; },
        true);
    return saved ? SaveOutcome::Saved : SaveOutcome::NotSaved;
}

void PlayListDocument::writeWithTags(const QString &path, const QString &formatName,
                                     const PlayList &entries, int requestsBefore,
                                     const SaveEnd &later, bool read)
{
    // Gone before the end is told: what carries on may save again.
    SaveTagReader *reader = std::exchange(m_tagReader, nullptr);
    // This may run inside the reader's own finished signal, so deleting it at once would destroy
    // the sender while it is still emitting.
    reader->deleteLater();
    PlayList withTags = reader->takeEntries();
    m_reporter.guarded([&] {
        bool saved = false;
        // When the tags were not read to the end nothing is written, and later is told false.
        if (read) {
            PlayListChannel channel;
            channel.formatName = formatName;
            const PlayListWriter::Result result = m_writer.SavePlayList(
                path, entries, m_folder(), channel, [&withTags](const PlayList &) {
                    // The list is moved out, so this function can hand it over only once.
                    return std::optional<PlayList>(std::move(withTags));
                });
            saved = endSave(result, path, formatName, requestsBefore);
        }
        if (later)
            later(saved);
    });
}

bool PlayListDocument::endSave(PlayListWriter::Result result, const QString &path,
                               const QString &formatName, int requestsBefore)
{
    // The repeated save names no format, so the extension of path picks the one just stored in the
    // manager.
    if (result == PlayListWriter::Result::NoFormat)
        carryOnAfterFormatManager(path, requestsBefore, [this, path] { saveTo(path); });
    if (result != PlayListWriter::Result::Saved)
        return false;
    m_editor->setSavedAs(path);
    m_listFormat = formatName;
    return true;
}

void PlayListDocument::carryOnAfterFormatManager(const QString &path, int requestsBefore,
                                                 const std::function<void()> &command)
{
    // Done before the early return, so a newer command drops the older one that was waiting even
    // if it does not wait itself.
    QObject::disconnect(m_carryOn);
    SettingsForm *manager = m_reporter.formatManager();
    // Cancel, or no manager: the command ends here.
    if (!manager || m_reporter.formatManagerRequests() == requestsBefore)
        return;
    const QString extension = ExtensionOfPath(path);
    // Queued, so that the command, which may open boxes of its own, runs after the manager's
    // signal has returned. Disconnecting first makes it run once.
    m_carryOn = connect(
        manager, &SettingsForm::closedAfterStore, this,
        [this, extension, command] {
            QObject::disconnect(m_carryOn);
            // A format that does not fit the file ends it: no second prompt.
            if (m_catalogue.formatOfExtension(extension))
                m_reporter.guarded(command);
        },
        Qt::QueuedConnection);
}

QString PlayListDocument::formatOfType(int fileType, const QString &filter, QString &path,
                                       bool saving) const
{
    // With three formats the filter has four types and three ";;" between them: types 0 to 2 name
    // a format, type 3 is All Files and gives none.
    const QStringList names = m_catalogue.ListFormatNames();
    // One type for each format and All Files last; any other count is a filter that names
    // did not give one to one.
    if (fileType < 0 || fileType >= names.size() ||
        filter.count(QStringLiteral(";;")) != names.size())
        return QString();
    const QString &name = names.at(fileType);
    const QString extension = m_catalogue.LoadFormat(name).extension;
    // Any dot counts as an extension: "mix" gets the type's, "mix.old" stays as typed. An
    // extension that is empty or a lone dot is not added.
    if (saving && !fileNameOfPath(path).contains(QLatin1Char('.')) && extension.size() > 1)
        path += extension;
    // Compared after the addition, so a completed name keeps its type, while a name typed with
    // another extension gives no format.
    return ExtensionOfPath(path) == extension ? name : QString();
}

bool PlayListDocument::mayClose(const std::function<void()> &carryOnLater)
{
    // Refused without a question: the pending save tells its own end through its later function.
    if (saving())
        return false;
    return !m_editor->hasUnsavedChanges() || askToSaveChanges(carryOnLater);
}

bool PlayListDocument::askToSaveChanges(const std::function<void()> &carryOnLater)
{
    QMessageBox box(QMessageBox::Warning, ProgramName, tr("Save changes to the play list?"),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, m_window);
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save: {
        // Stands if the save throws before it returns, so the window stays open.
        SaveOutcome outcome = SaveOutcome::NotSaved;
        m_reporter.guarded([&] {
            // Called only for a pending save; one that ends at once is answered by the return
            // value, so the closing is not carried on twice.
            outcome = saveToListFile([carryOnLater](bool saved) {
                if (saved && carryOnLater)
                    carryOnLater();
            });
        });
        // Pending counts as false too: the window stays until the list is written.
        return outcome == SaveOutcome::Saved;
    }
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

QString PlayListDocument::dialogFolder() const
{
    const QString &path = m_editor->path();
    return path.isEmpty() ? m_folder() : FolderOfPath(path);
}

QString PlayListDocument::title() const
{
    const QString &path = m_editor->path();
    const bool changed = m_editor->hasUnsavedChanges();
    // A new list is named once it has entries, which closing would lose.
    if (path.isEmpty() && !changed)
        return ProgramName;
    const QString name = path.isEmpty() ? tr("New play list") : fileNameOfPath(path);
    // All three texts go in with one arg call, so a "%2" inside a file name is not taken for a
    // place to fill. A changed "mix.m3u" shows as "mix.m3u*" before the dash.
    return tr("%1%2 \u2013 %3").arg(name, changed ? QStringLiteral("*") : QString(), ProgramName);
}

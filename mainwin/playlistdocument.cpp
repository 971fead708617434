#include "playlistdocument.h"

#include "dialogfilter.h"
#include "formatcatalogue.h"
#include "pathhelpers.h"
#include "playlisteditor.h"
#include "playlistloader.h"
#include "playlistmodel.h"
#include "playlistwriter.h"
#include "savetagreader.h"
#include "systemnames.h"
#include "windowreporter.h"

#include <QMessageBox>
#include <QWidget>

PlayListDocument::PlayListDocument(PlayListEditor *editor, FormatCatalogue &catalogue,
                                   PlayListReader &reader, PlayListWriter &writer,
                                   const QString &folder, WindowReporter &reporter, QWidget *window)
    : QObject(window), m_editor(editor), m_catalogue(catalogue), m_reader(reader), m_writer(writer),
      m_folder(folder), m_reporter(reporter), m_window(window), m_loader(new PlayListLoader(this))
{
    m_chooseFile = [this, window](FileDialogKind kind, const QString &title,
                                  const QString &filter) {
        return ChooseFileWithDialog(window, kind, title, filter, dialogFolder());
    };
    m_writer.SetTagCompleter(
        [window](const PlayList &entries) { return SaveTagReader::Read(entries, window); });
    connect(m_editor, &PlayListEditor::documentChanged, this,
            [this] { emit titleChanged(title()); });
}

PlayListDocument::~PlayListDocument()
{
    m_writer.SetTagCompleter({});
}

std::optional<QString> PlayListDocument::chooseListToOpen()
{
    const QString filter = QtDialogFilter(m_catalogue.BuildDialogFilter());
    return m_chooseFile(FileDialogKind::Open, tr("Open Play List"), filter);
}

std::optional<PlayListReader::Result> PlayListDocument::load(const QString &path,
                                                             const QString &defaultFolder,
                                                             QString &folder,
                                                             const PlayListChannel &channel)
{
    PlayList entries;
    const std::optional<PlayListReader::Result> result =
        m_loader->load(m_reader, path, defaultFolder, entries, folder, channel);
    if (!result || result == PlayListReader::Result::NoFormat ||
        result == PlayListReader::Result::OpenFailed)
        return result;
    // A list cut short is no copy of its file: saving it there would lose the rest.
    m_editor->open(std::move(entries),
                   *result == PlayListReader::Result::Finished ? path : QString());
    return result;
}

bool PlayListDocument::SavePlayList()
{
    const QString filter = QtDialogFilter(m_catalogue.BuildDialogFilter());
    const std::optional<QString> path =
        m_chooseFile(FileDialogKind::Save, tr("Save Play List"), filter);
    return path && saveTo(*path);
}

bool PlayListDocument::saveToListFile()
{
    const QString path = m_editor->path();
    return path.isEmpty() ? SavePlayList() : saveTo(path);
}

bool PlayListDocument::saveTo(const QString &path)
{
    if (m_writer.SavePlayList(path, m_editor->model()->entries(), m_folder) !=
        PlayListWriter::Result::Saved)
        return false;
    m_editor->setSavedAs(path);
    return true;
}

bool PlayListDocument::mayClose()
{
    return !m_editor->hasUnsavedChanges() || askToSaveChanges();
}

bool PlayListDocument::askToSaveChanges()
{
    QMessageBox box(QMessageBox::Warning, ProgramName, tr("Save changes to the play list?"),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, m_window);
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save: {
        bool saved = false;
        m_reporter.Guarded([&] { saved = saveToListFile(); });
        return saved;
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
    return path.isEmpty() ? m_folder : FolderOfPath(path);
}

QString PlayListDocument::title() const
{
    const QString &path = m_editor->path();
    const bool changed = m_editor->hasUnsavedChanges();
    // A new list is named once it has entries, which closing would lose.
    if (path.isEmpty() && !changed)
        return ProgramName;
    const QString name = path.isEmpty() ? tr("New play list") : FileNameOfPath(path);
    return tr("%1%2 \u2013 %3").arg(name, changed ? QStringLiteral("*") : QString(), ProgramName);
}

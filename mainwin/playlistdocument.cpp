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
    m_chooseFile = [this, window](FileDialogKind kind, const QString &title,
                                  const QString &filter) {
        return ChooseFileWithDialog(window, kind, title, filter, dialogFolder());
    };
    connect(m_editor, &PlayListEditor::documentChanged, this,
            [this] { emit titleChanged(title()); });
    connect(m_loader, &PlayListLoader::finished, this, &PlayListDocument::takeLoad);
}

std::optional<PlayListDocument::ChosenList> PlayListDocument::chooseListToOpen()
{
    const QString filter = QtDialogFilter(m_catalogue.BuildDialogFilter());
    const std::optional<ChosenFile> chosen =
        m_chooseFile(FileDialogKind::Open, tr("Open Play List"), filter);
    if (!chosen)
        return std::nullopt;
    ChosenList list{chosen->path, {}};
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
    if (!result || result == PlayListReader::Result::NoFormat ||
        result == PlayListReader::Result::OpenFailed) {
        emit loadEnded(request, result, request.folder);
        return;
    }
    PlayList entries;
    try {
        entries = m_loader->takeEntries();
    } catch (const Failure &failure) {
        m_reporter.ReportFailure(failure);
        emit loadEnded(request, std::nullopt, request.folder);
        return;
    }
    // A list cut short is no copy of its file: saving it there would lose the rest.
    const bool finished = *result == PlayListReader::Result::Finished;
    m_editor->open(std::move(entries), finished ? request.path : QString());
    m_listFormat = finished ? request.channel.formatName : QString();
    emit loadEnded(request, result, m_loader->folder());
}

bool PlayListDocument::SavePlayList()
{
    const QString filter = QtDialogFilter(m_catalogue.BuildDialogFilter());
    const std::optional<ChosenFile> chosen =
        m_chooseFile(FileDialogKind::Save, tr("Save Play List"), filter);
    if (!chosen)
        return false;
    QString path = chosen->path;
    const QString format = formatOfType(chosen->fileType, filter, path, true);
    return saveTo(path, format);
}

bool PlayListDocument::saveToListFile()
{
    const QString path = m_editor->path();
    if (path.isEmpty())
        return SavePlayList();
    // The format the file was chosen with, while it is still one of its extension.
    const bool formatStands =
        !m_listFormat.isEmpty() && m_catalogue.ListFormatNames().contains(m_listFormat) &&
        m_catalogue.LoadFormat(m_listFormat).extension == ExtensionOfPath(path);
    return saveTo(path, formatStands ? m_listFormat : QString());
}

bool PlayListDocument::saveTo(const QString &path, const QString &formatName)
{
    const int requestsBefore = m_reporter.formatManagerRequests();
    PlayListChannel channel;
    channel.formatName = formatName;
    const PlayListWriter::Result result = m_writer.SavePlayList(
        path, m_editor->model()->entries(), m_folder(), channel,
        [this](const PlayList &entries) { return SaveTagReader::Read(entries, m_window); });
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
    QObject::disconnect(m_carryOn);
    SettingsForm *manager = m_reporter.FormatManager();
    // Cancel, or no manager: the command ends here.
    if (!manager || m_reporter.formatManagerRequests() == requestsBefore)
        return;
    const QString extension = ExtensionOfPath(path);
    m_carryOn = connect(
        manager, &SettingsForm::closedAfterStore, this,
        [this, extension, command] {
            QObject::disconnect(m_carryOn);
            // A format that does not fit the file ends it: no second prompt.
            if (m_catalogue.FormatOfExtension(extension))
                m_reporter.Guarded(command);
        },
        Qt::QueuedConnection);
}

QString PlayListDocument::formatOfType(int fileType, const QString &filter, QString &path,
                                       bool saving) const
{
    const QStringList names = m_catalogue.ListFormatNames();
    // One type for each format and All Files last; any other count is a filter that names
    // did not give one to one.
    if (fileType < 0 || fileType >= names.size() ||
        filter.count(QStringLiteral(";;")) != names.size())
        return QString();
    const QString &name = names.at(fileType);
    const QString extension = m_catalogue.LoadFormat(name).extension;
    if (saving && !FileNameOfPath(path).contains(QLatin1Char('.')) && extension.size() > 1)
        path += extension;
    return ExtensionOfPath(path) == extension ? name : QString();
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
    return path.isEmpty() ? m_folder() : FolderOfPath(path);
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

/*
 * Settles which format a play list has and hands the file to whatever can read it: a standard
 * reader for kinds with free spelling, else a ReadSession that follows the format's templates. The
 * LoadPlayList that looks the format up passes it on to the one that takes it as given. Standard
 * readers get their input from a ReadSession as well, which also reports trouble, and put entries
 * into the list through a PlayListAppender.
 */
#include "playlistreader.h"

#include "formatcatalogue.h"
#include "pathhelpers.h"
#include "playlistappender.h"
#include "readers/standardreaderfor.h"
#include "readsession.h"

PlayListReader::PlayListReader(FormatCatalogue &catalogue, Reporter &reporter)
    : m_catalogue(catalogue), m_reporter(reporter)
{}

PlayListReader::Result PlayListReader::LoadPlayList(const QString &path,
                                                    const QString &defaultFolder, PlayList &entries,
                                                    QString &folder, const PlayListChannel &channel)
{
    // Find the format.
    const std::optional<QString> name =
        m_catalogue.findFormatForPath(path, channel.formatName, FormatCatalogue::LoadPrompt);
    if (!name)
        return Result::NoFormat;
    return LoadPlayList(path, m_catalogue.LoadFormat(*name), defaultFolder, entries, folder,
                        channel);
}

PlayListReader::Result PlayListReader::LoadPlayList(const QString &path,
                                                    const PlayListFormat &format,
                                                    const QString &defaultFolder, PlayList &entries,
                                                    QString &folder, const PlayListChannel &channel)
{
    // A kind of list that other programs write freely has a reader of its own.
    if (format.options.readAs != FormatOptions::ReadAs::Template) {
        // A kind for which no reader comes back falls through to the format's templates.
        if (const std::unique_ptr<StandardReader> reader = standardReaderFor(format.options.readAs))
            return loadStandard(*reader, path, defaultFolder, entries, channel);
    }
    ReadSession session(m_reporter, m_control);
    return session.load(path, format, defaultFolder, entries, folder, channel);
}

// The caller's folder is not passed in, so a load by a standard reader leaves it as it was.
PlayListReader::Result PlayListReader::loadStandard(StandardReader &reader, const QString &path,
                                                    const QString &defaultFolder, PlayList &entries,
                                                    const PlayListChannel &channel)
{
    ReadSession session(m_reporter, m_control);
    if (!session.openInput(path, channel))
        return Result::OpenFailed;
    // Waits for the open to succeed, so a failed one leaves the caller's list alone.
    entries.clear();
    StandardReader::Outcome outcome;
    {
        // The block ends the appender before the list is used again. Of 70 entries, 64 arrive in
        // two full batches and the last 6 with its destructor; a later flush would also put
        // entries back after the clear() below.
        PlayListAppender appender(entries);
        // A ".." from the list's real folder, as the system resolves it.
        const ListFolder listFolder = listFolderOf(path);
        outcome = reader.read(session.input(), {listFolder.real, defaultFolder, listFolder.path},
                              appender);
    }
    // An input that ended early leaves entries unread, whatever the reader made of its end.
    if (session.reportInputTrouble())
        return session.stopped();
    switch (outcome) {
    case StandardReader::Outcome::NotThisKind:
        // Not a list of this kind at all: nothing of it is an entry.
        entries.clear();
        session.reportMismatch();
        return session.stopped();
    // Unlike in the case above, the entries read so far are kept.
    case StandardReader::Outcome::CutShort:
        session.reportCutShort();
        return Result::Stopped;
    case StandardReader::Outcome::Finished:
        break;
    }
    session.close();
    return Result::Finished;
}

QString PlayListReader::lineTooLongText(qint64 line, const QString &path)
{
    // The text states MaxLineBytes in words, so the two have to change together. Both values are
    // filled in by one arg() call, which leaves a "%1" inside the path untouched.
    return tr("Line %1 of the play list \"%2\" is longer than 1 MiB: the load stops there.")
        .arg(QString::number(line), path);
}

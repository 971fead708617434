/*
 * Sets up a load driven by a format's templates, and holds the character input and the reports
 * that its matchers share. load() prepares the templates, opens the file, empties the list and
 * then hands over to the line-by-line or the one-line body loader. A report that stops the load
 * closes the input before it calls the reporter, and m_stopped says what the load then gives:
 * Stopped, unless a read error made it ReadFailed. A load by a standard reader uses openInput()
 * and some of the reports without load().
 */
#include "readsession.h"

#include "formaterrorreport.h"
#include "lineends.h"
#include "reporter.h"
#include "systemnames.h"
#include "templatetext.h"

using namespace TemplateText;

namespace {

const char Mismatch[] = QT_TRANSLATE_NOOP(
    "PlayListReader", "The file format of this file does not match its extension.");

} // namespace

ReadSession::ReadSession(Reporter &reporter, LoadControl *control) : m_reporter(reporter)
{
    m_input.setControl(control);
}

ReadSession::Result ReadSession::load(const QString &path, const PlayListFormat &format,
                                      const QString &defaultFolder, PlayList &entries,
                                      QString &folder, const PlayListChannel &channel)
{
    prepare(path, format);

    // Open the file before anything changes, so that a file that cannot be read costs nothing.
    if (!openInput(path, channel))
        return Result::OpenFailed;
    entries.clear();

    // Header, then the end of its line.
    if (!m_header.isEmpty() && m_options.comments.isEmpty()) {
        // The line end is read only once the header has matched. With a comment prefix this is all
        // skipped, as loadByLines() then matches the header's lines itself.
        if (!walkStreamTemplate(m_header, 0, Section::Header, folder) || !readHeaderLineEnd())
            return m_stopped;
    }
    if (m_byLines)
        return loadByLines(defaultFolder, entries, folder);
    return loadOneLineBody(m_body, defaultFolder, entries, folder);
}

void ReadSession::prepare(const QString &path, const PlayListFormat &format)
{
    m_header = withCrLf(format.header);
    m_body = format.body;
    m_footer = withCrLf(format.footer);
    m_options = format.options;
    m_unescape = m_options.escaping == FormatOptions::Escaping::Xml;
    m_backslash = m_options.separator == FormatOptions::Separator::Backslash;
    m_listFolder = listFolderOf(path);
    // Unescaping or turning separators changes a field's text, so such formats get no steps and
    // their lines are matched as characters.
    m_byteSteps = m_unescape || m_backslash ? std::vector<ByteStep>() : byteStepsOf(m_body);
    const bool withComments = !m_options.comments.isEmpty();
    m_byLines =
        withComments || m_body.contains(QLatin1Char('\r')) || m_body.contains(QLatin1Char('\n'));
    m_bodyLines = m_byLines ? withCrLf(m_body).split(CrLf) : QStringList();
    // An empty template must give an empty list: split() would make one empty line of it, to be
    // matched against the file.
    m_headerLines = withComments && !m_header.isEmpty() ? m_header.split(CrLf) : QStringList();
    m_footerLines = withComments && !m_footer.isEmpty() ? m_footer.split(CrLf) : QStringList();
}

bool ReadSession::openInput(const QString &path, const PlayListChannel &channel)
{
    m_inputReplacer.clear();
    m_path = path;
    // Undoes the ReadFailed that an earlier read error may have left.
    m_stopped = Result::Stopped;
    // A negative descriptor means that none was given, and the file is opened by its path.
    if (!(channel.descriptor < 0 ? m_input.open(path) : m_input.open(channel.descriptor))) {
        m_reporter.failed(PlayListReader::tr("Could not open the play list \"%1\".\n\n%2")
                              .arg(path, m_input.errorString()),
                          ProgramName);
        return false;
    }
    return true;
}

ReadSession::Result ReadSession::finish()
{
    m_input.close();
    m_inputReplacer.clear();
    return Result::Finished;
}

bool ReadSession::takeChar(QChar &c)
{
    // The pushed-back character comes before the input and is handed out once.
    if (!m_inputReplacer.isEmpty()) {
        c = m_inputReplacer.front();
        m_inputReplacer.clear();
        return true;
    }
    return m_input.readChar(c);
}

bool ReadSession::reportFormatError(const QString &message)
{
    m_input.close();
    m_inputReplacer.clear();
    formatErrorReport(m_reporter, message, m_path);
    return false;
}

bool ReadSession::reportMismatch()
{
    // On trial a line that does not fit is an answer, not a failure.
    if (m_trial) {
        // The input stays open and nothing is reported, so the caller can try the line otherwise;
        // m_noMatch tells this false from that of a real report.
        m_noMatch = true;
        return false;
    }
    return reportFormatError(PlayListReader::tr(Mismatch));
}

bool ReadSession::reportReadError()
{
    // Taken before close(), while the input still stands where it failed.
    const QString reason = m_input.errorString();
    m_input.close();
    m_inputReplacer.clear();
    m_reporter.failed(
        PlayListReader::tr("Could not read the play list \"%1\".\n\n%2").arg(m_path, reason),
        ProgramName);
    m_stopped = Result::ReadFailed;
    return false;
}

bool ReadSession::reportLineTooLong()
{
    const qint64 line = m_input.lineNumber();
    m_input.close();
    m_inputReplacer.clear();
    m_reporter.failed(PlayListReader::lineTooLongText(line, m_path), ProgramName);
    return false;
}

bool ReadSession::reportCutBeforeFooter()
{
    m_input.close();
    m_reporter.failed(
        PlayListReader::tr(
            "The play list \"%1\" ends before its footer: it may have been cut short.")
            .arg(m_path),
        ProgramName);
    return false;
}

bool ReadSession::reportCutShort()
{
    m_input.close();
    m_reporter.failed(
        PlayListReader::tr("The play list \"%1\" is not complete: it may have been cut short.")
            .arg(m_path),
        ProgramName);
    return false;
}

bool ReadSession::reportEndOfInput()
{
    // A read error or an overlong line also ends the input, so these are ruled out before the
    // format is blamed. False either way, as the load cannot go on.
    return reportInputTrouble() ? false : reportMismatch();
}

// True means that a report was made and the input is closed; false means that the input simply
// ended, and nothing was touched.
bool ReadSession::reportInputTrouble()
{
    if (m_input.failed())
        reportReadError();
    else if (m_input.lineTooLong())
        reportLineTooLong();
    else
        return false;
    return true;
}

// For example, 1000 entries from 50000 bytes average 50 bytes. With 10000 bytes left, 200 more are
// expected, 204 with the margin of 2%, and room is made for 1000 + 204 + 16 = 1220. With 200000
// bytes left the estimate of 4080 is capped at 1000, giving 2016.
qsizetype ReadSession::reserveEntries(PlayList &entries) const
{
    // Room for the lines still to come, estimated from the average line so far, rather than
    // the list's own doubling; at least a sixteenth more, so that growth stays geometric.
    // Never more than the entries read so far: the file's size may promise lines that never
    // come (a sparse file), and memory is to follow what the file holds. Short lists grow as
    // lists do.
    const qsizetype count = entries.size();
    // Nothing is reserved here; the answer only makes makeRoom() ask again at the next entry.
    if (count < 256)
        return count + 1;
    const qint64 bodyRead = m_input.consumed() - m_bodyStart;
    const qint64 remaining = m_input.size() - m_input.consumed();
    qsizetype estimate = 0;
    // Without body bytes read there is no average to divide by; the estimate stays 0 and the
    // sixteenth decides the growth.
    if (bodyRead > 0 && remaining > 0)
        estimate = qsizetype(
            qMin(double(remaining) / (double(bodyRead) / double(count)) * 1.02, double(count)));
    const qsizetype room = count + qMax(estimate, count / 16) + 16;
    // The second argument is the average number of bytes that an entry took in the file.
    entries.reserve(room, qsizetype(bodyRead / count));
    return room;
}

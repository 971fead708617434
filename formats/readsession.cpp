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
    m_input.SetControl(control);
}

ReadSession::Result ReadSession::Load(const QString &path, const PlayListFormat &format,
                                      const QString &defaultFolder, PlayList &entries,
                                      QString &folder, const PlayListChannel &channel)
{
    Prepare(path, format);

    // Open the file before anything changes, so that a file that cannot be read costs nothing.
    if (!OpenInput(path, channel))
        return Result::OpenFailed;
    entries.clear();

    // Header, then the end of its line.
    if (!m_header.isEmpty() && m_options.comments.isEmpty()) {
        if (!WalkStreamTemplate(m_header, 0, Section::Header, folder) || !ReadHeaderLineEnd())
            return m_stopped;
    }
    if (m_byLines)
        return LoadByLines(defaultFolder, entries, folder);
    return LoadOneLineBody(m_body, defaultFolder, entries, folder);
}

void ReadSession::Prepare(const QString &path, const PlayListFormat &format)
{
    m_header = WithCrLf(format.header);
    m_body = format.body;
    m_footer = WithCrLf(format.footer);
    m_options = format.options;
    m_unescape = m_options.escaping == FormatOptions::Escaping::Xml;
    m_backslash = m_options.separator == FormatOptions::Separator::Backslash;
    m_listFolder = ListFolderOf(path);
    m_byteSteps = m_unescape || m_backslash ? std::vector<ByteStep>() : ByteStepsOf(m_body);
    const bool withComments = !m_options.comments.isEmpty();
    m_byLines =
        withComments || m_body.contains(QLatin1Char('\r')) || m_body.contains(QLatin1Char('\n'));
    m_bodyLines = m_byLines ? WithCrLf(m_body).split(CrLf) : QStringList();
    m_headerLines = withComments && !m_header.isEmpty() ? m_header.split(CrLf) : QStringList();
    m_footerLines = withComments && !m_footer.isEmpty() ? m_footer.split(CrLf) : QStringList();
}

bool ReadSession::OpenInput(const QString &path, const PlayListChannel &channel)
{
    m_inputReplacer.clear();
    m_path = path;
    m_stopped = Result::Stopped;
    if (!(channel.descriptor < 0 ? m_input.Open(path) : m_input.Open(channel.descriptor))) {
        m_reporter.failed(PlayListReader::tr("Could not open the play list \"%1\".\n\n%2")
                              .arg(path, m_input.ErrorString()),
                          ProgramName);
        return false;
    }
    return true;
}

ReadSession::Result ReadSession::Finish()
{
    m_input.Close();
    m_inputReplacer.clear();
    return Result::Finished;
}

bool ReadSession::TakeChar(QChar &c)
{
    if (!m_inputReplacer.isEmpty()) {
        c = m_inputReplacer.front();
        m_inputReplacer.clear();
        return true;
    }
    return m_input.ReadChar(c);
}

bool ReadSession::ReportFormatError(const QString &message)
{
    m_input.Close();
    m_inputReplacer.clear();
    FormatErrorReport(m_reporter, message, m_path);
    return false;
}

bool ReadSession::ReportMismatch()
{
    // On trial a line that does not fit is an answer, not a failure.
    if (m_trial) {
        m_noMatch = true;
        return false;
    }
    return ReportFormatError(PlayListReader::tr(Mismatch));
}

bool ReadSession::ReportReadError()
{
    const QString reason = m_input.ErrorString();
    m_input.Close();
    m_inputReplacer.clear();
    m_reporter.failed(
        PlayListReader::tr("Could not read the play list \"%1\".\n\n%2").arg(m_path, reason),
        ProgramName);
    m_stopped = Result::ReadFailed;
    return false;
}

bool ReadSession::ReportLineTooLong()
{
    const qint64 line = m_input.LineNumber();
    m_input.Close();
    m_inputReplacer.clear();
    m_reporter.failed(PlayListReader::LineTooLongText(line, m_path), ProgramName);
    return false;
}

bool ReadSession::ReportCutBeforeFooter()
{
    m_input.Close();
    m_reporter.failed(
        PlayListReader::tr(
            "The play list \"%1\" ends before its footer: it may have been cut short.")
            .arg(m_path),
        ProgramName);
    return false;
}

bool ReadSession::ReportCutShort()
{
    m_input.Close();
    m_reporter.failed(
        PlayListReader::tr("The play list \"%1\" is not complete: it may have been cut short.")
            .arg(m_path),
        ProgramName);
    return false;
}

bool ReadSession::ReportEndOfInput()
{
    return ReportInputTrouble() ? false : ReportMismatch();
}

bool ReadSession::ReportInputTrouble()
{
    if (m_input.Failed())
        ReportReadError();
    else if (m_input.LineTooLong())
        ReportLineTooLong();
    else
        return false;
    return true;
}

qsizetype ReadSession::ReserveEntries(PlayList &entries) const
{
    // Room for the lines still to come, estimated from the average line so far, rather than
    // the list's own doubling; at least a sixteenth more, so that growth stays geometric.
    // Never more than the entries read so far: the file's size may promise lines that never
    // come (a sparse file), and memory is to follow what the file holds. Short lists grow as
    // lists do.
    const qsizetype count = entries.size();
    if (count < 256)
        return count + 1;
    const qint64 bodyRead = m_input.Consumed() - m_bodyStart;
    const qint64 remaining = m_input.Size() - m_input.Consumed();
    qsizetype estimate = 0;
    if (bodyRead > 0 && remaining > 0)
        estimate = qsizetype(
            qMin(double(remaining) / (double(bodyRead) / double(count)) * 1.02, double(count)));
    const qsizetype room = count + qMax(estimate, count / 16) + 16;
    entries.reserve(room, qsizetype(bodyRead / count));
    return room;
}

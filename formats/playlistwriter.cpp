#include "playlistwriter.h"

#include "endofdata.h"
#include "formatcatalogue.h"
#include "formaterrorreport.h"
#include "pathhelpers.h"
#include "playlistformat.h"
#include "reporter.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QStringEncoder>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

const QString LineEnd = QStringLiteral("\r\n");
// The output goes to the file in pieces of about this many characters.
constexpr qsizetype ChunkSize = 1 << 20;

// The text on its way to the file. An append here is a bounds check and a copy, where a QString
// also checks for sharing every time, and the body appends several pieces per entry.
class TextChunk
{
public:
    explicit TextChunk(qsizetype capacity) : m_text(size_t(capacity)) {}

    TextChunk &append(QStringView text)
    {
        const size_t end = size_t(m_size + text.size());
        if (end > m_text.size())
            m_text.resize(std::max(2 * m_text.size(), end));
        std::copy(text.utf16(), text.utf16() + text.size(), m_text.data() + m_size);
        m_size += text.size();
        return *this;
    }
    TextChunk &append(QChar c) { return append(QStringView(&c, 1)); }

    qsizetype size() const { return m_size; }
    QStringView View() const { return QStringView(m_text.data(), m_size); }
    void Clear() { m_size = 0; }

private:
    std::vector<char16_t> m_text;
    qsizetype m_size = 0;
};

// Appends the decimal digits of a non-negative number without building a string for it.
template <typename Output> void AppendNumber(Output &out, qsizetype number)
{
    char16_t digits[24];
    int start = 24;
    do {
        digits[--start] = char16_t(u'0' + number % 10);
        number /= 10;
    } while (number > 0);
    out.append(QStringView(digits + start, 24 - start));
}

// The text of one header or footer with each of its line breaks (CR LF, LF or CR) made CR LF.
QString WithLineEnds(const QString &text)
{
    if (!text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')))
        return text;
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            out += LineEnd;
            if (c == QLatin1Char('\r') && i + 1 < text.size() &&
                text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else {
            out += c;
        }
    }
    return out;
}

// One expansion's inputs besides the template. References, not copies: the body runs once per
// entry, and copying the two strings would cost their reference counts every time.
struct Entry
{
    int number; // -1 for the header and the footer
    const QString &fileName;
    const QString &folder;
};

// Appends the expansion of templ to out. Text that came from a replacement is never read as a
// code: the search goes on after it. Gives the failure message, or nothing on success.
template <typename Output>
std::optional<QString> ExpandInto(Output &out, const QString &templ, const Entry &entry,
                                  const QString &displayedFolder, qsizetype entryCount)
{
    const bool headerOrFooter = entry.number < 0;
    qsizetype searchFrom = 0;
    for (;;) {
        const qsizetype p = templ.indexOf(QLatin1Char('%'), searchFrom);
        if (p < 0) {
            out.append(QStringView(templ).mid(searchFrom));
            return std::nullopt;
        }
        out.append(QStringView(templ).mid(searchFrom, p - searchFrom));
        const QChar c = p + 1 < templ.size() ? templ.at(p + 1) : QChar();
        switch (c.unicode()) {
        case 'D':
            out.append(displayedFolder);
            break;
        case 'N':
            AppendNumber(out, entryCount);
            break;
        case 'n':
            if (headerOrFooter)
                return QStringLiteral("File Number Code (%n) not allowed in Header or Footer "
                                      "section");
            AppendNumber(out, entry.number);
            break;
        case 'f':
            if (headerOrFooter)
                return QStringLiteral("File Name Code (%f) not allowed in Header or Footer "
                                      "section");
            out.append(entry.fileName);
            break;
        case 'd':
            if (headerOrFooter)
                return QStringLiteral("File Folder Code (%d) not allowed in Header or Footer "
                                      "section");
            out.append(entry.folder);
            break;
        case 'F':
            if (headerOrFooter)
                return QStringLiteral("Full File Name Code (%F) not allowed in Header or Footer "
                                      "section");
            out.append(entry.folder).append(PathSeparator).append(entry.fileName);
            break;
        case '%':
            out.append(QLatin1Char('%'));
            break;
        default: {
            // A "%" at the very end has no code character: the code shows as empty.
            const QString code = p + 1 < templ.size() ? QString(c) : QString();
            return QStringLiteral("Unrecognised code (%") + code + QLatin1Char(')');
        }
        }
        searchFrom = p + 2;
    }
}

} // namespace

PlayListWriter::PlayListWriter(FormatCatalogue &catalogue, Reporter &reporter)
    : m_catalogue(catalogue), m_reporter(reporter)
{}

QString PlayListWriter::ExpandTemplate(const QString &templ, int entryNumber,
                                       const QString &fileName, const QString &entryFolder,
                                       const QString &path, const QString &displayedFolder,
                                       qsizetype entryCount)
{
    QString text;
    text.reserve(templ.size() + 64);
    const std::optional<QString> failure =
        ExpandInto(text, templ, {entryNumber, fileName, entryFolder}, displayedFolder, entryCount);
    if (failure) {
        FormatErrorReport(m_reporter, *failure, path);
        return EndOfData;
    }
    return text;
}

PlayListWriter::Result PlayListWriter::SavePlayList(const QString &path, const PlayList &entries,
                                                    const QString &folder)
{
    const std::optional<QString> name =
        m_catalogue.FindFormatByExtension(ExtensionOfPath(path), FormatCatalogue::SavePrompt);
    if (!name)
        return Result::NoFormat;
    const PlayListFormat format = m_catalogue.LoadFormat(*name);
    const qsizetype count = entries.size();

    // Every template that the save expands is tried before the file is touched. Whether the
    // body fits does not depend on the entry, so the first entry stands for all of them.
    QString header;
    if (!format.header.isEmpty()) {
        header = ExpandTemplate(format.header, -1, QString(), QString(), path, folder, count);
        if (header == EndOfData)
            return Result::FormatError;
        header = WithLineEnds(header) + LineEnd;
    }
    if (count > 0) {
        const PlayListEntry &first = entries.first();
        if (ExpandTemplate(format.body, 1, first.fileName, first.folder, path, folder, count) ==
            EndOfData)
            return Result::FormatError;
    }
    QString footer = ExpandTemplate(format.footer, -1, QString(), QString(), path, folder, count);
    if (footer == EndOfData)
        return Result::FormatError;
    footer = WithLineEnds(footer) + LineEnd;

    const auto fileError = [&](const QString &reason) {
        m_reporter.ShowMessage(
            QStringLiteral("The play list could not be saved as %1.\n\n%2").arg(path, reason),
            Reporter::Exclamation, QStringLiteral("Tallomir"));
        return Result::FileError;
    };
    // Replacing a file that its owner made read-only would bypass that protection.
    const QFileInfo target(path);
    if (target.exists() && target.isFile() && !target.isWritable())
        return fileError(QStringLiteral("The file is read-only."));

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fileError(file.errorString());

    TextChunk chunk(ChunkSize + 1024);
    chunk.append(header);
    // One buffer for the encoded chunks, so that no chunk allocates.
    QStringEncoder encoder(QStringEncoder::Utf8);
    QByteArray bytes;
    bool written = true;
    const auto flush = [&] {
        bytes.resize(encoder.requiredSpace(chunk.size()));
        const char *end = encoder.appendToBuffer(bytes.data(), chunk.View());
        written = written && file.write(bytes.constData(), end - bytes.constData()) >= 0;
        chunk.Clear();
    };
    for (qsizetype i = 0; i < count && written; ++i) {
        const PlayListEntry &entry = entries.at(i);
        ExpandInto(chunk, format.body, {int(i + 1), entry.fileName, entry.folder}, folder, count);
        chunk.append(LineEnd);
        if (chunk.size() >= ChunkSize)
            flush();
    }
    chunk.append(footer);
    flush();
    if (!written || !file.commit())
        return fileError(file.errorString());
    return Result::Saved;
}

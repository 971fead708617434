#include "playlistappender.h"
#include "readsession.h"
#include "templatetext.h"
#include "tracklength.h"
#include "utf8text.h"

#include <sys/stat.h>

using namespace TemplateText;

ReadSession::Result ReadSession::loadOneLineBody(const QString &body, const QString &defaultFolder,
                                                 PlayList &entries, QString &folder)
{
    // A footer without a literal start is never matched: an empty line or the end of the file
    // ends the body.
    const qsizetype prefixLength = footerPrefixLength(m_footer);
    const QStringView footerPrefix = QStringView(m_footer).left(prefixLength);

    // Body: one entry per line until the footer.
    m_bodyStart = m_input.consumed();
    m_reserved = 0;
    const QByteArray defaultUtf8 = defaultFolder.toUtf8();
    bool footerFound = false;
    PlayListAppender appender(entries);
    // Lines are matched as bytes where they can be; the others, and any that does not match,
    // as characters.
    const QByteArray footerPrefixBytes = footerPrefix.toUtf8();
    const bool footerPrefixAscii = footerPrefixBytes.size() == footerPrefix.size();
    QStringView line;
    QByteArrayView bytes;
    while (m_input.readLineBytes(bytes)) {
        if (!m_byteSteps.empty() && footerPrefixAscii &&
            (prefixLength == 0 ? !bytes.isEmpty() : !bytes.startsWith(footerPrefixBytes)) &&
            bytes.isValidUtf8()) {
            QByteArrayView fileName, entryFolder;
            bool folderNamed = false;
            if (matchBodyBytes(bytes, fileName, entryFolder, folderNamed)) {
                makeRoom(entries);
                appender.appendUtf8(fileName, folderNamed ? entryFolder : defaultUtf8);
                continue;
            }
        }
        line = m_input.decodeLastLine();
        if (prefixLength == 0 ? line.isEmpty() : startsWith(line, footerPrefix)) {
            footerFound = prefixLength > 0;
            break;
        }
        if (!appendBodyLine(body, line, bytes, entries, appender, defaultFolder, defaultUtf8))
            return m_stopped;
    }
    if (reportInputTrouble())
        return m_stopped;
    // A footer that the body loop can recognise but never met: the file was cut short.
    // (A footer that begins with a code is never recognised; its line reads as an entry.)
    if (!footerFound && prefixLength > 0) {
        reportCutBeforeFooter();
        return Result::Stopped;
    }

    // Footer: from after its prefix, against the rest of its line, that line's break and on.
    if (footerFound && !walkFooterFrom(line, folder))
        return m_stopped;
    return finish();
}

bool ReadSession::appendBodyLine(const QString &body, QStringView line, QByteArrayView bytes,
                                 PlayList &entries, PlayListAppender &appender,
                                 const QString &defaultFolder, const QByteArray &defaultUtf8)
{
    BodyEntry entry;
    bool folderNamed = false;
    if (!matchBodyLine(body, line, entry, folderNamed))
        return false;
    makeRoom(entries);
    // Texts that stand in an ASCII line as they are: its own bytes, at the same places.
    const auto inLine = [&](QStringView text) {
        return text.isEmpty() || (text.data() >= line.data() &&
                                  text.data() + text.size() <= line.data() + line.size());
    };
    if (m_input.lastLineAscii() && inLine(entry.fileName) &&
        (!folderNamed || inLine(entry.folder))) {
        const auto bytesOf = [&](QStringView text) {
            return text.isEmpty() ? QByteArrayView()
                                  : bytes.sliced(text.data() - line.data(), text.size());
        };
        appender.appendUtf8(bytesOf(entry.fileName),
                            folderNamed ? bytesOf(entry.folder) : QByteArrayView(defaultUtf8));
        takeMetadata(appender, entry);
        return true;
    }
    appendEntry(appender, entry, folderNamed, defaultFolder, defaultUtf8);
    return true;
}

void ReadSession::appendEntry(PlayListAppender &appender, const BodyEntry &entry, bool folderNamed,
                              const QString &defaultFolder, const QByteArray &defaultUtf8)
{
    if (!appendedAsBytes(appender, entry, folderNamed, defaultUtf8))
        appender.append(entry.fileName, folderNamed ? entry.folder : QStringView(defaultFolder));
    takeMetadata(appender, entry);
}

bool ReadSession::matchBodyLine(const QString &body, QStringView line, BodyEntry &entry,
                                bool &folderNamed)
{
    const QStringView templ(body);
    qsizetype p = 0;
    qsizetype t = 0;
    for (;;) {
        const qsizetype q = indexOfPercent(body, t);
        if (q < 0) {
            // The last literal run: the rest of the line, exactly.
            if (line.mid(p) != templ.mid(t))
                return reportMismatch();
            return true;
        }
        const QStringView run = templ.mid(t, q - t);
        if (!startsWith(line.mid(p), run))
            return reportMismatch();
        p += run.size();

        const qsizetype k = q + 1; // the code letter
        if (k == body.size())
            return reportFormatError(
                unrecognisedMessage(QString(), TemplateCodes::sectionName(Section::Body)));
        const QChar letter = body.at(k);
        const Code code = codeOf(letter);
        // "%%" reads as no code in a body: a body line holds no literal "%" of its own.
        if (code == Code::None || code == Code::Percent)
            return reportFormatError(
                unrecognisedMessage(QString(letter), TemplateCodes::sectionName(Section::Body)));
        if (!TemplateCodes::isEntryField(code))
            return reportFormatError(TemplateCodes::readerRefusal(code, Section::Body));
        // "Artist - Title" where a line names no artist ("#EXTINF:-1,Title"): without the text
        // that follows the artist, the field is empty and the next code takes the rest.
        if (code == Code::Artist) {
            const qsizetype runLength = literalRunLength(body, k);
            const qsizetype after = k + 1 + runLength;
            if (runLength > 0 && after < body.size() &&
                indexOfRun(line.mid(p), templ.mid(k + 1, runLength)) < 0) {
                t = after;
                continue;
            }
        }
        const std::optional<QStringView> text = ReadLineField(body, k, line, p);
        if (!text)
            return false;
        p += text->size();
        if (code != Code::Number)
            takeBodyField(code, *text, entry, folderNamed);

        // A line used up is complete, whatever the template still holds.
        if (p == line.size())
            return true;
        t = k + 1;
    }
}

void ReadSession::takeMetadata(PlayListAppender &appender, const BodyEntry &entry)
{
    // Known from the list: kept as it is, never replaced by the file's own tags.
    const auto view = [](const std::string &text) {
        return QByteArrayView(text.data(), qsizetype(text.size()));
    };
    appender.setListMetadata(
        {view(entry.title), view(entry.artist), view(entry.album), entry.seconds});
}

void ReadSession::BodyEntry::keep()
{
    if (fileName.data() != fileNameText.constData() || fileName.size() != fileNameText.size())
        setFileName(fileName.toString());
    if (folder.data() != folderText.constData() || folder.size() != folderText.size())
        setFolder(folder.toString());
}

void ReadSession::takeBodyField(Code code, QStringView field, BodyEntry &entry, bool &folderNamed)
{
    if (TemplateCodes::infoOf(code).tag) {
        if (m_unescape)
            takeTagField(code, xmlUnescaped(field), entry);
        else
            takeTagField(code, field, entry);
        return;
    }
    // Escaped text and the other separator are undone first; a format without those options
    // takes the field as it stands, without a copy. A file name holds no separator, and a URI
    // has its own.
    const bool backslashes = m_backslash && code != Code::FileName && code != Code::Uri;
    QString converted;
    QStringView text = field;
    const bool convert = m_unescape || backslashes;
    if (convert) {
        converted = m_unescape ? xmlUnescaped(field) : field.toString();
        if (backslashes)
            converted.replace(QLatin1Char('\\'), PathSeparator);
        text = converted;
    }
    takeFieldBytes(code, text, entry);
    takePathField(code, text, convert, entry, folderNamed);
}

void ReadSession::takePathField(Code code, QStringView text, bool convert, BodyEntry &entry,
                                bool &folderNamed)
{
    // A part of text: a part of the line unless it was converted.
    const auto setFileName = [&](QStringView name) {
        if (convert)
            entry.setFileName(name.toString());
        else
            entry.fileName = name;
    };
    // A folder written relative to the list, not as an address: from the list's folder. One
    // that comes to the root is the root's folder, as a path in the root gives it.
    const auto setFolder = [&](QStringView folder) {
        if (!folder.isEmpty() && folder.front() != PathSeparator && !hasUriScheme(folder) &&
            !isDrivePath(folder)) {
            const QString resolved = resolvedPath(folder.toString(), m_listFolder);
            entry.setFolder(resolved == PathSeparator ? QString() : resolved);
        } else if (convert)
            entry.setFolder(folder.toString());
        else
            entry.folder = folder;
        folderNamed = true;
    };
    // Split as a dropped path: folder before the last separator, name after it.
    const auto takePath = [&](const QString &path) {
        entry.setFolder(FolderOfPath(path));
        entry.setFileName(fileNameOfPath(path));
        folderNamed = true;
    };

    switch (code) {
    case Code::FileName:
        // Written from "./" where it would have been read as something else.
        setFileName(text.startsWith(u"./") ? text.mid(2) : text);
        break;
    case Code::Folder:
        // An empty folder field names none: the entry takes the default folder. The root is
        // written "/".
        if (text.size() == 1 && text.front() == PathSeparator)
            setFolder(QStringView());
        else if (!text.isEmpty())
            setFolder(text);
        break;
    case Code::FullName: {
        // Folder and file name split at the last separator; a text without one is a file name
        // alone.
        const qsizetype separator = lastSeparator(text);
        if (separator >= 0)
            setFolder(text.left(separator));
        setFileName(text.mid(separator + 1));
        break;
    }
    case Code::RelativeName:
        if (text.isEmpty())
            entry.setFileName(QString());
        else if (hasUriScheme(text) || isDrivePath(text))
            takePath(text.toString());
        else
            takePath(resolvedPath(text.toString(), m_listFolder));
        break;
    case Code::Uri:
        if (const std::optional<QString> path = pathOfFileUri(text))
            takePath(*path);
        else if (text.isEmpty() || hasUriScheme(text) || isDrivePath(text))
            takePath(text.toString());
        else // a reference without a scheme, as other programs write it: from the list's folder
            takePath(resolvedPath(percentDecoded(text), m_listFolder));
        break;
    default:
        break;
    }
}

void ReadSession::takeFieldBytes(Code code, QStringView text, BodyEntry &entry) const
{
    // Escaped XML is text: a name that is not UTF-8 has no place in it.
    if (m_unescape)
        return;
    // The field's bytes: a line that is not UTF-8 was read one character to a byte.
    const bool latin1 = m_input.lastLineLatin1();
    // Relative paths from the list's folder, worked out on the bytes.
    const auto resolved = [this](const QByteArray &path) {
        const ListFolder folder{QString::fromLatin1(m_listFolder.path.toUtf8()),
                                QString::fromLatin1(m_listFolder.real.toUtf8())};
        return resolvedPath(QString::fromLatin1(path), folder).toLatin1();
    };
    QByteArray bytes;
    if (code == Code::Uri) {
        if (!text.contains(u'%'))
            return;
        const qsizetype start = fileUriPathStart(text);
        if (start < 0 && (hasUriScheme(text) || isDrivePath(text)))
            return;
        const QStringView encoded = start < 0 ? text : text.mid(start);
        bytes = percentDecodedBytes(latin1 ? encoded.toLatin1() : encoded.toUtf8());
        if (bytes.isValidUtf8())
            return;
        if (start < 0) // a reference from the list's folder
            bytes = resolved(bytes);
    } else {
        if (!latin1)
            return;
        bytes = text.toLatin1();
        if (bytes.isValidUtf8())
            return;
        const auto relative = [](QByteArrayView path) {
            const QString text = QString::fromLatin1(path);
            return !path.isEmpty() && path.front() != '/' && !hasUriScheme(text) &&
                   !isDrivePath(text);
        };
        if (code == Code::FileName) {
            entry.fileNameBytes = bytes;
            entry.hasFileNameBytes = true;
            return;
        }
        if (code == Code::Folder || code == Code::FullName) {
            QByteArray folder = bytes;
            if (code == Code::FullName) {
                const qsizetype slash = bytes.lastIndexOf('/');
                entry.fileNameBytes = bytes.mid(slash + 1);
                entry.hasFileNameBytes = true;
                if (slash < 0)
                    return;
                folder = bytes.left(slash);
            }
            if (relative(folder)) {
                folder = resolved(folder);
                if (folder == "/")
                    folder.clear();
            }
            entry.folderBytes = folder;
            entry.hasFolderBytes = true;
            return;
        }
        // RelativeName
        if (relative(bytes))
            bytes = resolved(bytes);
    }
    // A whole path (r, u): split as a dropped path.
    const qsizetype slash = bytes.lastIndexOf('/');
    entry.folderBytes = slash <= 0 ? QByteArray() : bytes.left(slash);
    entry.fileNameBytes = bytes.mid(slash + 1);
    entry.hasFolderBytes = entry.hasFileNameBytes = true;
}

bool ReadSession::appendedAsBytes(PlayListAppender &appender, const BodyEntry &entry,
                                  bool folderNamed, QByteArrayView defaultFolder)
{
    if (!entry.hasFileNameBytes && !entry.hasFolderBytes)
        return false;
    const QByteArray name = entry.hasFileNameBytes ? entry.fileNameBytes : entry.fileName.toUtf8();
    const QByteArray folder = entry.hasFolderBytes ? entry.folderBytes
                              : folderNamed        ? entry.folder.toUtf8()
                                                   : defaultFolder.toByteArray();
    // A path holding NUL would be cut there by the system and name another file.
    const QByteArray path = folder + '/' + name;
    struct stat info;
    if (path.contains('\0') || ::stat(path.constData(), &info) != 0)
        return false;
    appender.appendUtf8(name, folder);
    return true;
}

std::vector<ReadSession::ByteStep> ReadSession::byteStepsOf(const QString &body)
{
    std::vector<ByteStep> steps;
    qsizetype t = 0;
    for (;;) {
        const qsizetype q = indexOfPercent(body, t);
        const QStringView literal = QStringView(body).mid(t, (q < 0 ? body.size() : q) - t);
        for (const QChar c : literal) {
            if (c.unicode() >= 0x80)
                return {};
        }
        if (q < 0) {
            steps.push_back({literal.toLatin1(), Code::None});
            return steps;
        }
        const Code code = codeAt(body, q + 1);
        if (code != Code::Number && code != Code::FileName && code != Code::Folder &&
            code != Code::FullName)
            return {};
        // Two codes side by side: only a number beside a text can be told apart.
        if (literal.isEmpty() && !steps.empty()) {
            const Code before = steps.back().code;
            const bool numberBesideText = (before == Code::Number) != (code == Code::Number);
            if (!numberBesideText || (before == Code::Folder && code == Code::FileName))
                return {};
        }
        steps.push_back({literal.toLatin1(), code});
        t = q + 2;
    }
}

bool ReadSession::matchBodyBytes(QByteArrayView line, QByteArrayView &fileName,
                                 QByteArrayView &folder, bool &folderNamed) const
{
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    qsizetype p = 0;
    for (size_t s = 0;; ++s) {
        const ByteStep &step = m_byteSteps[s];
        const QByteArrayView rest = line.sliced(p);
        if (step.code == Code::None)
            return rest == step.literal; // the last literal run: the rest of the line, exactly
        if (!rest.startsWith(step.literal))
            return false;
        p += step.literal.size();

        // The field: up to where the next run first stands, to the end of the line after the
        // last code, or by digits where another code follows at once.
        const QByteArrayView text = line.sliced(p);
        const ByteStep &next = m_byteSteps[s + 1];
        qsizetype length = 0;
        if (!next.literal.isEmpty()) {
            length = text.indexOf(next.literal);
            if (length < 0)
                return false;
        } else if (next.code == Code::None) {
            length = text.size();
        } else if (step.code == Code::Number) {
            while (length < text.size() && isDigit(text[length]))
                ++length;
        } else {
            while (length < text.size() && !isDigit(text[length]))
                ++length;
            if (length == text.size())
                return false;
        }
        const QByteArrayView field = text.first(length);
        p += length;

        const auto setFolder = [&](QByteArrayView value) {
            // A relative folder is resolved against the list's folder, as characters.
            if (!value.isEmpty() && value.front() != char(PathSeparator.unicode()))
                return false;
            folder = value;
            folderNamed = true;
            return true;
        };
        if (step.code == Code::FileName) {
            fileName = field.startsWith("./") ? field.sliced(2) : field;
        } else if (step.code == Code::Folder) {
            // As TakeBodyField: none when empty, the root as "/".
            if (field.size() == 1 && field.front() == char(PathSeparator.unicode()))
                setFolder(field.first(0));
            else if (!field.isEmpty() && !setFolder(field))
                return false;
        } else if (step.code == Code::FullName) {
            const auto *last = static_cast<const char *>(
                memrchr(field.data(), char(PathSeparator.unicode()), size_t(field.size())));
            const qsizetype separator = last ? last - field.data() : -1;
            if (separator >= 0 && !setFolder(field.first(separator)))
                return false;
            fileName = field.sliced(separator + 1);
        }
        // A line used up is complete, whatever the template still holds.
        if (p == line.size())
            return true;
    }
}

void ReadSession::takeTagField(Code code, QStringView text, BodyEntry &entry)
{
    // The field's text straight to UTF-8, without a QString of its own.
    const auto take = [](std::string &to, QStringView from) {
        to.resize(size_t(from.size()) * 3);
        to.resize(size_t(writeUtf8(to.data(), from) - to.data()));
    };
    switch (code) {
    case Code::Title:
        take(entry.title, text);
        break;
    case Code::Artist:
        take(entry.artist, text);
        break;
    case Code::ArtistAndDash: {
        // The artist before the first " - "; none when the field holds none.
        const qsizetype dash = text.indexOf(QLatin1String(" - "));
        take(entry.artist, dash < 0 ? QStringView() : text.left(dash));
        break;
    }
    case Code::Album:
        take(entry.album, text);
        break;
    case Code::Seconds:
        entry.seconds = secondsOfText(text);
        break;
    case Code::Length:
        entry.seconds = secondsOfLengthText(text);
        break;
    default:
        break;
    }
}

std::optional<QStringView> ReadSession::ReadLineField(const QString &body, qsizetype k,
                                                      QStringView line, qsizetype p)
{
    const qsizetype runLength = literalRunLength(body, k);
    const QStringView rest = line.mid(p);

    if (runLength > 0) {
        // The field ends where the run first stands; the caller matches the run.
        const qsizetype end = indexOfRun(rest, QStringView(body).mid(k + 1, runLength));
        if (end < 0) {
            reportMismatch();
            return std::nullopt;
        }
        return rest.left(end);
    }

    if (k + 1 == body.size())
        return rest; // the code ends the template: the rest of the line

    // Another code follows at once. The artist and its dash end after the first " - ", and are
    // empty without one; else only digits can tell the two fields apart.
    const Code code = codeOf(body.at(k));
    const QString next = letterAt(body, k + 2);
    const Code nextCode = codeAt(body, k + 2);
    if (code == Code::ArtistAndDash) {
        const qsizetype dash = rest.indexOf(QLatin1String(" - "));
        return dash < 0 ? rest.first(0) : rest.left(dash + 3);
    }
    const bool nextIsText = TemplateCodes::isEntryField(nextCode) && nextCode != Code::Number;
    if (code == Code::Number && nextIsText) {
        qsizetype length = 0;
        while (length < rest.size() && isDigit(rest.at(length)))
            ++length;
        return rest.left(length);
    }
    if (code != Code::Number && nextCode == Code::Number) {
        qsizetype length = 0;
        while (length < rest.size() && !isDigit(rest.at(length)))
            ++length;
        if (length == rest.size()) {
            reportMismatch(); // no number follows
            return std::nullopt;
        }
        return rest.left(length);
    }
    if (code == Code::Folder && nextCode == Code::FileName) {
        reportFormatError(PlayListReader::tr(
            "Can not have File Folder code (%d) immediatley preceeding a File Name (%f) code.  "
            "Use a Full File Name code (%F) instead."));
        return std::nullopt;
    }
    reportFormatError(adjacencyMessage(TemplateCodes::readerName(code), next));
    return std::nullopt;
}

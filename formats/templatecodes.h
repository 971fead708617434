#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// The %-codes of the templates in one table: each code's letter, the sections where it may
// stand, whether it needs the entries' tags, and the texts that name it. The writer, the
// reader, the code legend and the tool's help all read it, so a code is added here alone.
namespace TemplateCodes {

enum class Code : unsigned char {
    None, // no code: an unrecognised letter, or a "%" that ends the template
    DisplayedFolder,
    EntryCount,
    Number,
    FileName,
    Folder,
    FullName,
    RelativeName,
    Uri,
    Percent,
    Title,
    Artist,
    ArtistAndDash,
    Album,
    Seconds,
    Length,
};

enum Section : unsigned char {
    Header = 1,
    Body = 2,
    Footer = 4,
};

struct CodeInfo
{
    Code code;
    char16_t letter;
    unsigned char sections; // the sections where it may stand, or-ed
    bool tag;               // writes an entry's tag, which a save reads first where not known
    bool name;              // writes the entry's name or folder (%t: the name without a title)
    // The writer's text where the code may not stand (the header and the footer), and the
    // reader's name of the code in its texts; null for codes allowed everywhere.
    const char *writerRefusal;
    const char *readerName;
    // The reader's whole text for a code that the body refuses; null when the body takes it.
    const char *readerBodyRefusal;
    // The legend's line for a code that its caption does not list; null for those it does.
    const char *legend;
    const char *help; // the tool's help
};

// Every code, in the order the legend and the help list them.
const QList<CodeInfo> &all();
// The code of a letter after a "%"; Code::None for any other letter.
Code codeOf(QChar letter);
const CodeInfo &infoOf(Code code);
inline QChar letterOf(Code code)
{
    return QChar(infoOf(code).letter);
}
inline bool allowedIn(Code code, Section section)
{
    return code != Code::None && (infoOf(code).sections & section) != 0;
}

// Whether the code is an entry's field, which the reader reads from body lines: the codes that
// stand in the body alone. (%D, %N and %% are written anywhere, and read in the header and the
// footer only.)
inline bool isEntryField(Code code)
{
    return code != Code::None && infoOf(code).sections == Body;
}

// Whether a template holds a code of which test holds (a "%%" is not followed by a code).
template <typename Test> bool holds(QStringView templ, Test test)
{
    for (qsizetype i = 0; i + 1 < templ.size(); ++i) {
        if (templ[i] != QLatin1Char('%'))
            continue;
        ++i;
        if (test(infoOf(codeOf(templ[i]))))
            return true;
    }
    return false;
}
inline bool holds(QStringView templ, Code code)
{
    return holds(templ, [code](const CodeInfo &info) { return info.code == code; });
}
// Whether a template writes an entry's tags (which a save then reads first).
bool writesTags(QStringView templ);
// Whether a template writes an entry's name or folder.
bool writesNames(QStringView templ);

// The writer's refusal of a code in the header or the footer, translated.
QString writerRefusal(Code code);
// The reader's name of a code ("File Number code (%n)"), translated.
QString readerName(Code code);
// The name of a section in the reader's texts, translated.
QString sectionName(Section section);
// The reader's refusal of a code where the section does not take it, translated.
QString readerRefusal(Code code, Section section);

// The legend's lines for the codes that its caption does not list, in English (the source
// texts, translated in the context "CodeWindow").
QStringList legendLines();
// The codes that write tags, listed: "%t, %a, ... and %S" with lastJoin " and ".
QString tagCodesListed(const QString &lastJoin);
// The tool's help on the codes: a line or a column for each, then the codes the body alone
// takes.
QString helpText();

} // namespace TemplateCodes

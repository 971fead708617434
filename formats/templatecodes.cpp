/*
 * Keeps the facts and texts of the templates' %-codes in one constant table and answers questions
 * about them from it. A letter goes through an index built at compile time to a Code, and the
 * Code's value is the row's number, so both steps are plain array reads. Refusals and names are
 * translated at each call, in the language then installed, while the legend and the help stay in
 * English. The lists of codes are made by walking the rows, so the order of the table is also the
 * order the user sees.
 */
#include "templatecodes.h"

#include <QCoreApplication>

#include <array>

namespace TemplateCodes {

namespace {

// The sections are separate bits, 1, 2 and 4, so this is 7. A code for the body alone is told by
// sections == Body, which a code with this value fails.
constexpr unsigned char Everywhere = Header | Body | Footer;

// In the order of Code. The writer's and the reader's texts differ in wording and letter case,
// as they always have: each is kept as it stands.
constexpr CodeInfo Table[] = {
    {Code::None, 0, 0, false, false, nullptr, nullptr, nullptr, nullptr, nullptr},
    {Code::DisplayedFolder, u'D', Everywhere, false, false, nullptr,
     QT_TRANSLATE_NOOP("PlayListReader", "Displayed Folder code (%D)"),
     QT_TRANSLATE_NOOP("PlayListReader",
                       "Displayed Folder code (%D) is not allowed in Body section"),
     nullptr, "the displayed folder"},
    {Code::EntryCount, u'N', Everywhere, false, false, nullptr,
     QT_TRANSLATE_NOOP("PlayListReader", "Total Number of Files code (%N)"),
     QT_TRANSLATE_NOOP("PlayListReader",
                       "Total Number of Files code (%N) is not allowed in Body section"),
     nullptr, "the number of entries"},
    {Code::Number, u'n', Body, false, false,
     QT_TRANSLATE_NOOP("PlayListWriter",
                       "File Number Code (%n) not allowed in Header or Footer section"),
     QT_TRANSLATE_NOOP("PlayListReader", "File Number code (%n)"), nullptr, nullptr,
     "the entry's number, from 1"},
    {Code::FileName, u'f', Body, false, true,
     QT_TRANSLATE_NOOP("PlayListWriter",
                       "File Name Code (%f) not allowed in Header or Footer section"),
     QT_TRANSLATE_NOOP("PlayListReader", "File Name code (%f)"), nullptr, nullptr,
     "the entry's file name"},
    {Code::Folder, u'd', Body, false, true,
     QT_TRANSLATE_NOOP("PlayListWriter",
                       "File Folder Code (%d) not allowed in Header or Footer section"),
     QT_TRANSLATE_NOOP("PlayListReader", "File Folder code (%d)"), nullptr, nullptr,
     "the entry's folder"},
    {Code::FullName, u'F', Body, false, true,
     QT_TRANSLATE_NOOP("PlayListWriter",
                       "Full File Name Code (%F) not allowed in Header or Footer section"),
     QT_TRANSLATE_NOOP("PlayListReader", "Full File Name code (%F)"), nullptr, nullptr,
     "the entry's folder, '/', file name"},
    {Code::RelativeName, u'r', Body, false, true,
     QT_TRANSLATE_NOOP("PlayListWriter",
                       "Relative File Name code (%r) not allowed in Header or Footer section"),
     QT_TRANSLATE_NOOP("PlayListReader", "Relative File Name code (%r)"), nullptr,
     //: One line of at most 27 characters each
     QT_TRANSLATE_NOOP("CodeWindow", "%r - Path relative to list"),
     "the path relative to the list's folder"},
    {Code::Uri, u'u', Body, false, true,
     QT_TRANSLATE_NOOP("PlayListWriter",
                       "File URI code (%u) not allowed in Header or Footer section"),
     QT_TRANSLATE_NOOP("PlayListReader", "File URI code (%u)"), nullptr,
     //: One line of at most 27 characters each
     QT_TRANSLATE_NOOP("CodeWindow", "%u - Full name as file URI"), "the path as a file:// URI"},
    {Code::Percent, u'%', Everywhere, false, false, nullptr, nullptr, nullptr, nullptr, "one '%'"},
    {Code::Title, u't', Body, true, true,
     QT_TRANSLATE_NOOP("PlayListWriter", "Title Code (%t) not allowed in Header or Footer section"),
     QT_TRANSLATE_NOOP("PlayListReader", "Title code (%t)"), nullptr,
     //: One line of at most 27 characters each
     QT_TRANSLATE_NOOP("CodeWindow", "%t - Title (or file name)"),
     "the title (the file name without extension when the file has none)"},
    {Code::Artist, u'a', Body, true, false,
     QT_TRANSLATE_NOOP("PlayListWriter",
                       "Artist Code (%a) not allowed in Header or Footer section"),
     QT_TRANSLATE_NOOP("PlayListReader", "Artist code (%a)"), nullptr,
     //: One line of at most 27 characters each
     QT_TRANSLATE_NOOP("CodeWindow", "%a - Artist"), "the artist"},
    {Code::ArtistAndDash, u'A', Body, true, false,
     QT_TRANSLATE_NOOP("PlayListWriter",
                       "Artist and Dash Code (%A) not allowed in Header or Footer section"),
     QT_TRANSLATE_NOOP("PlayListReader", "Artist and Dash code (%A)"), nullptr,
     //: Wrapped at 27 characters a line, its later lines indented by five blanks
     QT_TRANSLATE_NOOP("CodeWindow", "%A - Artist and \" - \" (none without an artist)"),
     "the artist and \" - \" (none without an artist)"},
    {Code::Album, u'b', Body, true, false,
     QT_TRANSLATE_NOOP("PlayListWriter", "Album Code (%b) not allowed in Header or Footer section"),
     QT_TRANSLATE_NOOP("PlayListReader", "Album code (%b)"), nullptr,
     //: One line of at most 27 characters each
     QT_TRANSLATE_NOOP("CodeWindow", "%b - Album"), "the album"},
    {Code::Seconds, u's', Body, true, false,
     QT_TRANSLATE_NOOP("PlayListWriter",
                       "Length in Seconds Code (%s) not allowed in Header or Footer section"),
     QT_TRANSLATE_NOOP("PlayListReader", "Length in Seconds code (%s)"), nullptr,
     //: One line of at most 27 characters each
     QT_TRANSLATE_NOOP("CodeWindow", "%s - Length in seconds"),
     "the length in seconds, -1 when unknown"},
    {Code::Length, u'S', Body, true, false,
     QT_TRANSLATE_NOOP("PlayListWriter",
                       "Length Code (%S) not allowed in Header or Footer section"),
     QT_TRANSLATE_NOOP("PlayListReader", "Length code (%S)"), nullptr,
     //: One line of at most 27 characters each
     QT_TRANSLATE_NOOP("CodeWindow", "%S - Length as m:ss"),
     "the length as m:ss or h:mm:ss, empty when unknown"},
};

// Counts the row of Code::None too: 16 rows for 15 codes that can be written.
constexpr auto CodeCount = sizeof Table / sizeof Table[0];

// Code by ASCII letter: looked up for every code of every entry written.
constexpr std::array<Code, 128> letterIndex()
{
    // The braces matter: before C++20 a constexpr function may not leave a variable uninitialised.
    std::array<Code, 128> index{};
    for (Code &code : index)
        code = Code::None;
    // Each letter must be ASCII and stand in one row only. A letter of 128 or more would index
    // past the array, which stops the compilation, but of two rows with the same letter the later
    // would silently win.
    for (const CodeInfo &info : Table) {
        if (info.code != Code::None)
            index[info.letter] = info.code;
    }
    return index;
}

constexpr std::array<Code, 128> CodeOfLetter = letterIndex();

} // namespace

const QList<CodeInfo> &all()
{
    // Begins after the row of None, so that walks over the codes never meet its null texts. Made
    // at the first call, which C++ guards against several threads at once, and kept until the
    // program ends, so the reference stays valid.
    static const QList<CodeInfo> all(std::begin(Table) + 1, std::end(Table));
    return all;
}

Code codeOf(QChar letter)
{
    // The bound is tested first because a QChar goes up to 65535: "é" is 233 and gives None
    // without touching the array. Case counts: "n" is 110 and "N" is 78, two different codes.
    return letter.unicode() < CodeOfLetter.size() ? CodeOfLetter[letter.unicode()] : Code::None;
}

const CodeInfo &infoOf(Code code)
{
    // Length is 15, so 16 rows are needed. Only the number is compared: the rows must be kept in
    // the order of Code by hand, and a code added after Length must take its place here.
    static_assert(CodeCount == size_t(Code::Length) + 1, "one row for each code, in order");
    return Table[size_t(code)];
}

bool writesTags(QStringView templ)
{
    // An unrecognised letter leads to the row of None, whose flags are false, so it does not
    // count. In "%%t" the two signs are taken together and the "t" is plain text.
    return holds(templ, [](const CodeInfo &info) { return info.tag; });
}

bool writesNames(QStringView templ)
{
    // True for %t as well, since it falls back to the file name when there is no title.
    return holds(templ, [](const CodeInfo &info) { return info.name; });
}

QString writerRefusal(Code code)
{
    // The context must be the one given to QT_TRANSLATE_NOOP in the table, or the translation is
    // not found and the English text comes out. Ask only for codes that have this text.
    return QCoreApplication::translate("PlayListWriter", infoOf(code).writerRefusal);
}

QString readerName(Code code)
{
    return QCoreApplication::translate("PlayListReader", infoOf(code).readerName);
}

QString sectionName(Section section)
{
    switch (section) {
    case Header:
        return QCoreApplication::translate("PlayListReader", "Header");
    case Footer:
        return QCoreApplication::translate("PlayListReader", "Footer");
    // Leaves the switch for the return below it, so that the function ends in a return whatever
    // the value. Without a default, the compiler can warn when a section is added.
    case Body:
        break;
    }
    return QCoreApplication::translate("PlayListReader", "Body");
}

QString readerRefusal(Code code, Section section)
{
    const CodeInfo &info = infoOf(code);
    // %D and %N have a whole sentence of their own for the body. Otherwise the sentence is
    // composed: Number in Header gives "File Number code (%n) is not allowed in Header section".
    // Both parts are filled in by one arg call, which does not search the inserted texts for place
    // markers.
    if (section == Body && info.readerBodyRefusal)
        return QCoreApplication::translate("PlayListReader", info.readerBodyRefusal);
    //: %1 names a code, %2 a section (Header, Footer)
    return QCoreApplication::translate("PlayListReader", "%1 is not allowed in %2 section")
        .arg(readerName(code), sectionName(section));
}

QStringList legendLines()
{
    QStringList lines;
    for (const CodeInfo &info : all()) {
        // Codes without a legend text are passed over, so the first line is that of %r.
        if (info.legend)
            lines.append(QString::fromUtf8(info.legend));
    }
    return lines;
}

QString tagCodesListed(const QString &lastJoin)
{
    QStringList codes;
    for (const CodeInfo &info : all()) {
        if (info.tag)
            codes.append(QStringLiteral("%") + QChar(info.letter));
    }
    // Taken off before the join, so that lastJoin stands before it in place of a comma: " or "
    // gives "%t, %a, %A, %b, %s or %S". takeLast needs a list that is not empty, so at least one
    // row must have its tag flag set.
    const QString last = codes.takeLast();
    return codes.join(QStringLiteral(", ")) + lastJoin + last;
}

QString helpText()
{
    // Two columns where both fit, the second beginning at FirstColumn.
    constexpr qsizetype FirstColumn = 35;
    // The longest line, in characters, that two columns may make together; a code standing alone
    // may be longer.
    constexpr qsizetype Width = 79;
    const auto entry = [](const CodeInfo &info) {
        return QStringLiteral("%") + QChar(info.letter) + QStringLiteral("  ") +
               QString::fromUtf8(info.help);
    };
    QString text;
    // Holds at most one line, already indented, and must be written before any later line, or the
    // codes would lose their order.
    QString pending; // a first column waiting for its second
    QStringList bodyOnly;
    for (const CodeInfo &info : all()) {
        const QString line = QStringLiteral("  ") + entry(info);
        // The second column needs no indent. %F takes 38 characters, and 35 + 38 = 73 fits beside
        // %d; %A takes 49, and 84 does not, so %a is written alone first.
        if (!pending.isEmpty() && FirstColumn + entry(info).size() <= Width) {
            text += pending.leftJustified(FirstColumn) + entry(info) + u'\n';
            pending.clear();
        } else {
            if (!pending.isEmpty())
                text += pending + u'\n';
            pending.clear();
            // The 2 keeps at least two blanks between the columns. The line of %n has 32
            // characters and may wait, as 34 is within 35; that of %r has 44 and is written at
            // once.
            if (line.size() + 2 <= FirstColumn)
                pending = line;
            else
                text += line + u'\n';
        }
        if (info.sections == Body)
            bodyOnly.append(QStringLiteral("%") + QChar(info.letter));
    }
    // A short last code has no partner to write it out, so it is written here.
    if (!pending.isEmpty())
        text += pending + u'\n';
    // The same join as in tagCodesListed, with " and " before the last code; here at least one
    // code must belong to the body alone.
    const QString last = bodyOnly.takeLast();
    return text + bodyOnly.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last +
           QStringLiteral(" belong in the body only.\n");
}

} // namespace TemplateCodes

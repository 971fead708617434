// The man page against the command table that drives the tool's parser and help: a command or
// option added to the table without its page, or left on the page after it went, fails here.

#include "commandtable.h"
#include "readymadeformat.h"
#include "templatecodes.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A roff line as the reader sees its words: no macro name, font escapes, quotes or "\-".
QString plain(QString line)
{
    if (line.startsWith(u'.'))
        line = line.section(u' ', 1);
    line.remove(QRegularExpression(u"\\\\f[BIRP]"_s));
    line.replace(u"\\-"_s, u"-"_s);
    line.remove(u'"');
    return line.simplified();
}

bool namesWord(const QString &text, const QString &word)
{
    const QRegularExpression pattern(u"(?<![\\w-])"_s + QRegularExpression::escape(word) +
                                     u"(?![\\w-])"_s);
    return text.contains(pattern);
}

} // namespace

class ManPageTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void command_data();
    void command();
    void toolOptions();
    void templateCode_data();
    void templateCode();
    void readyMadeFormats();

private:
    // The raw lines of section name, from its .SH line to the next.
    QStringList section(const QString &name) const;
    // The entry of the command in the COMMANDS section, in plain words.
    QString commandEntry(const QString &command) const;
    // The synopsis line of the command, from its name to the next .br, in plain words.
    QString synopsisLine(const QString &command) const;

    QStringList m_lines;
};

void ManPageTest::initTestCase()
{
    QFile page(QStringLiteral(TALLOMIR_CLI_MANPAGE));
    QVERIFY2(page.open(QIODevice::ReadOnly), qPrintable(page.fileName()));
    m_lines = QString::fromUtf8(page.readAll()).split(u'\n');
}

QStringList ManPageTest::section(const QString &name) const
{
    const qsizetype start = m_lines.indexOf(u".SH "_s + name);
    if (start < 0)
        return {};
    qsizetype end = start + 1;
    while (end < m_lines.size() && !m_lines.at(end).startsWith(u".SH "_s))
        ++end;
    return m_lines.mid(start + 1, end - start - 1);
}

QString ManPageTest::commandEntry(const QString &command) const
{
    // An entry starts with a tagged paragraph whose tag begins with a command's name.
    QStringList names;
    for (const CommandTable::Command &known : CommandTable::commands())
        names.append(known.name);
    const auto headOf = [&](const QStringList &lines, qsizetype i) {
        return i > 0 && lines.at(i - 1) == u".TP"_s ? plain(lines.at(i)).section(u' ', 0, 0)
                                                    : QString();
    };

    const QStringList lines = section(u"COMMANDS"_s);
    QString entry;
    bool inside = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString head = headOf(lines, i);
        if (names.contains(head))
            inside = head == command;
        if (inside)
            entry += plain(lines.at(i)) + u' ';
    }
    return entry;
}

QString ManPageTest::synopsisLine(const QString &command) const
{
    const QStringList lines = section(u"SYNOPSIS"_s);
    QString synopsis;
    bool inside = false;
    for (const QString &line : lines) {
        if (line == u".br"_s)
            inside = false;
        else if (plain(line) == u"tallomir-cli "_s + command)
            inside = true;
        if (inside)
            synopsis += plain(line) + u' ';
    }
    return synopsis;
}

void ManPageTest::command_data()
{
    QTest::addColumn<QString>("name");
    for (const CommandTable::Command &command : CommandTable::commands())
        QTest::newRow(qPrintable(command.name)) << command.name;
}

void ManPageTest::command()
{
    QFETCH(QString, name);
    const CommandTable::Command *command = CommandTable::find(name);
    QVERIFY(command);

    const QString synopsis = synopsisLine(name);
    const QString entry = commandEntry(name);
    QVERIFY2(!synopsis.isEmpty(), "no synopsis line");
    QVERIFY2(!entry.isEmpty(), "no entry under COMMANDS");

    QStringList words = command->arguments;
    if (!command->moreArguments.isEmpty())
        words.append(command->moreArguments);
    for (const QString &word : std::as_const(words))
        QVERIFY2(namesWord(synopsis, word),
                 qPrintable(word + u" not in the synopsis: "_s + synopsis));

    QStringList spelled;
    for (const CommandTable::Option &option : command->options) {
        for (const QString &optionName : option.names) {
            const QString written = CommandTable::spelled(optionName);
            spelled.append(written);
            QVERIFY2(namesWord(synopsis, written),
                     qPrintable(written + u" not in the synopsis: "_s + synopsis));
            QVERIFY2(namesWord(entry, written), qPrintable(written + u" not in the entry"_s));
        }
        if (!option.valueName.isEmpty())
            QVERIFY2(namesWord(entry, option.valueName), qPrintable(option.valueName));
    }

    // Nor does the page offer an option that the command does not take.
    const QRegularExpression optionPattern(u"(?<![\\w-])--[a-z][a-z-]*"_s);
    for (const QRegularExpressionMatch &match : optionPattern.globalMatch(entry)) {
        QVERIFY2(spelled.contains(match.captured()),
                 qPrintable(match.captured() + u" is not an option of the command"_s));
    }
}

void ManPageTest::toolOptions()
{
    QString options;
    for (const QString &line : section(u"OPTIONS"_s))
        options += plain(line) + u' ';
    for (const CommandTable::Option &option : CommandTable::toolOptions()) {
        for (const QString &optionName : option.names) {
            const QString written = CommandTable::spelled(optionName);
            QVERIFY2(namesWord(options, written), qPrintable(written));
        }
    }
}

void ManPageTest::templateCode_data()
{
    QTest::addColumn<QChar>("letter");
    QTest::addColumn<QString>("sections");
    for (const TemplateCodes::CodeInfo &info : TemplateCodes::all()) {
        QStringList sections;
        if (info.sections & TemplateCodes::Header)
            sections.append(u"header"_s);
        if (info.sections & TemplateCodes::Body)
            sections.append(u"body"_s);
        if (info.sections & TemplateCodes::Footer)
            sections.append(u"footer"_s);
        QTest::newRow(qPrintable(u"%"_s + QChar(info.letter)))
            << QChar(info.letter) << sections.join(u", "_s);
    }
}

void ManPageTest::templateCode()
{
    // The code has its row in the table of TEMPLATE CODES, with the sections that take it.
    QFETCH(QChar, letter);
    QFETCH(QString, sections);
    const QStringList lines = section(u"TEMPLATE CODES"_s);
    const qsizetype start = lines.indexOf(u".TS"_s);
    const qsizetype end = lines.indexOf(u".TE"_s);
    QVERIFY2(start >= 0 && end > start, "no table of the codes");
    QStringList rows;
    for (qsizetype i = start + 1; i < end; ++i) {
        const QStringList cells = lines.at(i).split(u'\t');
        if (cells.size() == 3 && cells.at(0) == u"%"_s + letter)
            rows.append(cells.at(2));
    }
    QCOMPARE(rows, QStringList{sections});
}

void ManPageTest::readyMadeFormats()
{
    // One table row per format, name and extension, in the order the tool lists them.
    const QStringList lines = section(u"READY-MADE FORMATS"_s);
    const qsizetype start = lines.indexOf(u".TS"_s);
    const qsizetype end = lines.indexOf(u".TE"_s);
    QVERIFY2(start >= 0 && end > start, "no table");
    QStringList rows = lines.mid(start + 3, end - start - 3); // after the format and heading
    QStringList expected;
    for (const ReadyMadeFormat &format : ReadyMadeFormat::all())
        expected.append(format.name + u"\t\\&"_s + format.format.extension);
    QCOMPARE(rows, expected);
    QVERIFY(!expected.isEmpty());
}

QTEST_GUILESS_MAIN(ManPageTest)
#include "tst_manpage.moc"

// The completion scripts as the package installs them, against the command table: bash's and
// fish's are asked for completions as the shells ask, zsh's is read per command and parsed.

#include "commandtable.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// TALLOMIR_CLI_DOCS has to be a string literal defined by the build, since QStringLiteral takes
// nothing else.
QString scriptPath(const QString &name)
{
    return QDir(QStringLiteral(TALLOMIR_CLI_DOCS)).filePath(name);
}

// The spelled options that a command takes: its own and the help option.
QStringList optionsOf(const CommandTable::Command &command)
{
    // An option with two names gives two entries, so a script has to know both spellings.
    QStringList spelled;
    const QList<CommandTable::Option> options =
        QList<CommandTable::Option>{CommandTable::toolOption(CommandTable::HelpOption)} +
        command.options;
    for (const CommandTable::Option &option : options) {
        for (const QString &name : option.names)
            spelled.append(CommandTable::spelled(name));
    }
    return spelled;
}

// "help" is not among these names: addCases() adds it where it is expected and, after "help"
// itself, expects these names without it.
QStringList commandNames()
{
    QStringList names;
    for (const CommandTable::Command &command : CommandTable::commands())
        names.append(command.name);
    return names;
}

// What a finished program left. Status stays -1 and both texts stay empty if it could not start,
// ran too long or crashed, so a test for a status other than 0 covers those cases too.
struct Run
{
    int status = -1;
    QString out;
    QString err;
};

Run runIn(const QString &folder, const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    Run run;
    // False also when the program could not be started. After 60 seconds the process is given up,
    // and QProcess kills it as it goes out of scope.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.status = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

QString shellQuoted(QString word)
{
    // A single quote cannot stand inside single quotes, so each one closes the text, adds an
    // escaped quote and opens it again: it's becomes 'it'\''s'. An empty word becomes '', which
    // the shell keeps as a word of its own.
    return u'\'' + word.replace(u'\'', u"'\\''"_s) + u'\'';
}

} // namespace

// bash() and fish() run the same rows from addCases(), while zsh's script is checked as text and
// for syntax. The shells run in m_work, so the one file there is what path completion can find.
class CompletionTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void bash_data();
    void bash();
    void fish_data();
    void fish();
    void zshNamesEveryOption_data();
    void zshNamesEveryOption();
    void zshParses();

private:
    void addCases();
    // The words bash offers after words, the last being the one completed.
    QStringList bashOffers(const QStringList &words);
    QStringList fishOffers(const QString &line);

    // Removed with its contents when the test object is destroyed.
    QTemporaryDir m_work;
};

void CompletionTest::initTestCase()
{
    // A failure here stops the whole test, as the rows for paths could not pass without the folder
    // and its file.
    QVERIFY(m_work.isValid());
    // A file for the arguments and the values that are paths.
    QFile file(m_work.filePath(u"party.m3u"_s));
    // Opening for writing creates the file. It stays empty, since completion needs just its name.
    QVERIFY(file.open(QIODevice::WriteOnly));
}

void CompletionTest::addCases()
{
    QTest::addColumn<QStringList>("words"); // after the tool's name, the last being completed
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<QStringList>("notOffered");

    QStringList toolOptions;
    for (const CommandTable::Option &option : CommandTable::toolOptions()) {
        for (const QString &name : option.names)
            toolOptions.append(CommandTable::spelled(name));
    }
    // A single empty word stands for the tool's name followed by a space. Files must not be
    // offered there, as a command comes first.
    QTest::newRow("the commands") << QStringList{QString()}
                                  << commandNames() + QStringList{u"help"_s}
                                  << QStringList{u"party.m3u"_s};
    QTest::newRow("the tool's options") << QStringList{u"-"_s} << toolOptions << QStringList{};
    // "help" takes a command's name but not itself.
    QTest::newRow("help's commands")
        << QStringList{u"help"_s, QString()} << commandNames() << QStringList{u"help"_s};
    for (const CommandTable::Command &command : CommandTable::commands()) {
        // The version option belongs to the tool alone, so it must be gone once a command has been
        // given.
        QTest::addRow("%s: its options", qPrintable(command.name))
            << QStringList{command.name, u"-"_s} << optionsOf(command)
            << QStringList{CommandTable::spelled(CommandTable::VersionOption)};
        if (!command.arguments.isEmpty())
            QTest::addRow("%s: files", qPrintable(command.name))
                << QStringList{command.name, QString()} << QStringList{u"party.m3u"_s}
                << QStringList{};
        for (const CommandTable::Option &option : command.options) {
            // No value name means that the option takes no value, so nothing follows it to
            // complete.
            if (option.valueName.isEmpty())
                continue;
            const QString spelled = CommandTable::spelled(option.names.last());
            // A value name with bars lists the values themselves: "a|b" expects a and b. Any other
            // value counts as a path, so the file in the working folder is expected.
            const QStringList choices = option.valueName.contains(u'|')
                                            ? option.valueName.split(u'|')
                                            : QStringList{u"party.m3u"_s};
            // In the value's place, the option itself must not be offered again.
            QTest::addRow("%s %s: its value", qPrintable(command.name), qPrintable(spelled))
                << QStringList{command.name, spelled, QString()} << choices << QStringList{spelled};
        }
    }
}

QStringList CompletionTest::bashOffers(const QStringList &words)
{
    // The tool's name is word 0, as in the array that bash hands to a completion function.
    QStringList quoted{u"tallomir-cli"_s};
    for (const QString &word : words)
        quoted.append(shellQuoted(word));
    // The script does by hand what bash does on Tab: it fills the variables, calls the function
    // and reads COMPREPLY. For "help" and an empty word, COMP_WORDS is (tallomir-cli 'help' '')
    // and COMP_CWORD is 2, the index of the last word.
    const QString script = u"source "_s + shellQuoted(scriptPath(u"tallomir-cli.bash"_s)) +
                           u"\nCOMP_WORDS=("_s + quoted.join(u' ') + u")\nCOMP_CWORD="_s +
                           QString::number(words.size()) +
                           u"\n_tallomir_cli\nprintf '%s\\n' \"${COMPREPLY[@]}\"\n"_s;
    const Run run = runIn(m_work.path(), u"bash"_s, {u"--norc"_s, u"-c"_s, script});
    // The exit status is that of the closing printf, so an error in sourcing or completing may
    // show in the error text alone. It is just a warning here; the caller's checks on the words
    // decide.
    if (run.status != 0 || !run.err.isEmpty())
        qWarning().noquote() << run.err;
    // With no completions printf still prints one empty line, which is dropped here.
    return run.out.split(u'\n', Qt::SkipEmptyParts);
}

void CompletionTest::bash_data()
{
    addCases();
}

void CompletionTest::bash()
{
    QFETCH(QStringList, words);
    QFETCH(QStringList, offered);
    QFETCH(QStringList, notOffered);
    const QStringList offers = bashOffers(words);
    // Whole words are compared, and further offers beyond the expected ones are allowed.
    for (const QString &word : std::as_const(offered))
        QVERIFY2(offers.contains(word), qPrintable(word + u" not in "_s + offers.join(u' ')));
    for (const QString &word : std::as_const(notOffered))
        QVERIFY2(!offers.contains(word), qPrintable(word));
}

QStringList CompletionTest::fishOffers(const QString &line)
{
    // fish has a command for this: it takes the whole line as typed and prints what it would offer
    // at its end.
    const QString script = u"source "_s + shellQuoted(scriptPath(u"tallomir-cli.fish"_s)) +
                           u"; complete --do-complete="_s + shellQuoted(line);
    const Run run = runIn(m_work.path(), u"fish"_s, {u"--no-config"_s, u"-c"_s, script});
    if (run.status != 0 || !run.err.isEmpty())
        qWarning().noquote() << run.err;
    QStringList offers;
    // Each line is the word, then a tab and its description.
    for (const QString &offer : run.out.split(u'\n', Qt::SkipEmptyParts))
        offers.append(offer.section(u'\t', 0, 0));
    return offers;
}

void CompletionTest::fish_data()
{
    addCases();
}

void CompletionTest::fish()
{
    // Checked first, so that a machine without fish skips the rows instead of failing them.
    if (QStandardPaths::findExecutable(u"fish"_s).isEmpty())
        QSKIP("fish is not installed (scripts/install-deps installs it)");
    QFETCH(QStringList, words);
    QFETCH(QStringList, offered);
    QFETCH(QStringList, notOffered);
    // The words are joined unquoted, so a row's words must hold no spaces. An empty last word
    // leaves a trailing space, "tallomir-cli help ", which makes fish complete a new word rather
    // than "help".
    const QStringList offers = fishOffers(u"tallomir-cli "_s + words.join(u' '));
    for (const QString &word : std::as_const(offered))
        QVERIFY2(offers.contains(word), qPrintable(word + u" not in "_s + offers.join(u' ')));
    for (const QString &word : std::as_const(notOffered))
        QVERIFY2(!offers.contains(word), qPrintable(word));
}

void CompletionTest::zshNamesEveryOption_data()
{
    QTest::addColumn<QString>("command");
    for (const CommandTable::Command &command : CommandTable::commands())
        QTest::newRow(qPrintable(command.name)) << command.name;
}

void CompletionTest::zshNamesEveryOption()
{
    QFETCH(QString, command);
    QFile file(scriptPath(u"_tallomir-cli"_s));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString script = QString::fromUtf8(file.readAll());
    // zsh's completion system reads this first line to learn which command the file serves.
    QVERIFY(script.startsWith(u"#compdef tallomir-cli\n"_s));
    // Commands are listed as 'name:description', so the quote and the colon keep a longer name
    // from matching.
    QVERIFY2(script.contains(u'\'' + command + u':'), "not among the commands");

    // The command's arm of the case, up to its ";;".
    const qsizetype start = script.indexOf(u"\n    "_s + command + u")\n"_s);
    // The arm is found by its exact indentation of four spaces, so reindenting the script ends up
    // here too.
    QVERIFY2(start >= 0, "no arm");
    const QString arm = script.mid(start, script.indexOf(u";;"_s, start) - start);
    // The opening quote and the bracket delimit the name, so an option that is merely the start of
    // a longer one does not pass. The command comes from the table's own rows, so find() has an
    // entry to return.
    for (const QString &option : optionsOf(*CommandTable::find(command)))
        QVERIFY2(arm.contains(u'\'' + option + u'['), qPrintable(option));
}

void CompletionTest::zshParses()
{
    if (QStandardPaths::findExecutable(u"zsh"_s).isEmpty())
        QSKIP("zsh is not installed (scripts/install-deps installs it)");
    // With -n zsh reads the script and reports syntax errors without running it.
    const Run run = runIn(m_work.path(), u"zsh"_s, {u"-n"_s, scriptPath(u"_tallomir-cli"_s)});
    QVERIFY2(run.status == 0 && run.err.isEmpty(), qPrintable(run.err));
}

QTEST_GUILESS_MAIN(CompletionTest)
#include "tst_completion.moc"

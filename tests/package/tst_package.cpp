// The Debian package as a user gets it: built by CPack from this build, unpacked with dpkg -x
// into a temp root, and checked by Debian's own tools.

#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Builds the project's two Debian packages once, unpacks both into one folder, and lets outside
// tools and plain file checks judge the result. The set-up has to succeed first: it fills
// m_packages, which the checks on the .deb files read, and m_root, which the checks on installed
// files reach through inRoot(). Outside programs go through runProgram(), whose Run brings back
// exit status and output, while elements() and desktopValue() pick single values out of the XML
// and the desktop entry. No later test hands a result on to another.
struct Run
{
    int status = -1; // -1: did not start or did not end
    QByteArray out;
    QByteArray err;
};

// Blocks until the program ends, for at most 240000 ms, which is four minutes. A program that does
// not start, crashes or takes longer leaves status at -1 and both outputs empty, so a caller that
// checks for status 0 catches these cases too. One that is still running is killed when process
// goes out of scope.
Run runProgram(const QString &program, const QStringList &arguments,
               const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    Run run;
    if (!process.waitForStarted() || !process.waitForFinished(240000) ||
        process.exitStatus() != QProcess::NormalExit)
        return run;
    // Read only after a normal exit, because exitCode() has no meaning after a crash.
    run.status = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// The texts between <tag> and </tag>.
QStringList elements(const QString &xml, const QString &tag)
{
    QStringList values;
    // After the tag name comes either the closing bracket or a space and attributes, so "p" finds
    // <p> and <p class="x"> but not <project_license>. The text may hold no "<", so an element
    // with child elements is left out. The tag goes into the pattern unescaped and must hold no
    // special characters.
    const QRegularExpression pattern(u'<' + tag + u"(?: [^>]*)?>([^<]*)</"_s + tag + u'>');
    for (const QRegularExpressionMatch &match : pattern.globalMatch(xml))
        values.append(match.captured(1));
    return values;
}

// The value of key in a desktop entry.
QString desktopValue(const QString &entry, const QString &key)
{
    // Multiline mode lets ^ and $ match at each line. The "=" right after the key keeps "Exec"
    // from matching "TryExec=", and "Icon" from matching "Icon[de]=". The first match in the text
    // counts, whatever group it stands in, and a missing key gives an empty string.
    const QRegularExpression pattern(u"^"_s + key + u"=(.*)$"_s,
                                     QRegularExpression::MultilineOption);
    return pattern.match(entry).captured(1);
}

} // namespace

class PackageTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the other slots, and skips them if it fails.
    void initTestCase();
    void lintianFindsNoError();
    void dependencies_data();
    void dependencies();
    void filesInTheirPackage_data();
    void filesInTheirPackage();
    void runsFromTheRoot_data();
    void runsFromTheRoot();
    void manPagesCompressed_data();
    void manPagesCompressed();
    void desktopEntry();
    void metainfo();
    void copyright();

private:
    QString inRoot(const QString &relative) const { return m_root.filePath(relative); }

    // Holds the packages, the unpacked root and the path given as configuration folder; it is
    // deleted with the test object.
    QTemporaryDir m_work;
    QMap<QString, QString> m_packages; // name: the .deb
    // Names the current folder until initTestCase() points it at the root, so inRoot() is of use
    // only after that.
    QDir m_root;
};

// Takes the packaging step at its real entry point, cpack with the build's own configuration, and
// leaves the packages and their unpacked files for the other tests.
void PackageTest::initTestCase()
{
    QVERIFY(m_work.isValid());
    const QString output = m_work.filePath(u"package"_s);
    const Run cpack = runProgram(
        QStringLiteral(TALLOMIR_CPACK),
        {u"-G"_s, u"DEB"_s, u"--config"_s, QStringLiteral(TALLOMIR_CPACK_CONFIG), u"-B"_s, output});
    QVERIFY2(cpack.status == 0, cpack.out + cpack.err);
    const QStringList packages = QDir(output).entryList({u"*.deb"_s}, QDir::Files, QDir::Name);
    // The count is checked apart from the names below, as two files with the same name before the
    // underscore would fall together in the map.
    QCOMPARE(packages.size(), 2);
    for (const QString &package : packages)
        m_packages.insert(package.section(u'_', 0, 0), QDir(output).filePath(package));
    // QMap gives its keys sorted, so the expected list has to be in that order, "tallomir" before
    // "tallomir-cli". The key is the file name up to its first underscore, which a Debian package
    // name cannot contain.
    QCOMPARE(m_packages.keys(), (QStringList{u"tallomir"_s, u"tallomir-cli"_s}));

    // Both in one root, as installing both leaves them.
    m_root.setPath(m_work.filePath(u"root"_s));
    for (const QString &package : std::as_const(m_packages)) {
        // Extracting with -x runs no maintainer scripts, checks no dependencies and needs no
        // administrator rights. It creates the root folder when it is not there yet.
        const Run unpack = runProgram(u"dpkg"_s, {u"-x"_s, package, m_root.path()});
        QVERIFY2(unpack.status == 0, unpack.err);
    }
}

void PackageTest::lintianFindsNoError()
{
    // Pedantic: no error or warning, and of the pedantic notes only the missing homepage, which
    // the project does not have yet.
    // The overrides must match what they override, and the two spellings are overridden.
    const Run lintian = runProgram(
        u"lintian"_s, QStringList{u"--pedantic"_s, u"-I"_s, u"--fail-on"_s, u"error,warning"_s} +
                          m_packages.values());
    QVERIFY2(lintian.status == 0, lintian.out + lintian.err);
    // The exit status covers errors and warnings; the output has to be read as well for notes that
    // do not change it. A line looks like "P: tallomir: no-homepage-field", so the letter at its
    // start gives the severity. The homepage note is allowed, not required.
    for (const QByteArray &line : lintian.out.split('\n')) {
        QVERIFY2(!line.startsWith("E: ") && !line.startsWith("W: "), line);
        if (line.startsWith("P: "))
            QVERIFY2(line.endsWith(" no-homepage-field"), line);
        // "-override" catches notes about the overrides themselves, such as an unused one, at
        // whatever severity they are printed.
        QVERIFY2(!line.contains("spelling-error") && !line.contains("-override"), line);
    }
}

void PackageTest::dependencies_data()
{
    QTest::addColumn<QString>("package");
    QTest::addColumn<QStringList>("needed");
    QTest::addColumn<QStringList>("absent");

    // These have no space at the end, so they also catch longer names: "libxcb" finds
    // "libxcb-cursor0", and "libx11" finds "libx11-6".
    const QStringList display{u"libqt6gui6"_s, u"libqt6widgets6"_s, u"libqt6svg6"_s, u"libx11"_s,
                              u"libxcb"_s};
    // The space at the end of a needed name asks for the whole name followed by something,
    // normally its version in parentheses. A package whose name only begins the same does not
    // count.
    QTest::newRow("tallomir-cli: no display")
        << u"tallomir-cli"_s << QStringList{u"libc6 "_s, u"libqt6core6 "_s, u"libsqlite3-0 "_s}
        << display;
    // The closing parenthesis makes the version end there, so the window's package must ask for
    // exactly this version of the tool, with nothing added to it.
    QTest::newRow("tallomir: the window, and the tool of its version")
        << u"tallomir"_s
        << QStringList{u"libqt6core6 "_s, u"libqt6widgets6 "_s, u"libqt6svg6 "_s,
                       u"tallomir-cli (= "_s + QStringLiteral(TALLOMIR_VERSION) + u')'}
        << QStringList{};
}

void PackageTest::dependencies()
{
    QFETCH(QString, package);
    QFETCH(QStringList, needed);
    QFETCH(QStringList, absent);
    const Run fields =
        runProgram(u"dpkg-deb"_s, {u"--field"_s, m_packages.value(package), u"Depends"_s});
    // Asked for a single field, dpkg-deb prints the value without the field's name, all of it on
    // the text that is searched below.
    QCOMPARE(fields.status, 0);
    const QString depends = QString::fromUtf8(fields.out);
    for (const QString &library : std::as_const(needed))
        QVERIFY2(depends.contains(library), qPrintable(library + u": "_s + depends));
    for (const QString &library : std::as_const(absent))
        QVERIFY2(!depends.contains(library), qPrintable(library + u": "_s + depends));
}

void PackageTest::filesInTheirPackage_data()
{
    QTest::addColumn<QString>("package");
    QTest::addColumn<QStringList>("files");

    QTest::newRow("tallomir-cli")
        << u"tallomir-cli"_s
        << QStringList{u"./usr/bin/tallomir-cli"_s,
                       u"./usr/share/man/man1/tallomir-cli.1.gz"_s,
                       u"./usr/share/doc/tallomir-cli/copyright"_s,
                       u"./usr/share/doc/tallomir-cli/changelog.gz"_s,
                       u"./usr/share/bash-completion/completions/tallomir-cli"_s,
                       u"./usr/share/zsh/vendor-completions/_tallomir-cli"_s,
                       u"./usr/share/fish/vendor_completions.d/tallomir-cli.fish"_s};
    // The window's documentation folder is expected as a symbolic link, so its entry is written
    // with the arrow and the target, just as the listing shows it.
    QTest::newRow("tallomir") << u"tallomir"_s
                              << QStringList{u"./usr/bin/tallomir"_s,
                                             u"./usr/share/man/man1/tallomir.1.gz"_s,
                                             u"./usr/share/doc/tallomir -> tallomir-cli"_s,
                                             u"./usr/share/applications/tallomir.desktop"_s};
}

void PackageTest::filesInTheirPackage()
{
    QFETCH(QString, package);
    QFETCH(QStringList, files);
    const Run contents = runProgram(u"dpkg-deb"_s, {u"--contents"_s, m_packages.value(package)});
    QCOMPARE(contents.status, 0);
    // The name is the last column; a link shows its target after it.
    QStringList names;
    // The listing gives mode, owner, size, date and time as sections 0 to 4, and the name from
    // section 5 on. Sizes are padded with several spaces, which SectionSkipEmpty counts as one
    // separator. Going to the last section keeps a link's "name -> target" together.
    for (const QString &line : QString::fromUtf8(contents.out).split(u'\n', Qt::SkipEmptyParts))
        names.append(line.section(u' ', 5, -1, QString::SectionSkipEmpty));
    for (const QString &file : std::as_const(files))
        QVERIFY2(names.contains(file), qPrintable(file + u" not in\n"_s + names.join(u'\n')));
    // Nothing of the window in the tool's package.
    if (package == u"tallomir-cli"_s)
        QVERIFY(!names.contains(u"./usr/bin/tallomir"_s));
}

void PackageTest::runsFromTheRoot_data()
{
    QTest::addColumn<QString>("program");
    QTest::newRow("tallomir-cli") << u"tallomir-cli"_s;
    QTest::newRow("tallomir") << u"tallomir"_s;
}

void PackageTest::runsFromTheRoot()
{
    QFETCH(QString, program);
    // Nothing of the build on the way: no display, no library path, the root's own binary.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With these gone, the window's program has to answer --version before it needs a display, and
    // neither program can find its libraries through a path set for the build.
    for (const QString &name :
         {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"QT_QPA_PLATFORM"_s, u"LD_LIBRARY_PATH"_s})
        environment.remove(name);
    // The folder is named but not created, so that its existence afterwards shows whether the
    // program wrote there.
    environment.insert(u"XDG_CONFIG_HOME"_s, m_work.filePath(u"config"_s));

    const Run run = runProgram(inRoot(u"usr/bin/"_s + program), {u"--version"_s}, environment);
    QCOMPARE(run.status, 0);
    const QByteArray firstLine =
        (program + u' ' + QStringLiteral(TALLOMIR_VERSION) + u'\n').toUtf8();
    QVERIFY2(run.out.startsWith(firstLine + "License GPL-3.0-or-later: "), run.out);
    // Asking for the version must leave no settings behind. Both rows use the same folder, so one
    // made in the first row fails the second too.
    QVERIFY(!QDir(m_work.filePath(u"config"_s)).exists());
}

void PackageTest::manPagesCompressed_data()
{
    QTest::addColumn<QString>("installed");
    QTest::addColumn<QString>("source");
    QTest::newRow("tallomir") << u"usr/share/man/man1/tallomir.1.gz"_s << u"app/tallomir.1"_s;
    QTest::newRow("tallomir-cli") << u"usr/share/man/man1/tallomir-cli.1.gz"_s
                                  << QStringLiteral(TALLOMIR_CLI_MANPAGE);
}

void PackageTest::manPagesCompressed()
{
    QFETCH(QString, installed);
    QFETCH(QString, source);
    // With -dc the text goes to standard output and the compressed file in the root stays as it is
    // for other tests.
    const Run gunzip = runProgram(u"gzip"_s, {u"-dc"_s, inRoot(installed)});
    QCOMPARE(gunzip.status, 0);
    // The tool's page is made at build time; the program's is the written one.
    const QString page =
        QDir::isAbsolutePath(source) ? source : QStringLiteral(TALLOMIR_SOURCE_DIR "/") + source;
    // Compared byte for byte, so the packaged page must not differ from its source even in white
    // space.
    QCOMPARE(gunzip.out, readAll(page));
}

void PackageTest::desktopEntry()
{
    const QString path = inRoot(u"usr/share/applications/tallomir.desktop"_s);
    const Run validate = runProgram(u"desktop-file-validate"_s, {path});
    // The validator can print hints and still end with status 0, so its output must be empty as
    // well.
    QVERIFY2(validate.status == 0 && validate.out.isEmpty(), validate.out + validate.err);

    const QString entry = QString::fromUtf8(readAll(path));
    QVERIFY(!desktopValue(entry, u"Keywords"_s).isEmpty());
    QCOMPARE(desktopValue(entry, u"StartupNotify"_s), u"true"_s);
    // The first word of Exec is the program, and what follows are its arguments: "tallomir %F"
    // would give "tallomir". It is looked up under usr/bin, so the entry has to hold a bare name
    // and not a full path.
    const QString program = desktopValue(entry, u"Exec"_s).section(u' ', 0, 0);
    QVERIFY2(QFile::exists(inRoot(u"usr/bin/"_s + program)), qPrintable(program));
    // An icon is named without folder or extension, and the theme lookup adds them. The 48x48 PNG
    // is the size checked here.
    const QString icon = desktopValue(entry, u"Icon"_s);
    QVERIFY2(QFile::exists(inRoot(u"usr/share/icons/hicolor/48x48/apps/"_s + icon + u".png"_s)),
             qPrintable(icon));
}

void PackageTest::metainfo()
{
    const QString path =
        inRoot(u"usr/share/metainfo/"_s + QStringLiteral(TALLOMIR_APP_ID) + u".metainfo.xml"_s);
    // Offline: the screenshots' addresses are not fetched.
    const Run validate =
        runProgram(u"appstreamcli"_s, {u"validate"_s, u"--pedantic"_s, u"--no-net"_s, path});
    QVERIFY2(validate.status == 0, validate.out + validate.err);
    // Not even a pedantic note.
    QVERIFY2(!validate.out.contains("\nP: ") && !validate.out.contains("\nW: ") &&
                 !validate.out.contains("\nI: "),
             validate.out);

    // What it promises is in the package.
    const QString xml = QString::fromUtf8(readAll(path));
    // elements() searches the whole text, so this also says that there is no second id element
    // anywhere.
    QCOMPARE(elements(xml, u"id"_s), QStringList{QStringLiteral(TALLOMIR_APP_ID)});
    const QStringList launchables = elements(xml, u"launchable"_s);
    QCOMPARE(launchables.size(), 1);
    // The launchable's text is the desktop file's name with its extension, so it can be joined to
    // the folder directly.
    const QString desktop = inRoot(u"usr/share/applications/"_s + launchables.first());
    QVERIFY2(QFile::exists(desktop), qPrintable(desktop));
    const QStringList binaries = elements(xml, u"binary"_s);
    QCOMPARE(binaries, (QStringList{u"tallomir"_s, u"tallomir-cli"_s}));
    for (const QString &binary : binaries)
        QVERIFY2(QFile::exists(inRoot(u"usr/bin/"_s + binary)), qPrintable(binary));
    // MimeType normally ends with a semicolon, so "a;b;" splits into "a", "b" and an empty text,
    // which is removed before the comparison. What is left must name the same types as the
    // metainfo, in the same order.
    QStringList desktopTypes =
        desktopValue(QString::fromUtf8(readAll(desktop)), u"MimeType"_s).split(u';');
    desktopTypes.removeAll(QString());
    QCOMPARE(elements(xml, u"mediatype"_s), desktopTypes);
    // A plain text search: version has to be the first attribute of its release element, after a
    // single space.
    QVERIFY(xml.contains(u"<release version=\""_s + QStringLiteral(TALLOMIR_VERSION) + u'"'));
    QVERIFY(!elements(xml, u"p"_s).isEmpty());
    QCOMPARE(elements(xml, u"project_license"_s), QStringList{u"GPL-3.0-or-later"_s});
    // No address that is only a placeholder.
    QVERIFY2(!xml.contains(u"://"_s + QStringLiteral(TALLOMIR_AUTHOR_WEB)), qPrintable(xml));
}

void PackageTest::copyright()
{
    // Through the window's documentation folder too, which is a link to the tool's.
    for (const QString &folder : {u"tallomir-cli"_s, u"tallomir"_s}) {
        // The window's path resolves through the relative link in the unpacked root, which works
        // because both packages were unpacked side by side.
        const QString text =
            QString::fromUtf8(readAll(inRoot(u"usr/share/doc/"_s + folder + u"/copyright"_s)));
        QVERIFY2(text.startsWith(u"Format: https://www.debian.org/doc/packaging-manuals/"
                                 u"copyright-format/1.0/\n"_s),
                 qPrintable(folder));
        QVERIFY(text.contains(u"\nFiles: *\nCopyright: "_s));
        // The line breaks on both sides make only whole lines count, so a longer licence name that
        // begins with GPL-3+ would not be taken for one of the two.
        QCOMPARE(text.count(u"\nLicense: GPL-3+\n"_s), 2);
        QVERIFY(text.contains(u"/usr/share/common-licenses/GPL-3"_s));
    }
}

// Needs no display itself: the programs under test run as processes of their own.
QTEST_GUILESS_MAIN(PackageTest)
#include "tst_package.moc"

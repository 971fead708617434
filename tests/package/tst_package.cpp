// The Debian package as a user gets it: built by CPack from this build, unpacked with dpkg -x
// into a temp root, and checked by Debian's own tools.

#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

struct Run
{
    int status = -1; // -1: did not start or did not end
    QByteArray out;
    QByteArray err;
};

// A program that fails to start, crashes or runs past 240 seconds gives the default Run: status -1
// and no output. Callers need to compare status with 0 alone, but a failure message built from out
// and err is empty in those cases.
Run RunProgram(const QString &program, const QStringList &arguments,
               const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    Run run;
    if (!process.waitForStarted() || !process.waitForFinished(240000) ||
        process.exitStatus() != QProcess::NormalExit)
        return run;
    run.status = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// The texts between <tag> and </tag>.
QStringList Elements(const QString &xml, const QString &tag)
{
    QStringList values;
    // Attributes are allowed after a space, so asking for id does not find a longer tag name that
    // starts with id. The text may hold no '<', which leaves out elements with children; entities
    // stay undecoded.
    const QRegularExpression pattern(u'<' + tag + u"(?: [^>]*)?>([^<]*)</"_s + tag + u'>');
    for (const QRegularExpressionMatch &match : pattern.globalMatch(xml))
        values.append(match.captured(1));
    return values;
}

// The value of key in a desktop entry.
QString DesktopValue(const QString &entry, const QString &key)
{
    // Multiline mode lets ^ and $ match at line ends, so Exec does not find TryExec=, and Keywords
    // does not find a translated Keywords[de]= line. The first match in the whole text counts; a
    // missing key gives an empty string, the same as a key without a value.
    const QRegularExpression pattern(u"^"_s + key + u"=(.*)$"_s,
                                     QRegularExpression::MultilineOption);
    return pattern.match(entry).captured(1);
}

} // namespace

// Qt Test calls initTestCase first and skips the other tests when it fails, so they can rely on
// m_package and m_root being set.
class PackageTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void lintianFindsNoError();
    void dependenciesComputed();
    void runsFromTheRoot_data();
    void runsFromTheRoot();
    void manPagesCompressed_data();
    void manPagesCompressed();
    void desktopEntry();
    void metainfo();

private:
    QString InRoot(const QString &relative) const { return m_root.filePath(relative); }

    QTemporaryDir m_work;
    QString m_package;
    QDir m_root;
};

void PackageTest::initTestCase()
{
    QVERIFY(m_work.isValid());
    const QString output = m_work.filePath(u"package"_s);
    const Run cpack = RunProgram(
        QStringLiteral(TALLOMIR_CPACK),
        {u"-G"_s, u"DEB"_s, u"--config"_s, QStringLiteral(TALLOMIR_CPACK_CONFIG), u"-B"_s, output});
    QVERIFY2(cpack.status == 0, cpack.out + cpack.err);
    const QStringList packages = QDir(output).entryList({u"*.deb"_s}, QDir::Files);
    QCOMPARE(packages.size(), 1);
    m_package = QDir(output).filePath(packages.first());

    m_root.setPath(m_work.filePath(u"root"_s));
    // dpkg -x just unpacks the files: nothing is installed, no maintainer script runs, and no root
    // rights are needed.
    const Run unpack = RunProgram(u"dpkg"_s, {u"-x"_s, m_package, m_root.path()});
    QVERIFY2(unpack.status == 0, unpack.err);
}

void PackageTest::lintianFindsNoError()
{
    const Run lintian = RunProgram(u"lintian"_s, {u"--fail-on"_s, u"error"_s, m_package});
    QVERIFY2(lintian.status == 0, lintian.out + lintian.err);
    // An error line starts with "E: " either at the very start of the output or after a line
    // break, hence the two searches.
    QVERIFY2(!lintian.out.contains("\nE: ") && !lintian.out.startsWith("E: "), lintian.out);
}

void PackageTest::dependenciesComputed()
{
    const Run fields = RunProgram(u"dpkg-deb"_s, {u"--field"_s, m_package, u"Depends"_s});
    QCOMPARE(fields.status, 0);
    // The space after each name makes the match end at a whole package name with something after
    // it: libc6 followed by a version bound passes, libc6-dev does not.
    for (const char *library : {"libc6 ", "libqt6core6 ", "libqt6widgets6 ", "libsqlite3-0 "})
        QVERIFY2(fields.out.contains(library), fields.out);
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
    for (const QString &name :
         {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"QT_QPA_PLATFORM"_s, u"LD_LIBRARY_PATH"_s})
        environment.remove(name);
    environment.insert(u"XDG_CONFIG_HOME"_s, m_work.filePath(u"config"_s));

    const Run run = RunProgram(InRoot(u"usr/bin/"_s + program), {u"--version"_s}, environment);
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, (program + u' ' + QStringLiteral(TALLOMIR_VERSION) + u'\n').toUtf8());
    // The folder named in XDG_CONFIG_HOME was not created beforehand, so its absence shows that
    // --version writes no settings there.
    QVERIFY(!QDir(m_work.filePath(u"config"_s)).exists());
}

void PackageTest::manPagesCompressed_data()
{
    QTest::addColumn<QString>("installed");
    QTest::addColumn<QString>("source");
    QTest::newRow("tallomir") << u"usr/share/man/man1/tallomir.1.gz"_s << u"app/tallomir.1"_s;
    QTest::newRow("tallomir-cli") << u"usr/share/man/man1/tallomir-cli.1.gz"_s
                                  << u"cli/tallomir-cli.1"_s;
}

void PackageTest::manPagesCompressed()
{
    QFETCH(QString, installed);
    QFETCH(QString, source);
    // gzip -dc writes the unpacked page to standard output and leaves the root as it is; the
    // result must equal the source page byte for byte.
    const Run gunzip = RunProgram(u"gzip"_s, {u"-dc"_s, InRoot(installed)});
    QCOMPARE(gunzip.status, 0);
    QCOMPARE(gunzip.out, ReadAll(QStringLiteral(TALLOMIR_SOURCE_DIR "/") + source));
}

void PackageTest::desktopEntry()
{
    const QString path = InRoot(u"usr/share/applications/tallomir.desktop"_s);
    const Run validate = RunProgram(u"desktop-file-validate"_s, {path});
    // Output with status 0 fails too, so warnings are not let through.
    QVERIFY2(validate.status == 0 && validate.out.isEmpty(), validate.out + validate.err);

    const QString entry = QString::fromUtf8(ReadAll(path));
    QVERIFY(!DesktopValue(entry, u"Keywords"_s).isEmpty());
    QCOMPARE(DesktopValue(entry, u"StartupNotify"_s), u"true"_s);
    // Exec may carry arguments after the program: "tallomir %F" would give tallomir. That name is
    // then looked up in the root's usr/bin, so a full path in Exec would not be found.
    const QString program = DesktopValue(entry, u"Exec"_s).section(u' ', 0, 0);
    QVERIFY2(QFile::exists(InRoot(u"usr/bin/"_s + program)), qPrintable(program));
    const QString icon = DesktopValue(entry, u"Icon"_s);
    QVERIFY2(QFile::exists(InRoot(u"usr/share/icons/hicolor/48x48/apps/"_s + icon + u".png"_s)),
             qPrintable(icon));
}

void PackageTest::metainfo()
{
    const QString path =
        InRoot(u"usr/share/metainfo/"_s + QStringLiteral(TALLOMIR_APP_ID) + u".metainfo.xml"_s);
    // Offline: the screenshots' addresses are not fetched.
    const Run validate = RunProgram(u"appstreamcli"_s, {u"validate"_s, u"--no-net"_s, path});
    QVERIFY2(validate.status == 0, validate.out + validate.err);

    // What it promises is in the package.
    const QString xml = QString::fromUtf8(ReadAll(path));
    QCOMPARE(Elements(xml, u"id"_s), QStringList{QStringLiteral(TALLOMIR_APP_ID)});
    const QStringList launchables = Elements(xml, u"launchable"_s);
    QCOMPARE(launchables.size(), 1);
    const QString desktop = InRoot(u"usr/share/applications/"_s + launchables.first());
    QVERIFY2(QFile::exists(desktop), qPrintable(desktop));
    const QStringList binaries = Elements(xml, u"binary"_s);
    QCOMPARE(binaries, (QStringList{u"tallomir"_s, u"tallomir-cli"_s}));
    for (const QString &binary : binaries)
        QVERIFY2(QFile::exists(InRoot(u"usr/bin/"_s + binary)), qPrintable(binary));
    QStringList desktopTypes =
        DesktopValue(QString::fromUtf8(ReadAll(desktop)), u"MimeType"_s).split(u';');
    // A MimeType list usually ends in a semicolon: "a/b;c/d;" splits into a/b, c/d and an empty
    // string, which must go before the comparison. The metainfo has to list the same types in the
    // same order.
    desktopTypes.removeAll(QString());
    QCOMPARE(Elements(xml, u"mediatype"_s), desktopTypes);
    QVERIFY(xml.contains(u"<release version=\""_s + QStringLiteral(TALLOMIR_VERSION) + u'"'));
}

// The main made here has no GUI application, so the tests themselves run without a display.
QTEST_GUILESS_MAIN(PackageTest)
#include "tst_package.moc"

/*
 * Pins down the path helpers on plain strings: splitting a path, cleaning and resolving it, making
 * it relative, and telling file URIs, drive paths and names apart. Most helpers are checked in
 * both directions where there is a way back, so a relative path is resolved again and a decoded
 * URI is encoded and decoded once more. Only the last test touches the disk, where a folder
 * reached through a symbolic link shows that going up by name and going up in the file system lead
 * to different places.
 */
#include "pathhelpers.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestPathHelpers : public QObject
{
    Q_OBJECT

private slots:
    void extensionOfPath_data();
    void extensionOfPath();
    void folderAndFileNameOfPath_data();
    void folderAndFileNameOfPath();
    void cleanAndResolve_data();
    void cleanAndResolve();
    void relativePath_data();
    void relativePath();
    void fileUris_data();
    void fileUris();
    void uriOrName_data();
    void uriOrName();
    void throughLinkedFolder_data();
    void throughLinkedFolder();
};

// The extension is a dot followed by all that comes after the last dot of the whole path, with no
// regard to slashes. Callers must therefore expect results that are no extension at all, as the
// rows without a dot in the file name show.
void TestPathHelpers::extensionOfPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("extension");

    QTest::newRow("plain") << QStringLiteral("/lists/party.m3u") << QStringLiteral(".m3u");
    QTest::newRow("last dot, case kept")
        << QStringLiteral("/lists/party.old.M3U") << QStringLiteral(".M3U");
    QTest::newRow("ends in a dot") << QStringLiteral("/lists/party.") << QStringLiteral(".");
    // The last dot is the folder's, so the result runs on over the slash.
    QTest::newRow("dot in the folder only")
        << QStringLiteral("/lists.new/party") << QStringLiteral(".new/party");
    // Without a dot the whole path counts as what follows it: "." and "/lists/party" make
    // "./lists/party".
    QTest::newRow("no dot") << QStringLiteral("/lists/party") << QStringLiteral("./lists/party");
    QTest::newRow("empty") << QString() << QStringLiteral(".");
    QTest::newRow("hidden file") << QStringLiteral("/lists/.m3u") << QStringLiteral(".m3u");
}

void TestPathHelpers::extensionOfPath()
{
    QFETCH(QString, path);
    QFETCH(QString, extension);
    QCOMPARE(ExtensionOfPath(path), extension);
}

// The path is split at its last slash, and that slash belongs to neither part.
void TestPathHelpers::folderAndFileNameOfPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("fileName");

    QTest::newRow("file in a folder") << QStringLiteral("/lists/party.m3u")
                                      << QStringLiteral("/lists") << QStringLiteral("party.m3u");
    // Nothing stands before the only slash, so the folder is empty and not "/". By the folder
    // alone, a file in the root looks the same as a name without a folder.
    QTest::newRow("file in the root")
        << QStringLiteral("/party.m3u") << QString() << QStringLiteral("party.m3u");
    // The split is at the second slash, which leaves the first as the folder.
    QTest::newRow("double separator at the start")
        << QStringLiteral("//a.mp3") << QStringLiteral("/") << QStringLiteral("a.mp3");
    QTest::newRow("ends in a separator")
        << QStringLiteral("/lists/") << QStringLiteral("/lists") << QString();
    QTest::newRow("no separator") << QStringLiteral("party.m3u") << QString()
                                  << QStringLiteral("party.m3u");
    QTest::newRow("relative") << QStringLiteral("music/rock/a.mp3") << QStringLiteral("music/rock")
                              << QStringLiteral("a.mp3");
    QTest::newRow("empty") << QString() << QString() << QString();
}

void TestPathHelpers::folderAndFileNameOfPath()
{
    QFETCH(QString, path);
    QFETCH(QString, folder);
    QFETCH(QString, fileName);
    QCOMPARE(FolderOfPath(path), folder);
    QCOMPARE(fileNameOfPath(path), fileName);
}

void TestPathHelpers::cleanAndResolve_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("resolved"); // against /m/list

    QTest::newRow("relative") << QStringLiteral("sub/b.mp3") << QStringLiteral("/m/list/sub/b.mp3");
    // Read from the left: /m/list/x, back to /m/list, up to /m, and then /m/b.mp3.
    QTest::newRow("dot and dot-dot")
        << QStringLiteral("./x/../../b.mp3") << QStringLiteral("/m/b.mp3");
    // Two steps up from /m/list reach the root, and the other two have no effect.
    QTest::newRow("above the root stays at the root")
        << QStringLiteral("../../../../b.mp3") << QStringLiteral("/b.mp3");
    QTest::newRow("absolute is only cleaned")
        << QStringLiteral("/a//b/./c/../d.mp3") << QStringLiteral("/a/b/d.mp3");
    // Only a segment that is exactly "." or ".." has a meaning; "...", ".x" and "..y" are ordinary
    // names. The double slash is still reduced to one.
    QTest::newRow("names that only look like dots")
        << QStringLiteral("...//.x/..y") << QStringLiteral("/m/list/.../.x/..y");
}

void TestPathHelpers::cleanAndResolve()
{
    QFETCH(QString, text);
    QFETCH(QString, resolved);
    QCOMPARE(resolvedPath(text, QStringLiteral("/m/list")), resolved);
    // A slash at the end of the folder must make no difference.
    QCOMPARE(resolvedPath(text, QStringLiteral("/m/list/")), resolved);
}

void TestPathHelpers::relativePath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("relative");

    QTest::newRow("beside") << QStringLiteral("/m/a.mp3") << QStringLiteral("/m")
                            << QStringLiteral("a.mp3");
    // The common part is /m. Two steps up leave l/k, and x/a.mp3 leads down again.
    QTest::newRow("up and down") << QStringLiteral("/m/x/a.mp3") << QStringLiteral("/m/l/k")
                                 << QStringLiteral("../../x/a.mp3");
    // Folders are compared by whole segments: /mus is the start of the text /music but not a
    // folder above it, so one step up is needed.
    QTest::newRow("common start of a name is no common folder")
        << QStringLiteral("/music/a.mp3") << QStringLiteral("/mus")
        << QStringLiteral("../music/a.mp3");
    QTest::newRow("from the root")
        << QStringLiteral("/m/a.mp3") << QStringLiteral("/") << QStringLiteral("m/a.mp3");
    // A path that is not absolute, or a missing folder, gives no common ground, and the path comes
    // back as it is.
    QTest::newRow("relative path unchanged")
        << QStringLiteral("m/a.mp3") << QStringLiteral("/x") << QStringLiteral("m/a.mp3");
    QTest::newRow("no folder") << QStringLiteral("/m/a.mp3") << QString()
                               << QStringLiteral("/m/a.mp3");
    // The result for the folder itself is "." and not an empty string.
    QTest::newRow("the folder itself")
        << QStringLiteral("/m/ü") << QStringLiteral("/m/ü") << QStringLiteral(".");
    QTest::newRow("up only") << QStringLiteral("/m") << QStringLiteral("/m/x/y")
                             << QStringLiteral("../..");
    QTest::newRow("the root from itself")
        << QStringLiteral("/") << QStringLiteral("/") << QStringLiteral(".");
    QTest::newRow("the root from a folder")
        << QStringLiteral("/") << QStringLiteral("/m") << QStringLiteral("..");
    QTest::newRow("a longer name of the folder's")
        << QStringLiteral("/mus/a") << QStringLiteral("/music") << QStringLiteral("../mus/a");
    // The path is cleaned before it is compared: y/.. cancels out, and the doubled slash, the "."
    // and the slash at the end go, which leaves /m/x/a.mp3.
    QTest::newRow("path to be cleaned") << QStringLiteral("/m//x/./y/../a.mp3/")
                                        << QStringLiteral("/m") << QStringLiteral("x/a.mp3");
}

void TestPathHelpers::relativePath()
{
    QFETCH(QString, path);
    QFETCH(QString, folder);
    QFETCH(QString, relative);
    QCOMPARE(::relativePath(path, folder), relative);
    // The writer's form on bytes gives the same wherever both are clean, and leaves the rest.
    const std::optional<QByteArray> utf8 = cleanRelativePathUtf8(path.toUtf8(), folder.toUtf8());
    // Clean means that both are absolute and that cleanPath() has nothing to change in them.
    const bool clean = folder.startsWith(QLatin1Char('/')) && path.startsWith(QLatin1Char('/')) &&
                       cleanPath(path) == path && cleanPath(folder) == folder;
    // For the other rows the byte form must give no value at all, rather than a result that
    // differs from the string form's.
    QCOMPARE(utf8.has_value(), clean);
    if (utf8)
        QCOMPARE(QString::fromUtf8(*utf8), relative);
    // The way back: resolving the relative path against the same folder gives the cleaned path, so
    // x/a.mp3 from /m becomes /m/x/a.mp3 again.
    if (folder.startsWith(QLatin1Char('/')) && path.startsWith(QLatin1Char('/')))
        QCOMPARE(resolvedPath(relative, folder), cleanPath(path));
}

void TestPathHelpers::fileUris_data()
{
    QTest::addColumn<QString>("uri");
    QTest::addColumn<QString>("path"); // "-" for no file URI

    QTest::newRow("three slashes") << QStringLiteral("file:///m/Rock%20%26%20Roll%20%231.mp3")
                                   << QStringLiteral("/m/Rock & Roll #1.mp3");
    QTest::newRow("localhost") << QStringLiteral("file://localhost/m/a.mp3")
                               << QStringLiteral("/m/a.mp3");
    QTest::newRow("one slash") << QStringLiteral("file:/m/a%C3%BC.mp3")
                               << QStringLiteral("/m/aü.mp3");
    // The scheme is matched in either letter case and so are the hex digits. An encoded slash,
    // %2f, becomes a real one.
    QTest::newRow("letter case of scheme and hex")
        << QStringLiteral("FILE:///m/%c3%bc%2f") << QStringLiteral("/m/ü/");
    // A percent sign without two hex digits after it stands for itself: the first is followed by a
    // slash, the second by a single digit.
    QTest::newRow("stray percent kept")
        << QStringLiteral("file:///m/100%/%4") << QStringLiteral("/m/100%/%4");
    // A lone byte E9 is not valid UTF-8. It is read as Latin-1 instead, where E9 is é.
    QTest::newRow("not UTF-8") << QStringLiteral("file:///m/%E9t%E9") << QStringLiteral("/m/été");
    // EF BB BF is U+FEFF in UTF-8, which a decoder may drop as a byte order mark at the start of
    // its input. Here it is part of the name, and without it the path would lead to another file.
    QTest::newRow("a name that begins with U+FEFF")
        << QStringLiteral("file:///m/%EF%BB%BFa.mp3") << QStringLiteral("/m/\uFEFFa.mp3");
    QTest::newRow("U+FEFF after a slash and twice")
        << QStringLiteral("file:///%EF%BB%BF/%EF%BB%BF%EF%BB%BFb")
        << QStringLiteral("/\uFEFF/\uFEFF\uFEFFb");
    // Only an empty host or localhost means this machine; a path on another host cannot be opened
    // as a local one.
    QTest::newRow("other host") << QStringLiteral("file://server/m/a.mp3") << QStringLiteral("-");
    QTest::newRow("address") << QStringLiteral("http://h/a.mp3") << QStringLiteral("-");
}

void TestPathHelpers::fileUris()
{
    QFETCH(QString, uri);
    QFETCH(QString, path);
    const std::optional<QString> decoded = pathOfFileUri(uri);
    // The decoded paths in the table begin with a slash, so "-" cannot be mistaken for one of
    // them.
    if (path == QLatin1String("-")) {
        QVERIFY(!decoded);
        return;
    }
    // If nothing was decoded, "-" is compared and the row fails with a message, where reading the
    // empty optional would be undefined.
    QCOMPARE(decoded.value_or(QStringLiteral("-")), path);
    // The URI may be spelled differently from the one in the table, so the round trip compares
    // paths and not URIs.
    QCOMPARE(pathOfFileUri(fileUriOfPath(path)).value_or(QStringLiteral("-")), path);
    QVERIFY(hasUriScheme(uri));
    QVERIFY(!hasUriScheme(path));
}

// Three separate questions are asked of each text. A colon in the first segment makes neither a
// URI nor a drive path by itself, as "Track:1.mp3" shows.
void TestPathHelpers::uriOrName_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("uri");
    QTest::addColumn<bool>("colonInFirstSegment");
    QTest::addColumn<bool>("drive");

    QTest::newRow("address") << QStringLiteral("http://h/a.mp3") << true << true << false;
    QTest::newRow("scheme of letters, digits, + - .")
        << QStringLiteral("a1+b-c.d://h") << true << true << false;
    QTest::newRow("file URI, one slash")
        << QStringLiteral("file:/m/a.mp3") << true << true << false;
    // For file, the scheme and its colon are enough. Other schemes need "//" as well, so "urn:x"
    // below is taken for a name.
    QTest::newRow("file URI, any case, no slash")
        << QStringLiteral("FILE:a.mp3") << true << true << false;
    QTest::newRow("name with a colon") << QStringLiteral("Track:1.mp3") << false << true << false;
    QTest::newRow("folder with a colon")
        << QStringLiteral("Live:2001/b.mp3") << false << true << false;
    QTest::newRow("scheme and colon without //")
        << QStringLiteral("urn:x") << false << true << false;
    // The first segment ends at the first slash, so the colon in "sub/Track:1.mp3" lies in the
    // second. An absolute path has an empty first segment.
    QTest::newRow("colon past the first segment")
        << QStringLiteral("sub/Track:1.mp3") << false << false << false;
    QTest::newRow("absolute path with a colon")
        << QStringLiteral("/m/a:b.mp3") << false << false << false;
    // A backslash does not end a segment here, but after a letter and a colon it marks a drive
    // path as a slash does.
    QTest::newRow("drive path, backslash")
        << QStringLiteral("D:\\Music\\a.mp3") << false << true << true;
    QTest::newRow("drive path, slash") << QStringLiteral("c:/M/a.mp3") << false << true << true;
    // A drive path needs a slash or backslash after the colon, or nothing at all; "D:a.mp3" goes
    // on with a name and is none.
    QTest::newRow("one letter and a colon") << QStringLiteral("D:a.mp3") << false << true << false;
    QTest::newRow("a drive") << QStringLiteral("D:") << false << true << true;
    // A scheme must begin with a letter; digits are allowed only after it.
    QTest::newRow("starts with a digit") << QStringLiteral("1a://h") << false << true << false;
    QTest::newRow("no colon") << QStringLiteral("a.mp3") << false << false << false;
    QTest::newRow("empty") << QString() << false << false << false;
}

void TestPathHelpers::uriOrName()
{
    QFETCH(QString, text);
    QFETCH(bool, uri);
    QFETCH(bool, colonInFirstSegment);
    QFETCH(bool, drive);
    QCOMPARE(hasUriScheme(text), uri);
    QCOMPARE(firstSegmentHoldsColon(text), colonInFirstSegment);
    QCOMPARE(isDrivePath(text), drive);
}

void TestPathHelpers::throughLinkedFolder_data()
{
    QTest::addColumn<QString>("entry");    // below the temp folder
    QTest::addColumn<QString>("relative"); // from the list in sym/link, a link to real/deep

    // Both sym/link and real/deep lie two folders below the base, so two steps up are right by
    // either path.
    QTest::newRow("outside the link")
        << QStringLiteral("music/a.mp3") << QStringLiteral("../../music/a.mp3");
    QTest::newRow("beside the list") << QStringLiteral("sym/link/a.mp3") << QStringLiteral("a.mp3");
    QTest::newRow("below the list")
        << QStringLiteral("sym/link/sub/a.mp3") << QStringLiteral("sub/a.mp3");
    // By name, "../b.mp3" would do. The system, however, goes up from real/deep and would look for
    // real/b.mp3, so the path has to climb to the base and come down through sym.
    QTest::newRow("beside the link")
        << QStringLiteral("sym/b.mp3") << QStringLiteral("../../sym/b.mp3");
    // One step up from the link's target is real, although no ".." taken by name from sym/link
    // would lead there.
    QTest::newRow("in the real folder's parent")
        << QStringLiteral("real/c.mp3") << QStringLiteral("../c.mp3");
}

void TestPathHelpers::throughLinkedFolder()
{
    QFETCH(QString, entry);
    QFETCH(QString, relative);

    QTemporaryDir dir;
    // The temporary folder may itself be reached through a link. With the canonical base, the
    // comparison with folder.real below holds.
    const QString base = QDir(dir.path()).canonicalPath();
    QVERIFY(QDir().mkpath(base + QStringLiteral("/real/deep")));
    QVERIFY(QDir().mkpath(base + QStringLiteral("/sym")));
    QVERIFY(QFile::link(base + QStringLiteral("/real/deep"), base + QStringLiteral("/sym/link")));
    const QString path = base + QLatin1Char('/') + entry;
    // Written only after the link exists, since some entries lead through it. The folders music
    // and sub are not made here, so writeAll() has to make them.
    writeAll(path);

    // The list file itself is not created; only its folder matters. The folder is kept twice, as
    // it was written and with its links resolved.
    const ListFolder folder = listFolderOf(base + QStringLiteral("/sym/link/l.m3u"));
    QCOMPARE(folder.path, base + QStringLiteral("/sym/link"));
    QCOMPARE(folder.real, base + QStringLiteral("/real/deep"));
    QCOMPARE(::relativePath(path, folder), relative);
    // The system, opening it from the list's folder, finds that very file.
    QVERIFY(QFile::exists(folder.path + QLatin1Char('/') + relative));
    // An existing file could still be another one, so both paths are followed to their real files
    // and compared.
    QCOMPARE(QFileInfo(folder.path + QLatin1Char('/') + relative).canonicalFilePath(),
             QFileInfo(path).canonicalFilePath());
    // Read back, it names the file by the path it was written from, or by the real one.
    const QString resolved = resolvedPath(relative, folder);
    // Compared by real file, as the resolved path may go through real/deep where the original went
    // through sym/link.
    QCOMPARE(QFileInfo(resolved).canonicalFilePath(), QFileInfo(path).canonicalFilePath());
    QVERIFY(!resolved.contains(QLatin1String("..")));
    // A path that does not climb stays below the list's folder as it was written, so here the very
    // same text must come back, link included.
    if (!relative.startsWith(QLatin1String("..")))
        QCOMPARE(resolved, path);
}

// These helpers need no widgets, so the test runs with a QCoreApplication and without a display.
QTEST_GUILESS_MAIN(TestPathHelpers)
#include "tst_pathhelpers.moc"

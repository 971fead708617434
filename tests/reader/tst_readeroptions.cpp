/*
 * Runs play list files through the reader as tables of cases, one table for files that must load
 * and one for files that must be refused. A row holds a format (header, body, footer, options),
 * the bytes of the list and the result expected. The test function builds a fresh fixture from the
 * row, adds the format, writes the bytes to a file and loads it, then compares the outcome, the
 * reported messages and the entries. The format must be added and the file written before the
 * load.
 */
#include "literals.h"
#include "readerfixture.h"
#include "readymadeformat.h"
#include "testformatoptions.h"

#include <QFileInfo>
#include <QTest>

namespace {

// Default options: rows with these have no comment prefix, so each template line must be present
// in the file.
const FormatOptions Plain;
// With "#" as comment prefix, unmatched lines that begin with it are skipped, and template lines
// that begin with it become optional.
const FormatOptions Hash = testOptions(false, false, QStringLiteral("#"));

} // namespace

// What the reader makes of the codes %r and %u, relative folders, the options and bodies of
// several lines. "@" in the rows stands for the list's folder.
class TestReaderOptions : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs these slots by name: loads_data() fills the table, then loads() runs once for
    // each row. Renaming one without the other breaks the link.
    void loads_data();
    void loads();
    void reports_data();
    void reports();
};

void TestReaderOptions::loads_data()
{
    // Values are streamed into a row in the order of these columns, and QFETCH finds them by name
    // and type, so a change here affects the rows and loads() alike.
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("footer");
    QTest::addColumn<FormatOptions>("options");
    QTest::addColumn<QByteArray>("file");
    // Expected entries in list order, each as folder, "|", file name. The root's folder is empty,
    // so /a is written "|a".
    QTest::addColumn<QStringList>("entries");
    // The folder the fixture holds after the load: the initial one unless a %D in the header was
    // read.
    QTest::addColumn<QString>("folder");

    const QString initial = ReaderFixture::InitialFolder;
    const auto row = [](const char *name) -> QTestData & { return QTest::newRow(name); };
    const ReadyMadeFormat m3u = *ReadyMadeFormat::named(QStringLiteral("M3U"));
    // Fills the first four columns from the ready-made format. The returned reference lets the row
    // go on with file, entries and folder.
    const auto asM3u = [&](const char *name) -> QTestData & {
        return row(name) << m3u.format.header << m3u.format.body << m3u.format.footer
                         << m3u.format.options;
    };

    // Third-party lists in the ready-made M3U format.
    asM3u("extended M3U") << QByteArray("#EXTM3U\r\n#EXTINF:123,Artist - Title\r\n"
                                        "#EXTVLCOPT:start-time=10\r\n/m/a.mp3\r\n"
                                        "#EXTINF:-1,Stream\r\nhttp://radio.example/live\r\n")
                          << stringList({"/m|a.mp3", "http://radio.example|live"}) << initial;
    // A bare name gets the default folder, while any path with a slash is resolved against the
    // list's folder: "a.mp3" gives /default, but "./d.mp3" gives "@".
    asM3u("no #EXTM3U, relative paths, LF only")
        << QByteArray("a.mp3\nsub/b.mp3\n../c.mp3\n./d.mp3\n")
        << stringList({"/default|a.mp3", "@/sub|b.mp3", "/tmp|c.mp3", "@|d.mp3"}) << initial;
    asM3u("comment lines anywhere")
        << QByteArray("# made by hand\r\n#EXTM3U\r\n# one\r\n/m/a.mp3\r\n#\r\n# two\r\n"
                      "/m/b.mp3\r\n# the end\r\n")
        << stringList({"/m|a.mp3", "/m|b.mp3"}) << initial;
    // M3U as stored before formats had readers of their own: its templates read it.
    FormatOptions templateM3u = m3u.format.options;
    // Here the empty line after /m/a.mp3 ends the body, so /m/b.mp3 is not read, yet the load
    // still finishes without a message.
    templateM3u.readAs = FormatOptions::ReadAs::Template;
    row("stored M3U without its reader: an empty line still ends the body")
        << m3u.format.header << m3u.format.body << m3u.format.footer << templateM3u
        << QByteArray("#EXTM3U\r\n/m/a.mp3\r\n\r\n/m/b.mp3\r\n") << stringList({"/m|a.mp3"})
        << initial;

    // %r and %u.
    row("%r against the list's folder, cleaned")
        << QString() << "%r" << QString() << Plain
        << QByteArray("a.mp3\r\nx/./y/../b.mp3\r\n/abs/c.mp3\r\n../../../../../../../d.mp3\r\n")
        << stringList({"@|a.mp3", "@/x|b.mp3", "/abs|c.mp3", "|d.mp3"}) << initial;
    // The three local forms lose their scheme and host and are percent-decoded: %20%26%20 becomes
    // " & " and %231 becomes "#1". A file URI with another host remains an address, split at its
    // last slash.
    row("%u in its three file forms and others")
        << QString() << "<%u>" << QString() << Plain
        << QByteArray("<file:///m/Rock%20%26%20Roll%20%231.mp3>\r\n<file://localhost/m/b.mp3>\r\n"
                      "<file:/m/M%C3%B6.mp3>\r\n<http://h/s/x.mp3>\r\n<file://server/m/y.mp3>\r\n")
        << stringList({"/m|Rock & Roll #1.mp3", "/m|b.mp3", "/m|Mö.mp3", "http://h/s|x.mp3",
                       "file://server/m|y.mp3"})
        << initial;
    // Decoding must not cut the name: %23 in "/m/e%23.mp3" becomes a "#" that belongs to the name,
    // not the start of a fragment.
    row("%u as a reference relative to the list")
        << QString() << "<%u>" << QString() << Plain
        << QByteArray("<sub/a%20b.mp3>\r\n<c%C3%A9.mp3>\r\n<../d.mp3>\r\n</m/e%23.mp3>\r\n")
        << stringList({"@/sub|a b.mp3", "@|cé.mp3", "/tmp|d.mp3", "/m|e#.mp3"}) << initial;
    row("%u of files in the root, one after the other")
        << QString() << "%u" << QString() << Plain << QByteArray("file:///a\r\nfile:///b\r\n")
        << stringList({"|a", "|b"}) << initial;
    // Only a scheme followed by "://" makes an address. "Live:2001/b.mp3" is therefore a relative
    // path whose folder is "Live:2001".
    row("%r: a colon makes no URI")
        << QString() << "%r" << QString() << Plain
        << QByteArray("Track:1.mp3\r\nLive:2001/b.mp3\r\n./Track:3.mp3\r\nhttp://h/x.mp3\r\n")
        << stringList({"@|Track:1.mp3", "@/Live:2001|b.mp3", "@|Track:3.mp3", "http://h|x.mp3"})
        << initial;
    row("%u: a colon makes no URI")
        << QString() << "%u" << QString() << Plain
        << QByteArray("Track:2.mp3\r\nLive:2002/c%20d.mp3\r\nrtsp://h/y\r\n")
        << stringList({"@|Track:2.mp3", "@/Live:2002|c d.mp3", "rtsp://h|y"}) << initial;
    row("a colon in a relative %d")
        << QString() << "%d|%f" << QString() << Plain << QByteArray("Disc:1|a.mp3\r\n")
        << stringList({"@/Disc:1|a.mp3"}) << initial;
    // %EF%BB%BF decodes to U+FEFF, which must stay in the name rather than be dropped as a byte
    // order mark.
    row("%u of a name that begins with U+FEFF")
        << QString() << "%u" << QString() << Plain
        << QByteArray("%EF%BB%BFa.mp3\r\nfile:///m/%EF%BB%BFb.mp3\r\n")
        << stringList({"@|\uFEFFa.mp3", "/m|\uFEFFb.mp3"}) << initial;
    // No text separates the two codes, so the digits at the end go to %n: "x/a.ogg12" splits into
    // "x/a.ogg" and 12.
    row("%r before a number") << QString() << "%r%n" << QString() << Plain
                              << QByteArray("x/a.ogg12\r\n") << stringList({"@/x|a.ogg"})
                              << initial;
    row("%u after a number") << QString() << "%n%u" << QString() << Plain
                             << QByteArray("3file:///m/b.ogg\r\n") << stringList({"/m|b.ogg"})
                             << initial;

    // Relative folders through %F and %d; addresses and absolute folders as they stand.
    row("%F and %d relative") << QString() << "%F|%d|%f" << QString() << Plain
                              << QByteArray("sub/a.mp3|x|y\r\n/m/b.mp3|../k|z\r\n")
                              << stringList({"@/x|y", "/tmp/k|z"}) << initial;
    // Later codes replace what %F set: the first line takes its folder from %d and its name from
    // %f. Steps up beyond the root stop there, leaving an empty folder.
    row("%F and %d relative up to the root")
        << QString() << "%F|%d|%f" << QString() << Plain
        << QByteArray("../../../../../../../../a.mp3|x|y\r\n/m/b.mp3|../../../../../../..|z\r\n")
        << stringList({"@/x|y", "|z"}) << initial;
    row("%F relative up to the root")
        << QString() << "%F" << QString() << Plain
        << QByteArray("../../../../../../../../a.mp3\r\n") << stringList({"|a.mp3"}) << initial;
    // "C:/M/b.mp3" counts as absolute although it has no leading slash, so the list's folder is
    // not put before it.
    row("%F with an address") << QString() << "%F" << QString() << Plain
                              << QByteArray("http://h/a.mp3\r\nC:/M/b.mp3\r\n")
                              << stringList({"http://h|a.mp3", "C:/M|b.mp3"}) << initial;

    // Escaping.
    row("XML unescaped in fields, not in the template")
        << "<l f=\"%D\">"
        << "<t>%f|%F</t>"
        << "</l>" << testOptions(true, false)
        << QByteArray(
               "<l f=\"/R&amp;B\">\r\n<t>A&amp;B &lt;&quot;x&quot;&gt;&apos;s|/&amp;/a</t>\r\n"
               "<t>&#233;&#xE9;&#x1F3B5;|x</t>\r\n"
               "<t>&amp;amp; &bogus; &#0; &#xD800; &#;&#|x</t>\r\n</l>\r\n")
        << stringList({"/&|a", "/default|x", "/default|x"}) << "/R&B";
    // Unescaping happens once, so "&amp;amp;" becomes "&amp;". Unknown names, zero, the surrogate
    // D800 and references without digits stay as written; 233 and xE9 are the same letter.
    row("XML: entities in names")
        << QString() << "<t>%f</t>" << QString() << testOptions(true, false)
        << QByteArray(
               "<t>A&amp;B &lt;&quot;x&quot;&gt;&apos;s</t>\r\n<t>&#233;&#xE9;&#x1F3B5;</t>\r\n"
               "<t>&amp;amp; &bogus; &#0; &#xD800; &#;&#</t>\r\n")
        << stringList({"/default|A&B <\"x\">'s", "/default|éé\U0001F3B5",
                       "/default|&amp; &bogus; &#0; &#xD800; &#;&#"})
        << initial;

    // Separator.
    row("backslash format reads both separators")
        << QString() << "%F|%r" << QString() << testOptions(false, true)
        << QByteArray("\\m\\sub\\a.mp3|sub\\b.mp3\r\n/n/c.mp3|d/e.mp3\r\n")
        << stringList({"@/sub|b.mp3", "@/d|e.mp3"}) << initial;

    // An empty %d leaves the default folder in place, whereas a lone separator of either kind
    // means the root, shown as an empty folder.
    row("backslash format: an empty folder field, and the root")
        << QString() << "%f;%d" << QString() << testOptions(false, true)
        << QByteArray("a.mp3;\r\nb.mp3;\\\r\nc.mp3;/\r\n")
        << stringList({"/default|a.mp3", "|b.mp3", "|c.mp3"}) << initial;

    // Bodies of several lines.
    row("two lines an entry") << "[list]"
                              << "#%n %f\r\n%F"
                              << "[end]" << Plain
                              << QByteArray("[list]\r\n#1 x\r\n/m/a.mp3\r\n#2 y\r\n/n/b.mp3\r\n"
                                            "[end]\r\n")
                              << stringList({"/m|a.mp3", "/n|b.mp3"}) << initial;
    // "[end]/a.mp3" comes where the entry's second line is due, so it is read as a relative path.
    // Only the next "[end]", where a new entry could start, closes the body.
    row("footer prefix only at an entry's first line")
        << QString() << "%f\r\n%F"
        << "[end]" << Plain << QByteArray("x\r\n[end]/a.mp3\r\n[end]\r\n")
        << stringList({"@/[end]|a.mp3"}) << initial;
    // The #EXTINF line begins with the comment prefix, so /m/b.mp3 is an entry without it.
    // "#EXTVLCOPT:x" matches no template line and is skipped even between the two lines of an
    // entry.
    row("optional lines of a body, with comments")
        << "#EXTM3U"
        << "#EXTINF:%n,%f\r\n%F" << QString() << Hash
        << QByteArray("#EXTM3U\r\n#EXTINF:5,Title\r\n/m/a.mp3\r\n/m/b.mp3\r\n# c\r\n"
                      "#EXTINF:7,T2\r\n#EXTVLCOPT:x\r\n/m/c.mp3\r\n")
        << stringList({"/m|a.mp3", "/m|b.mp3", "/m|c.mp3"}) << initial;

    // Headers and footers line by line with comments.
    row("header and footer fields line by line")
        << "#Folder=%D\r\n[list %N]"
        << "%F"
        << "#Total %N\r\n[end]" << Hash
        << QByteArray("# a comment\r\n#Folder=/music\r\n[list 2]\r\n/m/a.mp3\r\n#Total 2\r\n"
                      "[end]\r\n")
        << stringList({"/m|a.mp3"}) << "/music";
    // Only the lines without "#" are required here. The last line also has no line break, and the
    // folder stays the initial one because no %D was read.
    row("optional header and footer lines absent")
        << "#Folder=%D\r\n[list %N]"
        << "%F"
        << "#Total %N\r\n[end]" << Hash << QByteArray("[list 2]\r\n/m/a.mp3\r\n[end]")
        << stringList({"/m|a.mp3"}) << initial;
    // A file of zero bytes is a valid empty list as long as no header line is mandatory.
    row("empty list, header only optional")
        << "#EXTM3U"
        << "%F" << QString() << Hash << QByteArray() << QStringList() << initial;
}

void TestReaderOptions::loads()
{
    QFETCH(QString, header);
    QFETCH(QString, body);
    QFETCH(QString, footer);
    QFETCH(FormatOptions, options);
    QFETCH(QByteArray, file);
    QFETCH(QStringList, entries);
    QFETCH(QString, folder);

    ReaderFixture f;
    f.addFormat(header, body, footer, options);
    const QString path = f.write(file);
    QCOMPARE(f.load(path), PlayListReader::Result::Finished);
    QCOMPARE(f.reporter.texts(), QStringList());
    // QFETCH made a local copy, so the placeholders can be replaced here without touching the
    // table. The folder's real path is known only once the fixture exists.
    entries.replaceInStrings(QStringLiteral("@"), f.dir.path());
    // "/tmp" in the rows stands for the parent of the list's folder, which is where a leading
    // "../" leads.
    entries.replaceInStrings(QStringLiteral("/tmp"), QFileInfo(f.dir.path()).path());
    QCOMPARE(rowTexts(f.entries), entries);
    QCOMPARE(f.folder, folder);
}

void TestReaderOptions::reports_data()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("footer");
    QTest::addColumn<FormatOptions>("options");
    QTest::addColumn<QByteArray>("file");
    // The one message expected, compared in full, so wording, spelling and spacing must equal the
    // reader's text.
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("entries"); // what the load keeps

    const QString mismatch =
        QStringLiteral("The file format of this file does not match its extension.");
    const auto row = [](const char *name) -> QTestData & { return QTest::newRow(name); };

    row("%r in the header") << "x%r"
                            << "%F" << QString() << Plain << QByteArray("xy\r\n")
                            << "Relative File Name code (%r) is not allowed in Header section"
                            << QStringList();
    // The forbidden code is reported only when the footer is reached, after the body has been
    // read, so the entry "/a" is kept. The same kind of error in the header leaves none.
    row("%u in a footer line by line")
        << QString() << "%F"
        << "e%u" << Hash << QByteArray("/a\r\ney\r\n")
        << "File URI code (%u) is not allowed in Footer section" << stringList({"|a"});
    // Two neighbouring text codes give no point at which to split the line, so the format is
    // refused before any entry is read.
    row("%r before %f") << QString() << "%r%f" << QString() << Plain << QByteArray("a\r\n")
                        << "Can not have Relative File Name code (%r) immediatley preceeding a (f) "
                           "code.  Sorry."
                        << QStringList();
    row("%u before %F") << QString() << "%u%F" << QString() << Plain << QByteArray("a\r\n")
                        << "Can not have File URI code (%u) immediatley preceeding a (F) code.  "
                           "Sorry."
                        << QStringList();
    // The file ends after "#2", halfway through the second entry. That entry is dropped and the
    // complete first one stays.
    row("a list cut inside an entry's lines")
        << QString() << "#%n\r\n%F" << QString() << Plain << QByteArray("#1\r\n/a\r\n#2\r\n")
        << mismatch << stringList({"|a"});
    row("a second line that does not fit")
        << QString() << "%f\r\n=%F" << QString() << Plain << QByteArray("x\r\n=/a\r\ny\r\n/b\r\n")
        << mismatch << stringList({"|a"});
    // "#EXTM3U" may be absent, but "[list]" may not, so "/m/a" in its place stops the load before
    // the body.
    row("a mandatory header line missing")
        << "#EXTM3U\r\n[list]"
        << "%F" << QString() << Hash << QByteArray("/m/a\r\n") << mismatch << QStringList();
    // "[end]" matches the first footer line, then the file ends while "[really]" is still due. The
    // entries read so far are kept.
    row("a footer line missing at the end")
        << QString() << "%F"
        << "[end]\r\n[really]" << Hash << QByteArray("/a\r\n[end]\r\n") << mismatch
        << stringList({"|a"});
}

void TestReaderOptions::reports()
{
    QFETCH(QString, header);
    QFETCH(QString, body);
    QFETCH(QString, footer);
    QFETCH(FormatOptions, options);
    QFETCH(QByteArray, file);
    QFETCH(QString, message);
    QFETCH(QStringList, entries);

    ReaderFixture f;
    f.addFormat(header, body, footer, options);
    const QString path = f.write(file);
    // Counted after the list is written and just before the load, so the comparison at the end
    // covers only files the load opened. A stopped load must close them too.
    const int openFiles = ReaderFixture::openFileCount();
    QCOMPARE(f.load(path), PlayListReader::Result::Stopped);
    QCOMPARE(f.reporter.texts(), QStringList{message});
    QCOMPARE(rowTexts(f.entries), entries);
    QCOMPARE(ReaderFixture::openFileCount(), openFiles);
}

// Supplies main() with a QCoreApplication, so the tests need no display. The moc include after it
// is needed because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestReaderOptions)
#include "tst_readeroptions.moc"

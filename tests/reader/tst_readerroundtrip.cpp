/*
 * Saves play lists with PlayListWriter through templates of header, body and footer, then loads
 * the files back with the fixture's reader and compares the entries. One test runs a table of
 * formats over a varied list and an empty one; the other first pins down the exact bytes written
 * for names that could be misread, then what those bytes load as. Writer and reader share the
 * fixture's catalogue and reporter, so the format has to be added before the save, and a report
 * from either side shows in the same list of texts.
 */
#include "literals.h"
#include "playlistwriter.h"
#include "readerfixture.h"
#include "testformatoptions.h"

#include <QTest>

// What the writer saves, the reader loads back: the same entries, and the displayed folder
// where the header or the footer holds it.
class TestReaderRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test fills the table from the slot ending in _data, then runs the slot of the same name
    // once for each row, so the two names must stay paired.
    void roundTrip_data();
    void roundTrip();
    void namesReadAsSomethingElse_data();
    void namesReadAsSomethingElse();
};

namespace {

// The entries strain the templates in different ways: percent signs that look like placeholders,
// an empty folder, markup and quotes, characters outside the basic plane. The first entry comes
// again at the end, so a reader that drops duplicates or changes the order fails.
PlayList sampleEntries()
{
    return {
        {QStringLiteral("01 Jóga.mp3"), QStringLiteral("/home/u/Music/Björk")},
        {QStringLiteral("02 Hunter.mp3"), QStringLiteral("/home/u/Music/Björk")},
        {QStringLiteral("a%Db%%c%.ogg"), QStringLiteral("/srv/media 100%")},
        {QStringLiteral("root.mp3"), QString()},
        {QStringLiteral("name & <tag> \"q\".flac"), QStringLiteral("/x y/z")},
        {QStringLiteral("🎵 ♫.mp3"), QStringLiteral("/emoji/🎵")},
        {QStringLiteral("01 Jóga.mp3"), QStringLiteral("/home/u/Music/Björk")},
    };
}

} // namespace

void TestReaderRoundTrip::roundTrip_data()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("footer");
    QTest::addColumn<bool>("keepsFolder"); // the header or footer holds "%D"
    QTest::addColumn<PlayList>("entries");

    struct Format
    {
        const char *name;
        QString header, body, footer;
        bool keepsFolder;
    };
    // The side-by-side rows leave no text between two placeholders, so the reader must find the
    // border itself: with the seven sample entries "#%N%D" is saved as "#7/home/u/Lists".
    const Format formats[] = {
        {"extended m3u", QStringLiteral("#EXTM3U"), QStringLiteral("%F"), QString(), false},
        {"pls", QStringLiteral("[playlist]"), QStringLiteral("File%n=%F"),
         QStringLiteral("NumberOfEntries=%N\r\nVersion=2"), false},
        {"xml", QStringLiteral("<?xml version=\"1.0\"?>\r\n<list dir=\"%D\" count=\"%N\">"),
         QStringLiteral("  <item n=\"%n\" dir=\"%d\">%f</item>"),
         QStringLiteral("</list>\r\n<!-- %N entries in %D -->"), true},
        {"count and folder side by side", QStringLiteral("#%N%D"), QStringLiteral("%n%F"),
         QStringLiteral("[end]"), true},
        {"folder and count side by side", QStringLiteral("%D%N|"), QStringLiteral("%n|%F"),
         QStringLiteral("end %%%D%N"), true},
        {"no header, literal footer", QString(), QStringLiteral("%F"), QStringLiteral("--"), false},
        {"template with LF line breaks", QStringLiteral("<a>\n<b dir=\"%D\">"),
         QStringLiteral("<c>%F</c>"), QStringLiteral("</b>\n</a>"), true},
    };
    for (const Format &format : formats) {
        QTest::addRow("%s", format.name) << format.header << format.body << format.footer
                                         << format.keepsFolder << sampleEntries();
        // With no entries there is just the header and footer to match, and a folder held there
        // must still come back.
        QTest::addRow("%s, empty", format.name)
            << format.header << format.body << format.footer << format.keepsFolder << PlayList();
    }
}

void TestReaderRoundTrip::roundTrip()
{
    QFETCH(QString, header);
    QFETCH(QString, body);
    QFETCH(QString, footer);
    QFETCH(bool, keepsFolder);
    QFETCH(PlayList, entries);

    ReaderFixture f;
    f.addFormat(header, body, footer);
    const QString path = f.dir.filePath(QStringLiteral("saved.tpl"));
    const QString displayed = QStringLiteral("/home/u/Lists");
    PlayListWriter writer(f.catalogue, f.reporter);
    // QCOMPARE leaves the test function when it fails, so a failed save does not go on to the
    // load.
    QCOMPARE(writer.SavePlayList(path, entries, displayed), PlayListWriter::Result::Saved);

    QCOMPARE(f.load(path), PlayListReader::Result::Finished);
    QCOMPARE(f.reporter.texts(), QStringList());
    QCOMPARE(rowTexts(f.entries), rowTexts(entries));
    // A format without "%D" gives the load nothing to take a folder from, so the fixture's initial
    // folder has to stay as it was, not be cleared.
    QCOMPARE(f.folder, keepsFolder ? displayed : ReaderFixture::InitialFolder);
}

void TestReaderRoundTrip::namesReadAsSomethingElse_data()
{
    // Names and relative folders that, written as they are, would read back as a comment or a
    // URI; "@" is the list's folder, the default folder of the load "/default".
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("comments");
    QTest::addColumn<QStringList>("entries"); // folder|name
    QTest::addColumn<QByteArray>("written");  // the body lines
    QTest::addColumn<QStringList>("read");

    // A "#" at the start of the line, or a colon after a first word, gets "./" put before it,
    // which makes the line a plain relative path. In "b#.mp3" the mark is not at the start, so the
    // name is written bare.
    QTest::newRow("%f") << QStringLiteral("%f") << QStringLiteral("#")
                        << stringList({"/default|#1.mp3", "/default|Track:1.mp3", "/default|a.mp3",
                                       "/default|b#.mp3"})
                        << QByteArray("./#1.mp3\r\n./Track:1.mp3\r\na.mp3\r\nb#.mp3\r\n")
                        << stringList({"/default|#1.mp3", "/default|Track:1.mp3", "/default|a.mp3",
                                       "/default|b#.mp3"});
    // What counts is the start of a line, not the start of the body.
    QTest::newRow("%f on a body's second line")
        << QStringLiteral("[%n]\r\n%f") << QStringLiteral("#") << stringList({"/default|#1.mp3"})
        << QByteArray("[1]\r\n./#1.mp3\r\n") << stringList({"/default|#1.mp3"});
    // After the "x" the name no longer begins the line, so no prefix is written.
    QTest::newRow("%f after text")
        << QStringLiteral("x%f") << QStringLiteral("#") << stringList({"/default|#1:a.mp3"})
        << QByteArray("x#1:a.mp3\r\n") << stringList({"/default|#1:a.mp3"});
    // The folder "/m/#x" starts with a slash and needs no prefix; the relative ones come back
    // below the list's folder.
    QTest::newRow("%F of relative folders")
        << QStringLiteral("%F") << QStringLiteral("#")
        << stringList({"#1 Hits|a.mp3", "Live:2001|b.mp3", "sub|c#.mp3", "/m/#x|d.mp3"})
        << QByteArray("./#1 Hits/a.mp3\r\n./Live:2001/b.mp3\r\nsub/c#.mp3\r\n/m/#x/d.mp3\r\n")
        << stringList({"@/#1 Hits|a.mp3", "@/Live:2001|b.mp3", "@/sub|c#.mp3", "/m/#x|d.mp3"});
    // Without a comment mark "#1/a.mp3" can stand as it is, but "Live:2001" still looks like a URI
    // and keeps its prefix.
    QTest::newRow("%F without comments, matched as bytes")
        << QStringLiteral("%F") << QString() << stringList({"Live:2001|b.mp3", "#1|a.mp3"})
        << QByteArray("./Live:2001/b.mp3\r\n#1/a.mp3\r\n")
        << stringList({"@/Live:2001|b.mp3", "@/#1|a.mp3"});
    QTest::newRow("%d of relative folders") << QStringLiteral("%d;%f") << QStringLiteral("#")
                                            << stringList({"#1|a.mp3", "Disc:1|b.mp3"})
                                            << QByteArray("./#1;a.mp3\r\n./Disc:1;b.mp3\r\n")
                                            << stringList({"@/#1|a.mp3", "@/Disc:1|b.mp3"});
    // Here the colon belongs to a drive or an address, and a "./" would turn both into relative
    // paths.
    QTest::newRow("drive paths and addresses as read")
        << QStringLiteral("%F") << QStringLiteral("#")
        << stringList({"D:|a.mp3", "http://h/d|x.mp3"})
        << QByteArray("D:/a.mp3\r\nhttp://h/d/x.mp3\r\n")
        << stringList({"D:|a.mp3", "http://h/d|x.mp3"});
}

void TestReaderRoundTrip::namesReadAsSomethingElse()
{
    QFETCH(QString, body);
    QFETCH(QString, comments);
    QFETCH(QStringList, entries);
    QFETCH(QByteArray, written);
    QFETCH(QStringList, read);

    ReaderFixture f;
    f.addFormat(QString(), body, QStringLiteral("[end]"), testOptions(false, false, comments));
    PlayList list;
    // The table puts the folder first, PlayListEntry takes the name first: "/default|#1.mp3"
    // becomes name "#1.mp3" in folder "/default".
    for (const QString &entry : std::as_const(entries))
        list.append({entry.section(u'|', 1), entry.section(u'|', 0, 0)});
    const QString path = f.dir.filePath(QStringLiteral("saved.tpl"));
    PlayListWriter writer(f.catalogue, f.reporter);
    QCOMPARE(writer.SavePlayList(path, list, QString()), PlayListWriter::Result::Saved);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The bytes are compared before the load, since a wrong prefix that the reader happens to undo
    // would otherwise go unnoticed.
    QCOMPARE(file.readAll(), written + "[end]\r\n");

    QCOMPARE(f.load(path), PlayListReader::Result::Finished);
    QCOMPARE(f.reporter.texts(), QStringList());
    // The temporary folder is known only once the fixture exists. Each "@" in a row is replaced,
    // so no name in the table may hold one.
    read.replaceInStrings(QStringLiteral("@"), f.dir.path());
    QCOMPARE(rowTexts(f.entries), read);
}

QTEST_GUILESS_MAIN(TestReaderRoundTrip)
#include "tst_readerroundtrip.moc"

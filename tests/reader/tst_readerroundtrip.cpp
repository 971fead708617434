/*
 * Saves sample lists through the writer and loads the file back through the reader, once for each
 * header, body and footer template. The data method crosses seven templates with a filled and an
 * empty list, which gives fourteen rows, and roundTrip runs once per row. Writer and reader share
 * the fixture's reporter, so a message from either side fails the same check. The format has to be
 * added to the fixture before the save.
 */
#include "playlistwriter.h"
#include "readerfixture.h"

#include <QTest>

// What the writer saves, the reader loads back: the same entries, and the displayed folder
// where the header or the footer holds it.
class TestReaderRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
};

namespace {

// The last entry repeats the first, so a reader that dropped duplicates would fail. The others
// bring text that looks like placeholders, an empty folder, markup characters and characters
// outside the basic Unicode plane.
PlayList SampleEntries()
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
    // Two templates put count and folder together with no separator. With the seven sample entries
    // "#%N%D" gives "#7/home/u/Lists" and "%D%N|" gives "/home/u/Lists7|", so the reader has to
    // find the border itself.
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
                                         << format.keepsFolder << SampleEntries();
        // An empty list leaves header and footer with no entry between them, and the folder must
        // still be found where the template holds it.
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
    f.AddFormat(header, body, footer);
    const QString path = f.dir.filePath(QStringLiteral("saved.tpl"));
    const QString displayed = QStringLiteral("/home/u/Lists");
    PlayListWriter writer(f.catalogue, f.reporter);
    QCOMPARE(writer.SavePlayList(path, entries, displayed), PlayListWriter::Result::Saved);

    QCOMPARE(f.Load(path), PlayListReader::Result::Finished);
    QCOMPARE(f.reporter.Texts(), QStringList());
    QCOMPARE(Rows(f.entries), Rows(entries));
    // Without "%D" in header or footer the file says nothing about the displayed folder, so the
    // reader must leave the initial one alone.
    QCOMPARE(f.folder, keepsFolder ? displayed : ReaderFixture::InitialFolder);
}

QTEST_GUILESS_MAIN(TestReaderRoundTrip)
#include "tst_readerroundtrip.moc"

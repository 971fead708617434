/*
 * Checks how PlayListWriter turns template codes and format options into text, and that a saved
 * file carries the same text. One table of rows feeds two tests: expand() calls ExpandTemplate
 * directly, while saveWritesTheExpansion() stores the row's template as a format and reads back
 * the file written for one entry. A third test saves two entries with a body template of mixed
 * line breaks. The tests share no state, since each run builds its own WriterFixture.
 */
#include "endofdata.h"
#include "formatcatalogue.h"
#include "playlistwriter.h"
#include "recordingreporter.h"
#include "settingsstore.h"
#include "tempconfig.h"
#include "testformatoptions.h"
#include "writerfixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The codes %r and %u, and the options Escaping, Separator and Comments as the writer sees them.
class TestWriterOptions : public QObject
{
    Q_OBJECT

private slots:
    void expand_data();
    void expand();
    // The save writes from the entries' bytes what the expansion gives from their texts.
    void saveWritesTheExpansion_data() { expand_data(); }
    void saveWritesTheExpansion();
    void bodyOfSeveralLines();
};

// An entry number of -1 marks a header or footer expansion, whose entry is a bare |. Rows numbered
// 1 that succeed and hold no %r are also saved to a file, so their expected text must hold for a
// list of one entry too.
void TestWriterOptions::expand_data()
{
    QTest::addColumn<QString>("templ");
    QTest::addColumn<int>("entryNumber");
    QTest::addColumn<QString>("entry"); // folder|file name
    QTest::addColumn<QString>("listPath");
    QTest::addColumn<FormatOptions>("options");
    QTest::addColumn<QString>("expected"); // the text, or the failure message
    QTest::addColumn<bool>("fails");

    const FormatOptions plain;
    const QString list = QStringLiteral("/m/list.m3u");
    const auto row = [](const char *name) -> QTestData & { return QTest::newRow(name); };

    row("%r beside the list") << "%r" << 1 << "/m|a.mp3" << list << plain << "a.mp3" << false;
    row("%r below") << "%r" << 1 << "/m/sub/deep|a.mp3" << list << plain << "sub/deep/a.mp3"
                    << false;
    // /m and /x/y share just the root, so the path climbs one step and then goes down through x/y.
    row("%r beside the list's folder")
        << "%r" << 1 << "/x/y|c.mp3" << list << plain << "../x/y/c.mp3" << false;
    // /mm begins with the text /m but is a sibling of the list's folder, so whole segments have to
    // be compared, not characters.
    row("%r of a shared start that is no folder")
        << "%r" << 1 << "/mm|c.mp3" << list << plain << "../mm/c.mp3" << false;
    row("%r to the root") << "%r" << 1 << "/|c.flac" << list << plain << "../c.flac" << false;
    row("%r from a list in the root") << "%r" << 1 << "/m|a.mp3"
                                      << "/list.m3u" << plain << "m/a.mp3" << false;
    row("%r of an entry with a relative folder")
        << "%r" << 1 << "sub|a.mp3" << list << plain << "sub/a.mp3" << false;
    // Without ./ the line would start with the comment prefix and read as a comment. The next row
    // sets no prefix, and the name stays bare.
    row("%r beginning with the comment prefix")
        << "%r" << 1 << "/m|#1.mp3" << list << testOptions(false, false, QStringLiteral("#"))
        << "./#1.mp3" << false;
    row("%r beginning with # without comments")
        << "%r" << 1 << "/m|#1.mp3" << list << plain << "#1.mp3" << false;
    // A colon in the first segment could pass for the end of a URI scheme, so ./ goes in front. In
    // sub/a:b.mp3 below, the slash comes first and nothing is added.
    row("%r of a name with a colon")
        << "%r" << 1 << "/m|Track:1.mp3" << list << plain << "./Track:1.mp3" << false;
    row("%r of a folder with a colon")
        << "%r" << 1 << "/m/Live:2001|b.mp3" << list << plain << "./Live:2001/b.mp3" << false;
    row("%r with a colon past its first segment")
        << "%r" << 1 << "/m/sub|a:b.mp3" << list << plain << "sub/a:b.mp3" << false;
    row("%r beginning with a blank")
        << "%r" << 1 << "/m| a.mp3" << list << plain << "./ a.mp3" << false;
    row("%r of a folder beginning with a blank")
        << "%r" << 1 << "/m/ x|a.mp3" << list << plain << "./ x/a.mp3" << false;
    // A drive path has no relative form from /m, so %r gives the whole path.
    row("%r of a drive path as read")
        << "%r" << 1 << "D:/Music|a.mp3" << list << plain << "D:/Music/a.mp3" << false;
    row("%r with a blank inside") << "%r" << 1 << "/m|a b.mp3" << list << plain << "a b.mp3"
                                  << false;
    // Replacements are not scanned again: the %d and %n in the names come through as text. In the
    // URI their percent signs become %25.
    row("codes in names stay") << "%r|%u" << 1 << "/m/%d|50%n.mp3" << list << plain
                               << "%d/50%n.mp3|file:///m/%25d/50%25n.mp3" << false;

    row("%u") << "%u" << 1 << "/m|Rock & Roll #1.mp3" << list << plain
              << "file:///m/Rock%20%26%20Roll%20%231.mp3" << false;
    // The letter ü is the two UTF-8 bytes C3 BC, escaped one by one. Of the punctuation, - . _ ~
    // stay, while + and ' are escaped.
    row("%u of UTF-8 and unreserved characters") << "%u" << 1 << "/mü|a-b._~+'.mp3" << list << plain
                                                 << "file:///m%C3%BC/a-b._~%2B%27.mp3" << false;
    row("%u of an entry with a relative folder")
        << "%u" << 1 << "sub|a b.mp3" << list << plain << "sub/a%20b.mp3" << false;
    row("%u of a file in the root")
        << "%u" << 1 << "|a b.mp3" << list << plain << "file:///a%20b.mp3" << false;
    // Without a title, %t is the file name less its extension, with & and ' as entities. In %u
    // both are percent escapes, which leaves nothing for XML to escape.
    row("XML: %t of a name without a title")
        << "<t>%t</t>|%u" << 1 << "/m/R&B|A&B 'x'.mp3" << list << testOptions(true, false)
        << "<t>A&amp;B &apos;x&apos;</t>|file:///m/R%26B/A%26B%20%27x%27.mp3" << false;
    // U+0001 and U+0085 come from the two separate ranges of control characters; either one
    // becomes a single blank.
    row("XML: %t of a name with control characters")
        << "<t>%t</t>" << 1 << "/m|a\u0001b\u0085c.mp3" << list << testOptions(true, false)
        << "<t>a b c</t>" << false;
    row("%u of a drive path kept as read")
        << "%u" << 1 << "D:/Music|a b.mp3" << list << plain << "D:/Music/a b.mp3" << false;
    row("%u of an address kept as read")
        << "%u" << 1 << "http://host/d|x.mp3" << list << plain << "http://host/d/x.mp3" << false;

    // The backslash option changes %F, %d and %r, but a URI keeps its forward slashes.
    row("backslash: %F, %d and %r")
        << "%F|%d|%r|%f|%u" << 1 << "/m/sub|a.mp3" << list << testOptions(false, true)
        << "\\m\\sub\\a.mp3|\\m\\sub|sub\\a.mp3|a.mp3|file:///m/sub/a.mp3" << false;

    // An empty folder stands for the root: %d gives a lone slash, and %F must not double it into
    // //a.mp3.
    row("%d of the root") << "%d|%F|%r" << 1 << "|a.mp3" << list << plain << "/|/a.mp3|../a.mp3"
                          << false;
    row("%d of the root, backslash")
        << "%d|%F" << 1 << "|a.mp3" << list << testOptions(false, true) << "\\|\\a.mp3" << false;

    // The template's own tag and &amp; pass unchanged, while the values put in are escaped. %n is
    // the entry number 2, and %N the 5 that expand() passes.
    row("XML: every replacement, never the template")
        << "<t a=\"%n\">%f|%d|%F|%D|%N &amp;</t>" << 2 << "/R&B|A&B <\"x\">'s.mp3" << list
        << testOptions(true, false)
        << "<t a=\"2\">A&amp;B &lt;&quot;x&quot;&gt;&apos;s.mp3|/R&amp;B|/R&amp;B/A&amp;B "
           "&lt;&quot;x&quot;&gt;&apos;s.mp3|/D&amp;&lt;|5 &amp;</t>"
        << false;
    row("XML: %r and %u") << "%r|%u" << 1 << "/m/R&B|a'b.mp3" << list << testOptions(true, false)
                          << "R&amp;B/a&apos;b.mp3|file:///m/R%26B/a%27b.mp3" << false;
    row("XML in the header") << "<x>%D</x>" << -1 << "|" << list << testOptions(true, false)
                             << "<x>/D&amp;&lt;</x>" << false;

    // %r and %u need an entry's file, which a header or footer does not have, so the expansion
    // fails.
    row("%r in the header") << "%r" << -1 << "|" << list << plain
                            << "Relative File Name code (%r) not allowed in Header or Footer "
                               "section"
                            << true;
    row("%u in the footer") << "x%u" << -1 << "|" << list << plain
                            << "File URI code (%u) not allowed in Header or Footer section" << true;
    // Codes are case-sensitive: %r exists, %R does not.
    row("%R is no code") << "%R" << 1 << "/m|a" << list << plain << "Unrecognised code (%R)"
                         << true;
}

void TestWriterOptions::expand()
{
    QFETCH(QString, templ);
    QFETCH(int, entryNumber);
    QFETCH(QString, entry);
    QFETCH(QString, listPath);
    QFETCH(FormatOptions, options);
    QFETCH(QString, expected);
    QFETCH(bool, fails);

    WriterFixture f;
    // The file name is all that follows the first bar, the folder what stands before it:
    // "/m|a.mp3" gives a.mp3 and /m, "|a.mp3" an empty folder.
    const QString result = f.writer.ExpandTemplate(
        templ, entryNumber, entry.section(QLatin1Char('|'), 1),
        entry.section(QLatin1Char('|'), 0, 0), listPath, QStringLiteral("/D&<"), 5, options);
    // A failure shows as EndOfData plus exactly one message. Comparing the count first also keeps
    // messages[0] in range, as QCOMPARE returns on a mismatch.
    if (fails) {
        QCOMPARE(result, EndOfData);
        QCOMPARE(f.reporter.messages.size(), 1);
        QCOMPARE(f.reporter.messages[0].text, expected);
        return;
    }
    QCOMPARE(result, expected);
    QVERIFY(f.reporter.messages.isEmpty());
}

void TestWriterOptions::saveWritesTheExpansion()
{
    QFETCH(QString, templ);
    QFETCH(int, entryNumber);
    QFETCH(QString, entry);
    QFETCH(QString, listPath);
    QFETCH(FormatOptions, options);
    QFETCH(QString, expected);
    QFETCH(bool, fails);
    // %r depends on where the list is; headers and failures have their own tests.
    if (fails || entryNumber != 1 || templ.contains(QLatin1String("%r")))
        QSKIP("not a body row that the save can write alike");

    WriterFixture f;
    f.catalogue.StoreFormat(QStringLiteral("Row"),
                            {QStringLiteral(".row"), QString(), templ, QString(), options}, 0);
    const QString path = f.dir.path() + QStringLiteral("/l.row");
    // The single entry is number 1, which is why rows with other numbers are skipped. The last
    // argument is the same folder that expand() passes for %D.
    QCOMPARE(f.writer.SavePlayList(
                 path,
                 {{entry.section(QLatin1Char('|'), 1), entry.section(QLatin1Char('|'), 0, 0)}},
                 QStringLiteral("/D&<")),
             PlayListWriter::Result::Saved);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The body ends with one CR LF and the file with another, although the footer is empty. The
    // empty header adds nothing in front.
    QCOMPARE(QString::fromUtf8(file.readAll()), expected + QStringLiteral("\r\n\r\n"));
}

void TestWriterOptions::bodyOfSeveralLines()
{
    // Any line break of the body template is written as CR LF, for every entry; a line break
    // in a name is not the template's and is left to the name rules.
    WriterFixture f;
    // The body holds CR LF, a lone CR and a lone LF, so the three kinds of break are covered at
    // once.
    f.catalogue.StoreFormat(QStringLiteral("Ext"),
                            {QStringLiteral(".m3u"),
                             QStringLiteral("#EXTM3U"),
                             QStringLiteral("#EXTINF:-1,%f\r\n%F\rx\n"),
                             QString(),
                             {}},
                            0);
    const QString path = f.dir.path() + QStringLiteral("/l.m3u");
    QCOMPARE(f.writer.SavePlayList(path,
                                   {{QStringLiteral("a.mp3"), QStringLiteral("/m")},
                                    {QStringLiteral("b.mp3"), QStringLiteral("/n")}},
                                   QString()),
             PlayListWriter::Result::Saved);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Raw bytes are compared so that line ends count. The template's last LF becomes one CR LF and
    // the end of the body adds another, hence the blank line after x; one more ends the file.
    QCOMPARE(file.readAll(), QByteArray("#EXTM3U\r\n#EXTINF:-1,a.mp3\r\n/m/a.mp3\r\nx\r\n\r\n"
                                        "#EXTINF:-1,b.mp3\r\n/n/b.mp3\r\nx\r\n\r\n\r\n"));
}

// Runs on a QCoreApplication, without a GUI. The moc output is included below because the Q_OBJECT
// class is defined in this source file.
QTEST_GUILESS_MAIN(TestWriterOptions)
#include "tst_writeroptions.moc"

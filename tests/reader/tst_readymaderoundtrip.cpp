/*
 * Saves and reloads real files in a temporary folder with the formats that ReadyMadeFormat offers.
 * The fixture stores one format in the catalogue that its writer and reader share, so what one
 * saves the other can recognise. One test takes every ready-made format through difficult names
 * and folders; the others check the XSPF output with a separate XML parser, and relative paths
 * after the folder has moved and when it is reached through a link.
 */
#include "formatcatalogue.h"
#include "pathhelpers.h"
#include "playlistreader.h"
#include "playlistwriter.h"
#include "readymadeformat.h"
#include "recordingreporter.h"
#include "settingsstore.h"
#include "tempconfig.h"
#include "testfiles.h"
#include "writerfixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

struct Fixture : WriterFixture
{
    // The catalogue and reporter belong to the base, which is constructed first, so the reader is
    // given objects that already exist.
    PlayListReader reader{catalogue, reporter};

    explicit Fixture(const ReadyMadeFormat &format)
    {
        catalogue.StoreFormat(format.name, format.format, 0);
    }
    // Trouble is printed here, not asserted: the returned entries are what the caller compares,
    // and the warning helps to tell why they differ.
    PlayList load(const QString &path)
    {
        PlayList entries;
        QString folder = QStringLiteral("/shown");
        if (reader.LoadPlayList(path, FolderOfPath(path), entries, folder) !=
            PlayListReader::Result::Finished)
            qWarning() << "load failed:" << reporter.texts();
        if (folder != QLatin1String("/shown"))
            qWarning() << "the displayed folder changed to" << folder;
        return entries;
    }
};

// Names that each break some format when written plainly.
const QStringList Names = {
    QStringLiteral("Rock & Roll #1.mp3"),    QStringLiteral("<b> \"q\" 'a'.ogg"),
    QStringLiteral("100% %n pure.flac"),     QStringLiteral("#hash.mp3"),
    QStringLiteral("Motörhead – Ace ♠.mp3"), QStringLiteral("日本 \U0001F3B5.wav"),
    QStringLiteral("a;b=c?d+e.mp3"),         QStringLiteral("Track:1.mp3"),
    QStringLiteral("\uFEFFmarked.mp3"),
};

} // namespace

// Every ready-made format writes a list that it reads back as the same entries.
class TestReadyMadeRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void xspfIsWellFormed();
    void relativeListMovesWithItsFolder();
    void relativeListThroughLinkedFolder();
};

void TestReadyMadeRoundTrip::roundTrip_data()
{
    QTest::addColumn<int>("index");
    // The rows come from all(), so a format added there is tested without a change here.
    for (int i = 0; i < ReadyMadeFormat::all().size(); ++i)
        QTest::newRow(qPrintable(ReadyMadeFormat::all().at(i).name)) << i;
}

void TestReadyMadeRoundTrip::roundTrip()
{
    QFETCH(int, index);
    const ReadyMadeFormat &format = ReadyMadeFormat::all().at(index);
    Fixture f(format);
    // The blank and "&" in the folder make the formats encode the folder as well as the name.
    const QString lists = f.dir.filePath(QStringLiteral("lists & more"));
    QVERIFY(QDir().mkpath(lists));
    // Beside the list, below it, beside its folder, and in the root.
    const QStringList folders = {lists, lists + QStringLiteral("/sub #dir"),
                                 f.dir.filePath(QStringLiteral("other <folder>")), QString()};
    PlayList entries;
    // Four folders with nine names each give 36 entries.
    for (const QString &folder : folders)
        for (const QString &name : Names)
            entries.append({name, folder});
    const QString path = lists + QStringLiteral("/list") + format.format.extension;

    QCOMPARE(f.writer.SavePlayList(path, entries, QStringLiteral("/shown")),
             PlayListWriter::Result::Saved);
    // Looked at before the load, so a report by the writer is not taken for one by the reader.
    QCOMPARE(f.reporter.texts(), QStringList());
    QCOMPARE(f.load(path), entries);
    QCOMPARE(f.reporter.texts(), QStringList());

    // An empty list too.
    QCOMPARE(f.writer.SavePlayList(path, {}, QStringLiteral("/shown")),
             PlayListWriter::Result::Saved);
    // The same path was written over, so entries left from the first save would show up here.
    QCOMPARE(f.load(path), PlayList());
    QCOMPARE(f.reporter.texts(), QStringList());
}

// The project's own reader could share a mistake with the writer, so QXmlStreamReader judges the
// file instead.
void TestReadyMadeRoundTrip::xspfIsWellFormed()
{
    Fixture f(*ReadyMadeFormat::named(QStringLiteral("XSPF")));
    PlayList entries;
    for (const QString &name : Names)
        entries.append({name, f.dir.filePath(QStringLiteral("R&B <live>"))});
    const QString path = f.dir.filePath(QStringLiteral("list.xspf"));
    QCOMPARE(f.writer.SavePlayList(path, entries, QString()), PlayListWriter::Result::Saved);

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QStringList locations;
    QStringList elements;
    // A parse error also makes atEnd() true, so a malformed file ends the loop and is caught by
    // the hasError() check after it. readElementText() stops on the end tag, from where the next
    // readNext() goes on.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        elements.append(xml.name().toString());
        if (xml.name() == QLatin1String("location"))
            locations.append(xml.readElementText());
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(elements.mid(0, 2),
             QStringList({QStringLiteral("playlist"), QStringLiteral("trackList")}));
    // The loop below uses the entry's index for locations too, so the sizes must agree first.
    QCOMPARE(locations.size(), entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString full = entries.at(i).folder + QLatin1Char('/') + entries.at(i).fileName;
        QVERIFY(locations.at(i).startsWith(QLatin1String("file:///")));
        // A location that cannot be decoded becomes an empty string, which differs from any full
        // path and so fails the comparison.
        QCOMPARE(pathOfFileUri(locations.at(i)).value_or(QString()), full);
    }
}

void TestReadyMadeRoundTrip::relativeListMovesWithItsFolder()
{
    Fixture f(*ReadyMadeFormat::named(QStringLiteral("M3U relative")));
    const QString before = f.dir.filePath(QStringLiteral("before"));
    QVERIFY(QDir().mkpath(before + QStringLiteral("/lists")));
    // Seen from "lists", the music folder is one step up and across, which gives "../music/a.mp3".
    // The second entry lies beside the list and needs no folder, but its "#" calls for "./".
    const PlayList entries = {{QStringLiteral("a.mp3"), before + QStringLiteral("/music")},
                              {QStringLiteral("#b.mp3"), before + QStringLiteral("/lists")}};
    const QString path = before + QStringLiteral("/lists/list.m3u");
    QCOMPARE(f.writer.SavePlayList(path, entries, QString()), PlayListWriter::Result::Saved);
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), QByteArray("#EXTM3U\r\n../music/a.mp3\r\n./#b.mp3\r\n\r\n"));

    const QString after = f.dir.filePath(QStringLiteral("after"));
    // List and music move together, so "../music" still fits, while a stored absolute path would
    // go on naming "before".
    QVERIFY(QDir().rename(before, after));
    const PlayList moved = {{QStringLiteral("a.mp3"), after + QStringLiteral("/music")},
                            {QStringLiteral("#b.mp3"), after + QStringLiteral("/lists")}};
    QCOMPARE(f.load(after + QStringLiteral("/lists/list.m3u")), moved);
}

void TestReadyMadeRoundTrip::relativeListThroughLinkedFolder()
{
    // The list is saved and read through sym/link, a link to real/deep: ".." goes up from
    // real/deep, as the system takes it.
    Fixture f(*ReadyMadeFormat::named(QStringLiteral("M3U relative")));
    // Links in the temporary path itself are resolved first, which leaves sym/link as the one link
    // in play.
    const QString base = QDir(f.dir.path()).canonicalPath();
    QVERIFY(QDir().mkpath(base + QStringLiteral("/real/deep")));
    QVERIFY(QDir().mkpath(base + QStringLiteral("/sym")));
    QVERIFY(QFile::link(base + QStringLiteral("/real/deep"), base + QStringLiteral("/sym/link")));
    const QString lists = base + QStringLiteral("/sym/link");
    const PlayList entries = {{QStringLiteral("a.mp3"), base + QStringLiteral("/music")},
                              {QStringLiteral("b.mp3"), lists + QStringLiteral("/sub")}};
    // Real files are needed, as the exists() check further down asks the system itself where ".."
    // leads.
    for (const PlayListEntry &entry : entries)
        writeAll(entry.folder + QLatin1Char('/') + entry.fileName);
    const QString path = lists + QStringLiteral("/list.m3u");
    QCOMPARE(f.writer.SavePlayList(path, entries, QString()), PlayListWriter::Result::Saved);
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    // Two steps up from real/deep reach the base, hence "../../music". The "sub" folder is below
    // the list and needs no step up.
    QCOMPARE(written.readAll(), QByteArray("#EXTM3U\r\n../../music/a.mp3\r\nsub/b.mp3\r\n\r\n"));
    QVERIFY(QFile::exists(lists + QStringLiteral("/../../music/a.mp3")));
    // The second entry comes back under sym/link, as it was saved, and not under real/deep.
    QCOMPARE(f.load(path), entries);
}

QTEST_GUILESS_MAIN(TestReadyMadeRoundTrip)
#include "tst_readymaderoundtrip.moc"

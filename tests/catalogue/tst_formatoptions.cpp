/*
 * Checks what a format's options look like in the store, how they are read back, and which
 * ready-made format is offered for a file of an unknown extension. Every test builds its own
 * fixture, so that it starts from an empty catalogue, then acts through the catalogue and looks at
 * the result in the store or in the messages the reporter recorded. The tests with a data function
 * run once for each row of it.
 */
#include "cataloguefixture.h"
#include "formatcatalogue.h"
#include "readymadeformat.h"
#include "recordingreporter.h"
#include "settingsstore.h"
#include "tempconfig.h"
#include "testformatoptions.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Fixture : CatalogueFixture
{
    // The keys of a format's section that exist, in a fixed order.
    QStringList keys(const QString &name)
    {
        // A key stored with an empty value must still count as present, which an empty default
        // could not tell from an absent one. So the read is given a control character as its
        // default: getting that back means that the key is absent. "Footer=" is therefore listed
        // for an empty footer, while an unset "Escaping" is left out.
        QStringList keys;
        for (const char *key : {"Extension", "Header", "Body", "Footer", "Escaping", "Separator",
                                "Comments", "ReadAs"}) {
            const QString k = QString::fromLatin1(key);
            if (store.ReadSetting(name, k, QStringLiteral("\x01")) != QStringLiteral("\x01"))
                keys.append(k + QLatin1Char('=') + store.ReadSetting(name, k));
        }
        return keys;
    }
};

} // namespace

// The format options in the catalogue, and the ready-made formats.
class TestFormatOptions : public QObject
{
    Q_OBJECT

private slots:
    void storedOptions_data();
    void storedOptions();
    void unknownValuesReadAsAbsent();
    void restoringWithoutOptionsRemovesThem();
    void readyMadeFormats();
    void promptOffersTheReadyMadeFormat_data();
    void promptOffersTheReadyMadeFormat();
    void offerFollowsTheContent_data();
    void offerFollowsTheContent();
    void namedFormatNeedsNoLookup();
};

// Each row names only the keys expected beyond Extension, Header, Body and Footer, in the order in
// which keys() asks for them.
void TestFormatOptions::storedOptions_data()
{
    QTest::addColumn<FormatOptions>("options");
    QTest::addColumn<QStringList>("extraKeys");

    // Default options must add no key at all, not a key with a default value.
    QTest::newRow("none: the four keys of today") << FormatOptions() << QStringList();
    QTest::newRow("XML") << testOptions(true, false, QString())
                         << QStringList{QStringLiteral("Escaping=XML")};
    QTest::newRow("backslash") << testOptions(false, true, QString())
                               << QStringList{QStringLiteral("Separator=\\")};
    QTest::newRow("all") << testOptions(true, true, QStringLiteral("# "))
                         << QStringList{QStringLiteral("Escaping=XML"),
                                        QStringLiteral("Separator=\\"),
                                        QStringLiteral("Comments=# ")};
    // Sets the reader alone and leaves the other options at their defaults, so that exactly one
    // extra key is expected.
    const auto readAs = [](FormatOptions::ReadAs kind) {
        FormatOptions options;
        options.readAs = kind;
        return options;
    };
    QTest::newRow("read as M3U") << readAs(FormatOptions::ReadAs::M3u)
                                 << QStringList{QStringLiteral("ReadAs=M3U")};
    QTest::newRow("read as ASX") << readAs(FormatOptions::ReadAs::Asx)
                                 << QStringList{QStringLiteral("ReadAs=ASX")};
}

void TestFormatOptions::storedOptions()
{
    QFETCH(FormatOptions, options);
    QFETCH(QStringList, extraKeys);

    Fixture f;
    // The extension is given without its dot on purpose: StoreFormat adds it, stores ".m3u" and
    // returns what it stored.
    const PlayListFormat format{QStringLiteral("m3u"), QStringLiteral("#EXTM3U"),
                                QStringLiteral("%F"), QString(), options};
    QCOMPARE(f.catalogue.StoreFormat(QStringLiteral("A"), format, 0), QStringLiteral(".m3u"));
    // The whole list is compared, so an option that was written although it has its default value
    // would fail here too.
    QCOMPARE(f.keys(QStringLiteral("A")),
             QStringList({QStringLiteral("Extension=.m3u"), QStringLiteral("Header=#EXTM3U"),
                          QStringLiteral("Body=%F"), QStringLiteral("Footer=")}) +
                 extraKeys);
    // The way back: the options read from the store must equal those that went in.
    const PlayListFormat loaded = f.catalogue.LoadFormat(QStringLiteral("A"));
    QCOMPARE(loaded.options, options);
    QCOMPARE(loaded.body, format.body);
}

void TestFormatOptions::unknownValuesReadAsAbsent()
{
    // Written by hand or by another program: only the values the program writes have a meaning.
    Fixture f;
    // This overload takes the strings one by one and no options, so the section starts without any
    // option key.
    f.catalogue.StoreFormat(QStringLiteral("A"), QStringLiteral(".a"), {}, {}, {}, 0);
    f.store.WriteSetting(QStringLiteral("A"), QStringLiteral("Escaping"), QStringLiteral("HTML"));
    f.store.WriteSetting(QStringLiteral("A"), QStringLiteral("Separator"), QStringLiteral("|"));
    // Both values are unknown at once, and each must fall back to its default without an error.
    QCOMPARE(f.catalogue.LoadFormat(QStringLiteral("A")).options, FormatOptions());
    // The program writes "XML", but reading ignores letter case.
    f.store.WriteSetting(QStringLiteral("A"), QStringLiteral("Escaping"), QStringLiteral("xml"));
    QCOMPARE(f.catalogue.LoadFormat(QStringLiteral("A")).options.escaping,
             FormatOptions::Escaping::Xml);
    // A kind in any letter case is that kind; any other text the templates.
    f.store.WriteSetting(QStringLiteral("A"), QStringLiteral("ReadAs"), QStringLiteral("xSpF"));
    QCOMPARE(f.catalogue.LoadFormat(QStringLiteral("A")).options.readAs,
             FormatOptions::ReadAs::Xspf);
    // "M3U8" begins with the known kind "M3U": the whole text must match, not its start.
    f.store.WriteSetting(QStringLiteral("A"), QStringLiteral("ReadAs"), QStringLiteral("M3U8"));
    QCOMPARE(f.catalogue.LoadFormat(QStringLiteral("A")).options.readAs,
             FormatOptions::ReadAs::Template);
}

// Storing over an existing format must delete the option keys it had. If they were only left
// unwritten, the second LoadFormat would still find the XML escaping, the backslash and the
// comment mark of the first.
void TestFormatOptions::restoringWithoutOptionsRemovesThem()
{
    Fixture f;
    f.catalogue.StoreFormat(
        QStringLiteral("A"),
        {QStringLiteral(".a"), {}, {}, {}, testOptions(true, true, QStringLiteral("#"))}, 0);
    // The position is 5 now, not 0, but the name is already in the index: it must not be listed a
    // second time.
    f.catalogue.StoreFormat(QStringLiteral("A"), QStringLiteral(".a"), {}, {}, {}, 5);
    QCOMPARE(f.keys(QStringLiteral("A")).size(), 4);
    QCOMPARE(f.catalogue.LoadFormat(QStringLiteral("A")).options, FormatOptions());
    QCOMPARE(f.catalogue.ListFormatNames(), QStringList{QStringLiteral("A")});
}

void TestFormatOptions::readyMadeFormats()
{
    // The order is checked along with the names, because the look-up by extension takes the first
    // match.
    QStringList names;
    for (const ReadyMadeFormat &format : ReadyMadeFormat::all())
        names.append(format.name + QLatin1Char('\t') + format.format.extension);
    QCOMPARE(names, QStringList({QStringLiteral("M3U\t.m3u"), QStringLiteral("M3U relative\t.m3u"),
                                 QStringLiteral("PLS\t.pls"), QStringLiteral("XSPF\t.xspf"),
                                 QStringLiteral("Extended M3U\t.m3u8"),
                                 QStringLiteral("PLS with titles\t.pls"),
                                 QStringLiteral("XSPF with titles\t.xspf"),
                                 QStringLiteral("WPL\t.wpl"), QStringLiteral("ASX\t.asx")}));
    QCOMPARE(ReadyMadeFormat::named(QStringLiteral("m3u RELATIVE"))->format.body,
             QStringLiteral("%r"));
    // Only names are searched: ".m3u8" is the extension of "Extended M3U", not the name of a
    // format.
    QVERIFY(!ReadyMadeFormat::named(QStringLiteral("M3U8")));
    // Two share .m3u: the first is offered.
    QCOMPARE(ReadyMadeFormat::forExtension(QStringLiteral(".M3U"))->name, QStringLiteral("M3U"));
    QCOMPARE(ReadyMadeFormat::forExtension(QStringLiteral(".xspf"))->format.options.escaping,
             FormatOptions::Escaping::Xml);
    QVERIFY(!ReadyMadeFormat::forExtension(QStringLiteral(".lst")));

    // Each reads by the kind it is, with its own reader.
    using ReadAs = FormatOptions::ReadAs;
    // Collected in the same order as the names above, so the two lists can be read side by side:
    // the fifth, "Extended M3U", has the M3U reader.
    QList<ReadAs> kinds;
    for (const ReadyMadeFormat &format : ReadyMadeFormat::all())
        kinds.append(format.format.options.readAs);
    QCOMPARE(kinds, (QList<ReadAs>{ReadAs::M3u, ReadAs::M3u, ReadAs::Pls, ReadAs::Xspf, ReadAs::M3u,
                                   ReadAs::Pls, ReadAs::Xspf, ReadAs::Wpl, ReadAs::Asx}));
    const PlayListFormat wpl = ReadyMadeFormat::named(QStringLiteral("wpl"))->format;
    // Strings of several lines have CR LF between the lines and none at the end.
    QCOMPARE(wpl.header,
             QStringLiteral("<?wpl version=\"1.0\"?>\r\n<smil>\r\n  <body>\r\n    <seq>"));
    QCOMPARE(wpl.body, QStringLiteral("      <media src=\"%F\"/>"));
    QCOMPARE(wpl.footer, QStringLiteral("    </seq>\r\n  </body>\r\n</smil>"));
    QCOMPARE(wpl.options.escaping, FormatOptions::Escaping::Xml);
    const PlayListFormat asx = ReadyMadeFormat::named(QStringLiteral("ASX"))->format;
    QCOMPARE(asx.header, QStringLiteral("<asx version=\"3.0\">"));
    QCOMPARE(asx.body, QStringLiteral("  <entry><ref href=\"%u\"/></entry>"));
    QCOMPARE(asx.footer, QStringLiteral("</asx>"));
    QCOMPARE(asx.options.escaping, FormatOptions::Escaping::Xml);
}

void TestFormatOptions::promptOffersTheReadyMadeFormat_data()
{
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QStringList>("offers");

    QTest::newRow("xspf") << QStringLiteral(".xspf") << QStringList{QStringLiteral("XSPF|.xspf")};
    // The name comes from the ready-made format, the extension from the file: ".M3U" is offered as
    // it stands, although the ready-made one is ".m3u".
    QTest::newRow("letter case of the file kept")
        << QStringLiteral(".M3U") << QStringList{QStringLiteral("M3U|.M3U")};
    QTest::newRow("pls") << QStringLiteral(".pls") << QStringList{QStringLiteral("PLS|.pls")};
    QTest::newRow("no ready-made format") << QStringLiteral(".zzz") << QStringList();
}

void TestFormatOptions::promptOffersTheReadyMadeFormat()
{
    QFETCH(QString, extension);
    QFETCH(QStringList, offers);

    Fixture f;
    // The look-up itself fails even when a ready-made format fits: the offer goes to the reporter
    // and is not used as the result.
    QVERIFY(!f.catalogue.FindFormatByExtension(extension, FormatCatalogue::LoadPrompt));
    // The prompt's text stays; nothing is stored until the manager stores it.
    QCOMPARE(f.reporter.texts(), QStringList{FormatCatalogue::LoadPrompt});
    QCOMPARE(f.reporter.messages.first().kind, RecordingReporter::Kind::UnknownExtension);
    QCOMPARE(f.reporter.readyMadeOffers, offers);
    QVERIFY(f.catalogue.ListFormatNames().isEmpty());
}

void TestFormatOptions::offerFollowsTheContent_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("offered"); // name|extension, "" for the manager without one

    // The extension in an offer is that of the file, so that the format, once stored, fits the
    // file that was asked for.
    QTest::newRow("XSPF namespace in a .xml")
        << "list.xml"
        << QByteArray("<?xml version=\"1.0\"?>\n<playlist xmlns=\"http://xspf.org/ns/0/\">")
        << "XSPF|.xml";
    QTest::newRow("PLS by its section, any case, after a BOM and blanks")
        << "list.txt" << QByteArray("\xEF\xBB\xBF\n  [Playlist]\nFile1=/a.mp3\n") << "PLS|.txt";
    // Several ready-made formats read M3U. The content settles the family, then ".m3u8" picks its
    // member; ".lst" in the next row belongs to none, so the first one is taken.
    QTest::newRow("M3U family: the one of the file's own extension")
        << "list.m3u8" << QByteArray("#EXTM3U\n/a.mp3\n") << "Extended M3U|.m3u8";
    QTest::newRow("M3U family: else the first of them")
        << "list.lst" << QByteArray("#EXTINF:1,T\n/a.mp3\n") << "M3U|.lst";
    QTest::newRow("ASX, its tag in any case")
        << "list.wax" << QByteArray("<ASX version=\"3.0\">\n") << "ASX|.wax";
    QTest::newRow("WPL by its processing instruction")
        << "list.wpl" << QByteArray("<?wpl version=\"1.0\"?>\n<smil>\n") << "WPL|.wpl";
    QTest::newRow("WPL by smil") << "list.xml" << QByteArray("<smil>\n") << "WPL|.xml";
    QTest::newRow("content that tells nothing: by the extension")
        << "list.pls" << QByteArray("/a.mp3\n") << "PLS|.pls";
    // An XML declaration alone decides nothing, and no ready-made format has the extension ".xml",
    // so there is no offer.
    QTest::newRow("other XML: by the extension, none here")
        << "list.xml" << QByteArray("<?xml version=\"1.0\"?><x/>") << "";
    QTest::newRow("no file: by the extension") << "gone.xspf" << QByteArray() << "XSPF|.xspf";
}

// The prompt for a file of an unknown extension offers the ready-made format its content is.
void TestFormatOptions::offerFollowsTheContent()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    QFETCH(QString, offered);

    Fixture f;
    QTemporaryDir dir;
    const QString path = dir.filePath(fileName);
    // A row without content leaves the file out altogether, which tests a path that does not
    // exist. The inner block closes the file, so that its bytes are written before the catalogue
    // reads them.
    if (!content.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // The empty second argument means that no format was named, so the extension has to decide.
    QVERIFY(!f.catalogue.findFormatForPath(path, QString(), FormatCatalogue::LoadPrompt));
    QCOMPARE(f.reporter.texts(), QStringList{FormatCatalogue::LoadPrompt});
    QCOMPARE(f.reporter.readyMadeOffers, offered.isEmpty() ? QStringList() : QStringList{offered});
    QCOMPARE(f.reporter.count(RecordingReporter::Kind::UnknownExtension), 1);
}

// Two formats share ".a". Without a name the one at position 0 is found; with a name the extension
// no longer counts, not even an unknown one such as ".zzz".
void TestFormatOptions::namedFormatNeedsNoLookup()
{
    Fixture f;
    f.catalogue.StoreFormat(QStringLiteral("A"), QStringLiteral(".a"), {}, QStringLiteral("%F"), {},
                            0);
    f.catalogue.StoreFormat(QStringLiteral("B"), QStringLiteral(".a"), {}, QStringLiteral("%F"), {},
                            1);
    QCOMPARE(f.catalogue.findFormatForPath(QStringLiteral("/x/list.a"), QString(), QString()),
             QStringLiteral("A"));
    QCOMPARE(
        f.catalogue.findFormatForPath(QStringLiteral("/x/list.a"), QStringLiteral("B"), QString()),
        QStringLiteral("B"));
    QCOMPARE(f.catalogue.findFormatForPath(QStringLiteral("/x/list.zzz"), QStringLiteral("B"),
                                           QString()),
             QStringLiteral("B"));
    QVERIFY(f.reporter.texts().isEmpty());
    // Unlike the look-up with a prompt, this one reports nothing when the extension is unknown.
    QCOMPARE(f.catalogue.formatOfExtension(QStringLiteral(".zzz")), std::nullopt);
    QVERIFY(f.reporter.texts().isEmpty());
}

QTEST_GUILESS_MAIN(TestFormatOptions)
#include "tst_formatoptions.moc"

/*
 * Drives FormatCatalogue over a settings store and checks what each operation leaves in the Index
 * section, where the keys 0, 1, 2 and so on hold format names and the key "?" holds a pending one.
 * Most table tests write a short layout text with setIndex, call the catalogue, and compare it
 * with index(), which reads the store back in the same notation. The catalogue's own walk ends at
 * the first gap, while index() looks past it, so entries the catalogue does not see can still be
 * checked. Some tests run other programs on the same store, to compete for numbers, to read raw
 * rows or to make a write fail.
 */
#include "cataloguefixture.h"
#include "failure.h"
#include "failureof.h"
#include "formatcatalogue.h"
#include "formatname.h"
#include "recordingreporter.h"
#include "settingsstore.h"
#include "tempconfig.h"

#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTest>

#include <memory>

namespace {

const QString IndexSection = QStringLiteral("Index");
// Passed as the default when reading, to tell a missing key from one that holds an empty value.
// The escape ends before the m, which is not a hexadecimal digit.
const QString Missing = QStringLiteral("\x01missing");

// Gives the Index a text form in both directions. The marks "@" and "!" steer setIndex alone and
// do not come back from index().
struct Fixture : CatalogueFixture
{
    // layout: "0=Alpha;1=Beta@.m3u;?=Pending". Every name but the empty one also gets a section
    // whose extension is the one after "@", or else "." and the name in lower case; a name marked
    // "Name!" gets no section.
    void setIndex(const QString &layout)
    {
        // An empty layout writes nothing at all, so the tests of an empty catalogue start without
        // any entry. Kept empty parts would write an entry with an empty key.
        for (const QString &entry : layout.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString key = entry.section(QLatin1Char('='), 0, 0);
            // Everything after the first "=" belongs to the name, so a name may hold "=" itself,
            // but not ";", which ends the entry.
            QString name = entry.section(QLatin1Char('='), 1);
            const bool withSection = !name.endsWith(QLatin1Char('!'));
            // The mark has to go before the extension is derived, or it would end up in both.
            if (!withSection)
                name.chop(1);
            // Lower case matters to the search tests: "0=M3u" gets ".m3u", which a search for
            // ".M3U" must not find.
            QString extension = QLatin1Char('.') + name.toLower();
            if (name.contains(QLatin1Char('@'))) {
                // The extension is read before the name is cut. For "Beta@.m3u" this gives ".m3u"
                // and then "Beta"; the other way round the part after "@" would be lost.
                extension = name.section(QLatin1Char('@'), 1);
                name = name.section(QLatin1Char('@'), 0, 0);
            }
            // An empty name is written too: "1=" makes a key that exists with an empty value,
            // which is a different case from a missing key.
            store.WriteSetting(IndexSection, key, name);
            if (withSection && !name.isEmpty())
                store.WriteSetting(name, QStringLiteral("Extension"), extension);
        }
    }

    // The Index keys 0..31 and "?" that exist, as "0=Alpha;1=Beta;?=Pending".
    QString index()
    {
        QStringList entries;
        // The loop does not stop at a gap, so "0=A;1=B;3=D" comes back whole. Numbers from 32 on
        // are not seen, so layouts have to stay below that.
        for (int number = 0; number < 32; ++number) {
            const QString name = store.ReadSetting(IndexSection, QString::number(number), Missing);
            if (name != Missing)
                entries.append(QString::number(number) + QLatin1Char('=') + name);
        }
        // Read last, so "?" stands at the end of the text wherever the layout had it. Expected
        // values have to be written in that order.
        const QString pending = store.ReadSetting(IndexSection, QStringLiteral("?"), Missing);
        if (pending != Missing)
            entries.append(QStringLiteral("?=") + pending);
        return entries.join(QLatin1Char(';'));
    }
};

// Records a prompt after checking that another connection can write to the store meanwhile,
// which it cannot while the catalogue holds a transaction open (it would wait, then fail).
class LockProbingReporter : public RecordingReporter
{
public:
    // Runs inside the catalogue's call, at the moment of the prompt, which is when an open
    // transaction would show.
    void unknownExtension(const QString &prompt,
                          const std::optional<ReadyMadeFormat> &ready) override
    {
        // A second SettingsStore stands for the other program; a write through the catalogue's own
        // store would not show whether others are locked out.
        SettingsStore other(*this);
        try {
            // Goes to a section of its own, so the probe leaves the Index under test as it was.
            other.WriteSetting(QStringLiteral("Probe"), QStringLiteral("Key"), prompt);
            storeWasFree = true;
        } catch (const Failure &) {
            // The failure is kept as a result here instead of passing up through the catalogue, so
            // the test can report it.
            storeWasFree = false;
        }
        RecordingReporter::unknownExtension(prompt, ready);
    }
    // Starts as false, so a prompt that never comes fails the test as well.
    bool storeWasFree = false;
};

} // namespace

// Each test that uses the store sets up its own, so tests neither depend on their order nor see
// each other's formats.
class TestFormatCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void emptyCatalogueCreatesNothing();
    void walks_data();
    void walks();
    void findFormatByExtension_data();
    void findFormatByExtension();
    void promptAnswers_data();
    void promptAnswers();
    void promptWaitsForTheStoreToBeFree();
    void loadFormat();
    void storeFormatExtension_data();
    void storeFormatExtension();
    void storeFormatIndex_data();
    void storeFormatIndex();
    void storeFormatReplacesExisting();
    void refusedNames_data();
    void refusedNames();
    void refusedCharacters_data();
    void refusedCharacters();
    void existingFormatKeepsItsSpelling();
    void deleteFormat_data();
    void deleteFormat();
    void renumberIndex_data();
    void renumberIndex();
    void concurrentUseLosesNothing();
    void failedOperationChangesNothing_data();
    void failedOperationChangesNothing();
};

// Reading, adopting and deleting with nothing there must answer with empty results and must not
// bring the store's file into being, which the last check looks for.
void TestFormatCatalogue::emptyCatalogueCreatesNothing()
{
    Fixture f;
    QCOMPARE(f.catalogue.ListFormatNames(), QStringList());
    QCOMPARE(f.catalogue.BuildDialogFilter(), QStringLiteral("All Files|*.*"));
    QCOMPARE(f.catalogue.LoadFormat(QStringLiteral("Alpha")).body, QString());
    QCOMPARE(f.catalogue.AdoptPendingEntry(0), QString());
    // Without a store there is no such name to delete, and that is not a failure: the call returns
    // without throwing.
    f.catalogue.DeleteFormat(0, QStringLiteral("Alpha"), 1);
    QVERIFY(!QFileInfo::exists(f.config.storePath()));
}

// A walk can change the Index by adopting the pending entry, so a row holds the names of the first
// listing, the Index after it, and the names of a second listing.
void TestFormatCatalogue::walks_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("indexAfter");
    QTest::addColumn<QStringList>("namesAfter");

    QTest::newRow("two formats") << QStringLiteral("0=Alpha@.abc;1=Beta@.xyz")
                                 << QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta")}
                                 << QStringLiteral("Alpha|*.abc|Beta|*.xyz|All Files|*.*")
                                 << QStringLiteral("0=Alpha;1=Beta")
                                 << QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta")};
    QTest::newRow("same extension twice")
        << QStringLiteral("0=Alpha@.m3u;1=Beta@.m3u")
        << QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta")}
        << QStringLiteral("Alpha|*.m3u|Beta|*.m3u|All Files|*.*")
        << QStringLiteral("0=Alpha;1=Beta")
        << QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta")};
    // D at 3 is out of reach because 2 is missing, yet it stays in the store.
    QTest::newRow("stops at a missing key")
        << QStringLiteral("0=A;1=B;3=D") << QStringList{QStringLiteral("A"), QStringLiteral("B")}
        << QStringLiteral("A|*.a|B|*.b|All Files|*.*") << QStringLiteral("0=A;1=B;3=D")
        << QStringList{QStringLiteral("A"), QStringLiteral("B")};
    // An empty value ends the walk as a missing key does, so C at 2 is not listed.
    QTest::newRow("stops at an empty value")
        << QStringLiteral("0=A;1=;2=C") << QStringList{QStringLiteral("A")}
        << QStringLiteral("A|*.a|All Files|*.*") << QStringLiteral("0=A;1=;2=C")
        << QStringList{QStringLiteral("A")};
    // The first walk finds no 2, stores P there and ends, so D is not in its result. The second
    // walk passes 2 and reaches D at 3.
    QTest::newRow("pending fills the gap")
        << QStringLiteral("0=A;1=B;3=D;?=P")
        << QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("P")}
        << QStringLiteral("A|*.a|B|*.b|P|*.p|All Files|*.*") << QStringLiteral("0=A;1=B;2=P;3=D")
        << QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("P"),
                       QStringLiteral("D")};
    // The "!" leaves P without a section, so its extension reads as empty and the filter's pattern
    // is a bare "*".
    QTest::newRow("pending alone is adopted as 0")
        << QStringLiteral("?=P!") << QStringList{QStringLiteral("P")}
        << QStringLiteral("P|*|All Files|*.*") << QStringLiteral("0=P")
        << QStringList{QStringLiteral("P")};
    // An empty "?" is neither adopted nor removed, so key 1 must not appear.
    QTest::newRow("empty pending entry stays")
        << QStringLiteral("0=A;?=") << QStringList{QStringLiteral("A")}
        << QStringLiteral("A|*.a|All Files|*.*") << QStringLiteral("0=A;?=")
        << QStringList{QStringLiteral("A")};
}

void TestFormatCatalogue::walks()
{
    QFETCH(QString, layout);
    QFETCH(QStringList, names);
    QFETCH(QString, filter);
    QFETCH(QString, indexAfter);
    QFETCH(QStringList, namesAfter);

    {
        Fixture f;
        f.setIndex(layout);
        QCOMPARE(f.catalogue.ListFormatNames(), names);
        QCOMPARE(f.index(), indexAfter);
        QCOMPARE(f.catalogue.ListFormatNames(), namesAfter);
    }
    {
        // A fresh store, because the listing above has already adopted the pending entry. Building
        // the filter has to adopt it by itself.
        Fixture f;
        f.setIndex(layout);
        QCOMPARE(f.catalogue.BuildDialogFilter(), filter);
        QCOMPARE(f.index(), indexAfter);
    }
}

void TestFormatCatalogue::findFormatByExtension_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("found"); // empty: none, with the prompt
    QTest::addColumn<QString>("indexAfter");

    QTest::newRow("empty catalogue")
        << QString() << QStringLiteral(".m3u") << QString() << QString();
    // Alpha at 1 and Beta at 2 share the extension; the walk goes upwards and returns the first
    // match.
    QTest::newRow("lower number wins")
        << QStringLiteral("0=Other;1=Alpha@.m3u;2=Beta@.m3u") << QStringLiteral(".m3u")
        << QStringLiteral("Alpha") << QStringLiteral("0=Other;1=Alpha;2=Beta");
    QTest::newRow("letter case counts") << QStringLiteral("0=M3u") << QStringLiteral(".M3U")
                                        << QString() << QStringLiteral("0=M3u");
    // The search ends at 1 and does not get as far as the end of the numbers, where the pending
    // entry would be adopted.
    QTest::newRow("a match ends the walk before the pending entry")
        << QStringLiteral("0=A;1=B;?=P") << QStringLiteral(".b") << QStringLiteral("B")
        << QStringLiteral("0=A;1=B;?=P");
    QTest::newRow("pending entry adopted and found")
        << QStringLiteral("0=A;?=P") << QStringLiteral(".p") << QStringLiteral("P")
        << QStringLiteral("0=A;1=P");
    // Adoption is part of the walk and stays in the store even though the search finds nothing.
    QTest::newRow("pending entry adopted, not matching")
        << QStringLiteral("0=A;?=P") << QStringLiteral(".x") << QString()
        << QStringLiteral("0=A;1=P");
    // C has a section with ".c", but its number lies behind the gap at 1, so the search ends
    // before it.
    QTest::newRow("past a gap is not seen") << QStringLiteral("0=A;2=C") << QStringLiteral(".c")
                                            << QString() << QStringLiteral("0=A;2=C");
    QTest::newRow("a path without a dot")
        << QStringLiteral("0=A") << QStringLiteral(".party") << QString() << QStringLiteral("0=A");
}

void TestFormatCatalogue::findFormatByExtension()
{
    QFETCH(QString, layout);
    QFETCH(QString, extension);
    QFETCH(QString, found);
    QFETCH(QString, indexAfter);

    Fixture f;
    f.setIndex(layout);
    const std::optional<QString> result =
        f.catalogue.FindFormatByExtension(extension, FormatCatalogue::SavePrompt);
    QCOMPARE(result.value_or(QString()), found);
    // value_or turns "no result" into an empty text, so this tells a missing result from a format
    // with an empty name.
    QCOMPARE(result.has_value(), !found.isEmpty());
    QCOMPARE(f.index(), indexAfter);
    // The total and the count by kind together rule out a second message of another kind.
    QCOMPARE(f.reporter.messages.size(), found.isEmpty() ? 1 : 0);
    QCOMPARE(f.reporter.count(RecordingReporter::Kind::UnknownExtension), found.isEmpty() ? 1 : 0);
}

void TestFormatCatalogue::promptAnswers_data()
{
    QTest::addColumn<QString>("prompt");

    // The wording is written out again rather than taken from the constants, so a change to either
    // prompt, even to the two blanks between its sentences, is noticed.
    const QString save = QStringLiteral(
        "The file extension for this file is unknown.  Please create a format for this file.");
    const QString load = QStringLiteral(
        "The file extension on this file is unknown.  Please create a format for this file.");
    QCOMPARE(FormatCatalogue::SavePrompt, save);
    QCOMPARE(FormatCatalogue::LoadPrompt, load);
    QTest::newRow("save") << save;
    QTest::newRow("load") << load;
}

void TestFormatCatalogue::promptAnswers()
{
    QFETCH(QString, prompt);

    Fixture f;
    // The catalogue is empty, so any extension leads to the prompt. The text passed in has to
    // reach the reporter unchanged.
    QVERIFY(!f.catalogue.FindFormatByExtension(QStringLiteral(".m3u"), prompt));
    QCOMPARE(f.reporter.messages.size(), 1);
    QCOMPARE(f.reporter.messages[0].text, prompt);
    QCOMPARE(f.reporter.messages[0].kind, RecordingReporter::Kind::UnknownExtension);
}

// Builds its parts by hand because it needs the probing reporter. The configuration is declared
// first, so it is there before the store and goes away after it.
void TestFormatCatalogue::promptWaitsForTheStoreToBeFree()
{
    TempConfig config;
    LockProbingReporter reporter;
    SettingsStore store(reporter);
    FormatCatalogue catalogue(store, reporter);
    store.WriteSetting(IndexSection, QStringLiteral("0"), QStringLiteral("A"));
    // The pending entry makes the search write: it stores P as 1 before it finds no match for ".x"
    // and prompts. Without it the search would have nothing to write.
    store.WriteSetting(IndexSection, QStringLiteral("?"), QStringLiteral("P"));

    QVERIFY(!catalogue.FindFormatByExtension(QStringLiteral(".x"), FormatCatalogue::LoadPrompt));
    QVERIFY(reporter.storeWasFree);
    // The adoption has to be kept as well, so freeing the store by undoing the write would not
    // pass.
    QCOMPARE(store.ReadSetting(IndexSection, QStringLiteral("1")), QStringLiteral("P"));
}

void TestFormatCatalogue::loadFormat()
{
    Fixture f;
    f.store.WriteSetting(QStringLiteral("Party"), QStringLiteral("Extension"),
                         QStringLiteral(".pls"));
    f.store.WriteSetting(QStringLiteral("Party"), QStringLiteral("Header"),
                         QStringLiteral("[playlist]\r\nVersion=2"));
    f.store.WriteSetting(QStringLiteral("Party"), QStringLiteral("Body"),
                         QStringLiteral("File%n=%F"));

    // Stored as "Party" and asked for as "party": letter case from A to Z does not count in a
    // section's name. The footer was not written and reads as empty, and the line break in the
    // header comes back as it was stored.
    const PlayListFormat format = f.catalogue.LoadFormat(QStringLiteral("party"));
    QCOMPARE(format.extension, QStringLiteral(".pls"));
    QCOMPARE(format.header, QStringLiteral("[playlist]\r\nVersion=2"));
    QCOMPARE(format.body, QStringLiteral("File%n=%F"));
    QCOMPARE(format.footer, QString());
}

void TestFormatCatalogue::storeFormatExtension_data()
{
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("stored");

    QTest::newRow("without dot") << QStringLiteral("m3u") << QStringLiteral(".m3u");
    // The dot is added to an empty extension too, so the stored value is not empty.
    QTest::newRow("empty") << QString() << QStringLiteral(".");
    QTest::newRow("with dot") << QStringLiteral(".m3u") << QStringLiteral(".m3u");
    // The dot is the one change made. Searching compares letter case, so the spelling has to stay.
    QTest::newRow("case kept") << QStringLiteral("M3U") << QStringLiteral(".M3U");
}

void TestFormatCatalogue::storeFormatExtension()
{
    QFETCH(QString, extension);
    QFETCH(QString, stored);

    Fixture f;
    // The result is the extension as stored, not as passed: "m3u" returns ".m3u". The search below
    // has to use that form to find the format.
    QCOMPARE(f.catalogue.StoreFormat(QStringLiteral("Alpha"), extension, QString(), QString(),
                                     QString(), 0),
             stored);
    QCOMPARE(f.catalogue.LoadFormat(QStringLiteral("Alpha")).extension, stored);
    QCOMPARE(f.catalogue.FindFormatByExtension(stored, FormatCatalogue::SavePrompt),
             std::optional<QString>(QStringLiteral("Alpha")));
}

// numberForNew is the caller's idea of the next free number. The rows show when it is taken, when
// it is not needed, and when it is out of date.
void TestFormatCatalogue::storeFormatIndex_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("numberForNew");
    QTest::addColumn<QString>("indexAfter");

    QTest::newRow("first format") << QString() << QStringLiteral("Alpha") << 0
                                  << QStringLiteral("0=Alpha");
    // A listing ends at the gap and counts 2, so C is stored at 2 and D keeps its number.
    QTest::newRow("fills a gap") << QStringLiteral("0=A;1=B;3=D") << QStringLiteral("C") << 2
                                 << QStringLiteral("0=A;1=B;2=C;3=D");
    // A section for Beta exists, so the format is replaced in place and the 2 passed in is not
    // used.
    QTest::newRow("existing, in another letter case")
        << QStringLiteral("0=A;1=Beta") << QStringLiteral("BETA") << 2
        << QStringLiteral("0=A;1=Beta");
    // A format counts as existing by its section, not by its Index entry. Ghost has none, so it is
    // given the number 2 as a new format would be.
    QTest::newRow("in the Index without a section")
        << QStringLiteral("0=A;1=Ghost!") << QStringLiteral("Ghost") << 2
        << QStringLiteral("0=A;1=Ghost;2=Ghost");
    // The caller's count is out of date: the number it passes is taken by another name.
    QTest::newRow("number taken meanwhile")
        << QStringLiteral("0=A;1=B;2=C") << QStringLiteral("New") << 1
        << QStringLiteral("0=A;1=B;2=C;3=New");
    // D holds 3, which no listing shows while there is a gap before it, but here nothing is
    // missing below: the name moves on to the next free number, 4.
    QTest::newRow("number taken by a name past a gap")
        << QStringLiteral("0=A;1=B;2=P;3=D") << QStringLiteral("New") << 3
        << QStringLiteral("0=A;1=B;2=P;3=D;4=New");
}

void TestFormatCatalogue::storeFormatIndex()
{
    QFETCH(QString, layout);
    QFETCH(QString, name);
    QFETCH(int, numberForNew);
    QFETCH(QString, indexAfter);

    Fixture f;
    f.setIndex(layout);
    f.catalogue.StoreFormat(name, QStringLiteral(".new"), QStringLiteral("h"), QStringLiteral("b"),
                            QStringLiteral("f"), numberForNew);
    QCOMPARE(f.index(), indexAfter);
    // For the row with "BETA" this reads the section spelt "Beta", so the new values must have
    // gone there.
    const PlayListFormat format = f.catalogue.LoadFormat(name);
    QCOMPARE(format.extension, QStringLiteral(".new"));
    QCOMPARE(format.header, QStringLiteral("h"));
    QCOMPARE(format.body, QStringLiteral("b"));
    QCOMPARE(format.footer, QStringLiteral("f"));
}

void TestFormatCatalogue::storeFormatReplacesExisting()
{
    Fixture f;
    f.catalogue.StoreFormat(QStringLiteral("Alpha"), QStringLiteral(".a"), QStringLiteral("h1"),
                            QStringLiteral("b1"), QStringLiteral("f1"), 0);
    // A key that formats do not have, to show that storing again clears the old section instead of
    // writing over some of its keys.
    f.store.WriteSetting(QStringLiteral("Alpha"), QStringLiteral("Comment"), QStringLiteral("x"));
    f.catalogue.StoreFormat(QStringLiteral("Alpha"), QStringLiteral("b"), QString(),
                            QStringLiteral("b2"), QString(), 1);

    // The number 1 passed with the second call is not used, because Alpha already has a number.
    QCOMPARE(f.index(), QStringLiteral("0=Alpha"));
    const PlayListFormat format = f.catalogue.LoadFormat(QStringLiteral("Alpha"));
    QCOMPARE(format.extension, QStringLiteral(".b"));
    QCOMPARE(format.header, QString());
    QCOMPARE(format.body, QStringLiteral("b2"));
    QCOMPARE(f.store.ReadSetting(QStringLiteral("Alpha"), QStringLiteral("Comment"), Missing),
             Missing);
    // The header is stored as an empty value, not left missing.
    QCOMPARE(f.store.ReadSetting(QStringLiteral("Alpha"), QStringLiteral("Header"), Missing),
             QString());
}

// Reserved section names are refused in any letter case, since the store would take them for the
// same section. The whole name has to match: "Indexes" is allowed.
void TestFormatCatalogue::refusedNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("storable");

    QTest::newRow("Index") << QStringLiteral("Index") << false;
    QTest::newRow("INDEX") << QStringLiteral("INDEX") << false;
    QTest::newRow("initialisation") << QStringLiteral("initialisation") << false;
    QTest::newRow("New Format") << QStringLiteral("New Format") << false;
    // Only the manager's own row is reserved, letter for letter.
    QTest::newRow("nEW fORMAT") << QStringLiteral("nEW fORMAT") << true;
    QTest::newRow("new format") << QStringLiteral("new format") << true;
    QTest::newRow("blanks only") << QStringLiteral("  \t") << false;
    QTest::newRow("Indexes") << QStringLiteral("Indexes") << true;
    QTest::newRow("My Initialisation") << QStringLiteral("My Initialisation") << true;
}

void TestFormatCatalogue::refusedNames()
{
    QFETCH(QString, name);
    QFETCH(bool, storable);

    QCOMPARE(FormatCatalogue::isStorableName(name), storable);
    Fixture f;
    const int number = failureOf([&] {
        f.catalogue.StoreFormat(name, QStringLiteral(".x"), QStringLiteral("h"), QString(),
                                QString(), 0);
    });
    // A result of 0 means that the call threw nothing.
    QCOMPARE(number, storable ? 0 : int(Failure::InvalidCall));
    QCOMPARE(f.index(), storable ? QStringLiteral("0=") + name : QString());
    // A refusal comes before the first write, so it does not even create the store's file.
    QCOMPARE(QFileInfo::exists(f.config.storePath()), storable);
}

void TestFormatCatalogue::refusedCharacters_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("refused");

    // The dialog filter puts "|" between names and patterns, so a name that holds one would shift
    // every pair after it.
    QTest::newRow("the filter's separator") << QStringLiteral("M3U|*.m3u") << true;
    QTest::newRow("line feed") << QStringLiteral("two\nlines") << true;
    QTest::newRow("carriage return") << QStringLiteral("two\rlines") << true;
    QTest::newRow("tab") << QStringLiteral("tab\there") << true;
    QTest::newRow("C1 control") << QStringLiteral("x\u0085y") << true;
    // A text of one NUL character, which is not an empty text.
    QTest::newRow("NUL") << QString(QChar(0)) << true;
    // A format's name is a section in the store and not a file name, so characters that file
    // systems refuse are allowed.
    QTest::newRow("other punctuation") << QStringLiteral("a/b:c*?\"<>") << false;
    QTest::newRow("letters beyond ASCII") << QStringLiteral("Ärger 🎵") << false;
}

void TestFormatCatalogue::refusedCharacters()
{
    QFETCH(QString, name);
    QFETCH(bool, refused);

    QCOMPARE(FormatCatalogue::holdsRefusedCharacter(name), refused);
    // No row is a blank or reserved name, so the refused character alone decides the answer.
    QCOMPARE(FormatCatalogue::isStorableNewName(name), !refused);
    Fixture f;
    f.setIndex(QStringLiteral("0=A"));
    const int number = failureOf([&] {
        f.catalogue.StoreFormat(name, QStringLiteral(".x"), QStringLiteral("h"), QString(),
                                QString(), 1);
    });
    QCOMPARE(number, refused ? int(Failure::InvalidCall) : 0);
    QCOMPARE(f.index(), refused ? QStringLiteral("0=A") : QStringLiteral("0=A;1=") + name);

    // A store that already holds such a name keeps serving it.
    Fixture old;
    // Written through the settings store, which does not ask the catalogue whether the name is
    // allowed.
    old.setIndex(QStringLiteral("0=A;1=") + name);
    old.catalogue.StoreFormat(name, QStringLiteral(".y"), QStringLiteral("h2"), QString(),
                              QString(), 2);
    QCOMPARE(old.index(), QStringLiteral("0=A;1=") + name);
    QCOMPARE(old.catalogue.LoadFormat(name).header, QStringLiteral("h2"));
    // Deleting must not check the characters either, or such a format could not be removed.
    old.catalogue.DeleteFormat(1, name, 3);
    QCOMPARE(old.index(), QStringLiteral("0=A"));
}

void TestFormatCatalogue::existingFormatKeepsItsSpelling()
{
    // Stored under another spelling, the section would no longer match its Index entry
    // letter for letter, and the tool and the manager would show two spellings.
    Fixture f;
    f.setIndex(QStringLiteral("0=A;1=Beta"));
    f.catalogue.StoreFormat(QStringLiteral("BETA"), QStringLiteral(".new"), QStringLiteral("h"),
                            QString(), QString(), 2);
    QCOMPARE(f.index(), QStringLiteral("0=A;1=Beta"));
    QProcess tool;
    // Reading through the store ignores letter case and could not tell "Beta" from "BETA". The
    // tool prints the section's name as it is stored.
    tool.start(QStringLiteral(SQLITE3_TOOL),
               {f.config.storePath(), QStringLiteral("SELECT DISTINCT section FROM settings WHERE "
                                                     "section <> 'Index' ORDER BY section;")});
    QVERIFY(tool.waitForFinished() && tool.exitCode() == 0);
    QCOMPARE(tool.readAllStandardOutput(), QByteArray("A\nBeta\n"));
    QCOMPARE(f.catalogue.LoadFormat(QStringLiteral("Beta")).extension, QStringLiteral(".new"));

    QVERIFY(sameFormatName(QStringLiteral("Beta"), QStringLiteral("bETA")));
    // Letter case is ignored for A to Z alone, so these two count as different names.
    QVERIFY(!sameFormatName(QStringLiteral("Ärger"), QStringLiteral("ärger")));
    QVERIFY(!sameFormatName(QStringLiteral("Beta"), QStringLiteral("Betas")));
}

// number is where the caller last saw the name, and scanLimit is how far up the keys are scanned
// when the rest is renumbered.
void TestFormatCatalogue::deleteFormat_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("scanLimit");
    QTest::addColumn<QString>("indexAfter");

    // With B gone, C moves from 2 to 1 and D from 3 to 2. Key 3 has to be removed, or D would be
    // listed twice.
    QTest::newRow("second of four") << QStringLiteral("0=A;1=B;2=C;3=D") << 1 << QStringLiteral("B")
                                    << 5 << QStringLiteral("0=A;1=C;2=D");
    QTest::newRow("neither number nor name exists")
        << QStringLiteral("0=A;1=B") << 7 << QStringLiteral("X") << 3 << QStringLiteral("0=A;1=B");
    // The scan goes on over the missing 2 as far as 4, so D moves from 3 to 1, right behind B.
    QTest::newRow("closes a gap within the scan")
        << QStringLiteral("0=A;1=B;3=D") << 0 << QStringLiteral("A") << 4
        << QStringLiteral("0=B;1=D");
    // F at 5 lies beyond the limit of 3 and behind a gap, so it keeps its number.
    QTest::newRow("keys above the scan limit stay")
        << QStringLiteral("0=A;1=B;2=C;5=F") << 0 << QStringLiteral("A") << 3
        << QStringLiteral("0=B;1=C;5=F");
    QTest::newRow("pending entry joins at the end")
        << QStringLiteral("0=A;1=B;?=P") << 0 << QStringLiteral("A") << 3
        << QStringLiteral("0=B;1=P");
    // The caller's number is out of date: B was deleted and renumbered by another process.
    QTest::newRow("number now holds another name")
        << QStringLiteral("0=A;1=C") << 1 << QStringLiteral("B") << 3 << QStringLiteral("0=A;1=C");
    // Number 1 holds C, which must survive. The name is looked up instead and found at 2, where
    // "b" matches "B".
    QTest::newRow("name found at another number")
        << QStringLiteral("0=A;1=C;2=B") << 1 << QStringLiteral("b") << 3
        << QStringLiteral("0=A;1=C");
    // The limit of 3 falls short of E at 4, yet E moves to 3: names that follow without a gap are
    // renumbered even beyond the caller's limit.
    QTest::newRow("more names than the caller counted")
        << QStringLiteral("0=A;1=B;2=C;3=D;4=E") << 1 << QStringLiteral("B") << 3
        << QStringLiteral("0=A;1=C;2=D;3=E");
    // The store ignores letter case for A to Z only: these are two formats.
    QTest::newRow("letter case beyond A to Z counts")
        << QStringLiteral("0=Ärger;1=ärger") << 0 << QStringLiteral("ärger") << 3
        << QStringLiteral("0=Ärger");
    // Just the Index entry may go. Removing the section of that name as well would take the whole
    // Index with it, and "0=A" would be lost.
    QTest::newRow("a system section in the Index")
        << QStringLiteral("0=A;1=Index!") << 1 << QStringLiteral("Index") << 3
        << QStringLiteral("0=A");
    // Only "New Format" letter for letter is the manager's row; this is a format's section.
    QTest::newRow("another letter case of the new-format row")
        << QStringLiteral("0=A;1=new format") << 1 << QStringLiteral("new format") << 3
        << QStringLiteral("0=A");
}

void TestFormatCatalogue::deleteFormat()
{
    QFETCH(QString, layout);
    QFETCH(int, number);
    QFETCH(QString, name);
    QFETCH(int, scanLimit);
    QFETCH(QString, indexAfter);

    Fixture f;
    f.setIndex(layout);
    // A setting outside the formats, which has to be untouched after each deletion.
    f.store.WriteSetting(QStringLiteral("Initialisation"), QStringLiteral("Width"),
                         QStringLiteral("6000"));
    f.catalogue.DeleteFormat(number, name, scanLimit);
    QCOMPARE(f.index(), indexAfter);
    // The format's own section has to go along with its number, or its name would still count as
    // existing when stored again.
    QCOMPARE(f.store.ReadSetting(name, QStringLiteral("Extension"), Missing), Missing);
    QCOMPARE(f.store.ReadSetting(QStringLiteral("Initialisation"), QStringLiteral("Width")),
             QStringLiteral("6000"));
    QVERIFY(f.reporter.messages.isEmpty());
}

void TestFormatCatalogue::renumberIndex_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("scanLimit");
    QTest::addColumn<QString>("indexAfter");

    // The limit itself is still scanned: with 3, the name at key 3 moves down to 2.
    QTest::newRow("gap closed") << QStringLiteral("0=A;1=B;3=D") << 3
                                << QStringLiteral("0=A;1=B;2=D");
    QTest::newRow("gap past the scan limit")
        << QStringLiteral("0=A;1=B;3=D") << 2 << QStringLiteral("0=A;1=B;3=D");
    // B moves to 0 and D to 1, since empty values take no number. Key 3 is removed after the move,
    // while the empty value at 2 is left as it was.
    QTest::newRow("empty values passed over")
        << QStringLiteral("0=;1=B;2=;3=D") << 3 << QStringLiteral("0=B;1=D;2=");
    // The pending entry takes the number after the last name that was kept: B becomes 0, so P
    // becomes 1.
    QTest::newRow("pending entry last")
        << QStringLiteral("1=B;?=P") << 1 << QStringLiteral("0=B;1=P");
}

void TestFormatCatalogue::renumberIndex()
{
    QFETCH(QString, layout);
    QFETCH(int, scanLimit);
    QFETCH(QString, indexAfter);

    Fixture f;
    f.setIndex(layout);
    f.catalogue.RenumberIndex(scanLimit);
    QCOMPARE(f.index(), indexAfter);
}

void TestFormatCatalogue::concurrentUseLosesNothing()
{
    Fixture f;
    // A name that no storer touches; it has to outlast all their deletions and renumbering.
    f.catalogue.StoreFormat(QStringLiteral("First"), QStringLiteral(".x"), QString(), QString(),
                            QString(), 0);

    const int processes = 4;
    const int formatsEach = 15;
    std::vector<std::unique_ptr<QProcess>> storers;
    for (int p = 0; p < processes; ++p) {
        storers.push_back(std::make_unique<QProcess>());
        // All are started before the first is waited for, so that they run at the same time and
        // pass each other numbers that are out of date.
        storers.back()->start(QStringLiteral(CATALOGUE_STORER),
                              {QStringLiteral("P%1-").arg(p), QString::number(formatsEach)});
    }
    for (const auto &storer : storers) {
        QVERIFY(storer->waitForFinished(60000));
        QVERIFY2(storer->exitCode() == 0, storer->readAllStandardError().constData());
    }

    QStringList expected{QStringLiteral("First")};
    // The storers delete their even-numbered formats, so 1, 3 and so on up to 15 remain: 8 for
    // each of 4 processes, and 33 names with "First".
    for (int p = 0; p < processes; ++p)
        for (int i = 1; i <= formatsEach; i += 2)
            expected.append(QStringLiteral("P%1-%2").arg(p).arg(i));
    QStringList names = f.catalogue.ListFormatNames();
    // A listing ends at the first gap, so the full count also shows that the numbers run from 0 to
    // 32 without a break.
    QCOMPARE(names.size(), expected.size());
    // Which process gets which number differs from run to run, so both lists are sorted before
    // comparing.
    names.sort();
    expected.sort();
    QCOMPARE(names, expected);
    for (const QString &name : names)
        QCOMPARE(f.catalogue.LoadFormat(name).extension, QStringLiteral(".x"));
    // The key after the last name must be free, so renumbering has left no old entry behind there.
    QCOMPARE(f.store.ReadSetting(IndexSection, QString::number(names.size()), Missing), Missing);
}

void TestFormatCatalogue::failedOperationChangesNothing_data()
{
    QTest::addColumn<bool>("deleting");
    QTest::addColumn<QString>("refusedKey"); // a write that the database refuses

    QTest::newRow("store, at its last key") << false << QStringLiteral("Footer");
    // Deleting B moves C from 2 to 1, and that write is refused.
    QTest::newRow("delete, while renumbering") << true << QStringLiteral("1");
}

void TestFormatCatalogue::failedOperationChangesNothing()
{
    QFETCH(bool, deleting);
    QFETCH(QString, refusedKey);

    Fixture f;
    f.setIndex(QStringLiteral("0=A;1=B;2=C"));
    // B already exists, so this leaves the Index alone and fills in all its fields for the checks
    // at the end.
    f.catalogue.StoreFormat(QStringLiteral("B"), QStringLiteral(".b"), QStringLiteral("h"),
                            QStringLiteral("b"), QStringLiteral("f"), 3);
    // Another program's trigger makes one write of the operation fail half way through.
    QProcess tool;
    // Added only after the formats are in place, because setting them up writes the keys "1" and
    // "Footer" too and would be refused.
    tool.start(QStringLiteral(SQLITE3_TOOL),
               {f.config.storePath(),
                QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON settings WHEN NEW.key = "
                               "'%1' BEGIN SELECT RAISE(ABORT, 'refused'); END;")
                    .arg(refusedKey)});
    QVERIFY(tool.waitForFinished() && tool.exitCode() == 0);

    const int number = failureOf([&] {
        if (deleting)
            f.catalogue.DeleteFormat(1, QStringLiteral("B"), 4);
        else
            f.catalogue.StoreFormat(QStringLiteral("New"), QStringLiteral(".n"),
                                    QStringLiteral("h"), QStringLiteral("b"), QStringLiteral("f"),
                                    3);
    });
    // The refused write has to reach the caller as a Failure and must not be passed over.
    QCOMPARE(number, int(Failure::AccessError));
    QCOMPARE(f.index(), QStringLiteral("0=A;1=B;2=C"));
    QCOMPARE(f.store.ReadSetting(QStringLiteral("New"), QStringLiteral("Extension"), Missing),
             Missing);
    // When deleting, B's section must be back in full, although its removal belongs to the same
    // operation as the refused write.
    const PlayListFormat kept = f.catalogue.LoadFormat(QStringLiteral("B"));
    QCOMPARE(kept.extension, QStringLiteral(".b"));
    QCOMPARE(kept.footer, QStringLiteral("f"));
}

// Runs with a core application alone, so the tests need no display.
QTEST_GUILESS_MAIN(TestFormatCatalogue)
#include "tst_formatcatalogue.moc"

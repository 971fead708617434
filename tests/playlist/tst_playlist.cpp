// The play list's own storage: texts come back as they went in, folders are kept once whatever
// the order, and copies, insertions and removals keep every entry's texts.

#include "playlist.h"
#include "playlistappender.h"
#include "playlistrows.h"

#include <QTest>

#include <algorithm>
#include <functional>
#include <numeric>

using namespace Qt::StringLiterals;

// Holds the play list against simple models of what it should contain: texts given to it, lengths
// counted afresh, and metadata worked out from an entry's name. Several tests take their edit as a
// function from the data table, apply it to a list built the same way for each row, and then check
// the whole list. PlayListAppender is tested through what the list holds once the appender has
// been flushed or destroyed. Copies taken before an edit are checked too, because an edit must not
// reach them.
Q_DECLARE_METATYPE(PlayList)
using PlayListEdit = std::function<void(PlayList &)>;
// Lets a data row carry the edit itself as a value. The lambdas are wrapped in PlayListEdit so
// that they have the column's type.
Q_DECLARE_METATYPE(PlayListEdit)

namespace {

// The lengths of the count longest names from first to last, longest first, counted afresh.
QList<qsizetype> longestLengths(const PlayList &list, qsizetype first, qsizetype last, int count)
{
    QList<qsizetype> lengths;
    // An empty list comes in as 0 to -1; the loop then does not run and the result is empty.
    for (qsizetype i = first; i <= last; ++i)
        lengths.append(list.fileName(i).size());
    std::sort(lengths.begin(), lengths.end(), std::greater<>());
    // The smaller of the two numbers, because first() must not be asked for more elements than
    // there are.
    return lengths.first(std::min<qsizetype>(count, lengths.size()));
}

// The lengths of the names at the positions LongestFileNames gave, longest first.
QList<qsizetype> lengthsAt(const PlayList &list, const std::vector<qsizetype> &positions)
{
    QList<qsizetype> lengths;
    // Lengths are compared and not positions, because among names of equal length more than one
    // choice is right. A position outside the list gives -1, which no length can equal, so the
    // test fails instead of reading outside.
    for (const qsizetype i : positions) {
        if (i < 0 || i >= list.size())
            return {-1};
        lengths.append(list.fileName(i).size());
    }
    std::sort(lengths.begin(), lengths.end(), std::greater<>());
    return lengths;
}

// What the metadata tests give the entry of that name: none for a name that begins with "-",
// else texts long enough to need more than a byte for their length, or only a length.
EntryMetadata metadataFor(const QString &name)
{
    if (name.startsWith(u'-'))
        return {};
    // Only the seconds are set, which still counts as metadata: "#dddd" gives 5 seconds and no
    // texts.
    if (name.startsWith(u'#'))
        return {{}, {}, {}, int(name.size())};
    // The hundred é alone take 200 bytes in UTF-8. The name is part of title and artist, so texts
    // that land at the wrong entry are noticed. Names of odd length have no album: "a" has none,
    // "bb" has one.
    return {u"Título "_s + name + QString(100, u'é'), u"\uFEFFÄrtist "_s + name,
            name.size() % 2 ? QString() : u"Album"_s, int(name.size())};
}

PlayListEntry entryFor(const QString &name)
{
    // The folder is taken from the first character, so "bb" lies in "/m/b". An entry without
    // metadata is made without any info, to go through the default.
    const EntryMetadata metadata = metadataFor(name);
    if (metadata.isEmpty())
        return {name, u"/m/"_s + name.left(1)};
    return {name, u"/m/"_s + name.left(1), {metadata, true, true, false}};
}

} // namespace

// Each test builds its own lists, so the tests can run alone or in any order.
class PlayListTest : public QObject
{
    Q_OBJECT

private slots:
    void textsComeBack_data();
    void textsComeBack();
    void foldersKeptOnceInAnyOrder();
    void copiesAreIndependent();
    void editsKeepTexts();
    void appenderGivesWhatAppendGives_data();
    void appenderGivesWhatAppendGives();
    void appenderKeepsTheInfoOfEveryEntry_data();
    void appenderKeepsTheInfoOfEveryEntry();
    void longestNamesFollowEdits_data();
    void longestNamesFollowEdits();
    void metadataTravelsWithEntries_data();
    void metadataTravelsWithEntries();
};

void PlayListTest::textsComeBack_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("folder");

    QTest::newRow("ASCII") << u"a.mp3"_s << u"/music"_s;
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("non-ASCII") << u"Jóga – Straße.flac"_s << u"/m/坂本龍一"_s;
    // A character beyond U+FFFF takes two UTF-16 units but four bytes in UTF-8, so lengths in
    // units and in bytes part here.
    QTest::newRow("outside the BMP") << u"\U0001F3B5 x"_s << u"/\U0001D11E"_s;
    // Characters of every length across the eight-byte steps in which lengths are counted.
    QTest::newRow("mixed lengths, long")
        << u"abcdefg\U0001F3B5\U0001F3B5é—z\U0010FFFFxy€€€"_s << u"/"_s;
    // Both texts must be kept by length: one that ended at the first NUL would lose the name
    // altogether and cut the folder to "/a".
    QTest::newRow("NUL characters") << QString(QChar(0)) << u"/a\u0000b"_s;
    // A leading U+FEFF is text, not a byte-order mark to drop.
    QTest::newRow("leading U+FEFF") << u"\uFEFF\uFEFFa"_s << u"\uFEFF/M"_s;
    // The name has 3145728 characters and twice as many bytes in UTF-8.
    QTest::newRow("longer than a block") << QString(3 << 20, u'é') << QString(5000, u'f');
    // A folder's stored length takes one byte below 128 bytes, four from there on.
    for (const int bytes : {127, 128, 255, 16383, 16384, (1 << 21) + 3})
        QTest::addRow("folder of %d bytes", bytes) << u"a.mp3"_s << QString(bytes, u'd');
}

void PlayListTest::textsComeBack()
{
    QFETCH(QString, fileName);
    QFETCH(QString, folder);

    PlayList list;
    list.append({u"before"_s, u"/x"_s});
    // The same texts go in once as QString and once as UTF-8, between two entries that would show
    // damage to their neighbours.
    list.append({fileName, folder});
    list.appendUtf8(fileName.toUtf8(), folder.toUtf8());
    list.append({u"after"_s, u"/x"_s});
    QCOMPARE(list.size(), 4);
    for (qsizetype i : {1, 2}) {
        QCOMPARE(list.at(i), (PlayListEntry{fileName, folder}));
        // The length is in UTF-16 units, as QString counts: a note sign, a space and an x make 4,
        // though they take 6 bytes.
        QCOMPARE(list.fileNameLength(i), fileName.size());
        QCOMPARE(list.folderUtf8(i), folder.toUtf8());
    }
    // Both ways of adding must find the same stored folder, and so must the first and the last
    // entry below, though another folder came between them.
    QCOMPARE(list.folderNumber(1), list.folderNumber(2));
    QCOMPARE(list.at(0), (PlayListEntry{u"before"_s, u"/x"_s}));
    QCOMPARE(list.at(3), (PlayListEntry{u"after"_s, u"/x"_s}));
    QCOMPARE(list.folderNumber(0), list.folderNumber(3));
}

void PlayListTest::foldersKeptOnceInAnyOrder()
{
    // No two neighbours share a folder, and every folder comes back many times: enough
    // folders for the lookup table to grow several times on the way.
    constexpr int Folders = 3001, Rounds = 7;
    // 7 and 3001 have no common factor, so k * 7 goes through all folders once in a round, and the
    // round shifts the start. The list gets 7 * 3001 = 21007 entries.
    PlayList list;
    for (int round = 0; round < Rounds; ++round)
        for (int k = 0; k < Folders; ++k)
            list.append({u"%1.mp3"_s.arg(round), u"/f/%1"_s.arg((k * 7 + round) % Folders)});

    QHash<QString, quint32> numbers;
    QSet<quint32> distinct;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString folder = list.Folder(i);
        // Works back from the position: the remainder is k and the quotient the round. Position
        // 3002 is k = 1 in round 1, which gives folder 1 * 7 + 1 = 8.
        QCOMPARE(folder, u"/f/%1"_s.arg((i % Folders * 7 + i / Folders) % Folders));
        const auto known = numbers.constFind(folder);
        if (known == numbers.cend())
            numbers.insert(folder, list.folderNumber(i));
        else
            QCOMPARE(list.folderNumber(i), *known);
        distinct.insert(list.folderNumber(i));
    }
    // The loop has shown that a folder keeps its number; as many numbers as folders shows that no
    // two folders share one.
    QCOMPARE(distinct.size(), Folders);
}

void PlayListTest::copiesAreIndependent()
{
    PlayList original{{u"a"_s, u"/1"_s}, {u"b"_s, u"/2"_s}};
    PlayList copy = original;
    QCOMPARE(copy, original);
    // One list gets a folder it already knows and the other a new one, so a shared store of texts
    // or folders would show in the other list.
    copy.append({u"c"_s, u"/1"_s});
    original.append({u"d"_s, u"/3"_s});
    QCOMPARE(rowTexts(original), (QStringList{u"/1|a"_s, u"/2|b"_s, u"/3|d"_s}));
    QCOMPARE(rowTexts(copy), (QStringList{u"/1|a"_s, u"/2|b"_s, u"/1|c"_s}));
    QVERIFY(copy != original);

    PlayList moved = std::move(copy);
    // The list is read while it grows, so the appended part must still match the first three
    // entries.
    moved.append(moved);
    QCOMPARE(rowTexts(moved).size(), 6);
    QCOMPARE(rowTexts(moved).mid(3), rowTexts(moved).first(3));
    moved.clear();
    QVERIFY(moved.isEmpty());
    // After clear() the list must take entries again, here with a folder it knew before.
    moved.append({u"e"_s, u"/1"_s});
    QCOMPARE(rowTexts(moved), QStringList{u"/1|e"_s});
}

void PlayListTest::editsKeepTexts()
{
    PlayList list{{u"a"_s, u"/1"_s}, {u"b"_s, u"/2"_s}, {u"c"_s, u"/1"_s}, {u"d"_s, u"/3"_s}};
    list.insert(1, {u"x"_s, u"/9"_s});
    // The list has five entries by now, so position 5 is its end and insert() adds z after the
    // last one.
    list.insert(5, {u"z"_s, u"/2"_s});
    QCOMPARE(rowTexts(list),
             (QStringList{u"/1|a"_s, u"/9|x"_s, u"/2|b"_s, u"/1|c"_s, u"/3|d"_s, u"/2|z"_s}));
    list.remove(1);
    // Position 2 counts after the removal before it: the list is then a, b, c, d, z, and c and d
    // go.
    list.remove(2, 2);
    QCOMPARE(rowTexts(list), (QStringList{u"/1|a"_s, u"/2|b"_s, u"/2|z"_s}));
    // The destination comes first: z at position 2 is brought to position 0, and cutting the list
    // to one entry leaves just that.
    list.move(0, 2);
    list.truncate(1);
    QCOMPARE(rowTexts(list), QStringList{u"/2|z"_s});
    QCOMPARE(list.folderNumber(0), PlayList(list).folderNumber(0));

    PlayList other{{u"p"_s, u"/2"_s}};
    // Folder numbers belong to a list, so an entry from another list has to get the number that
    // this list uses for "/2".
    other.append(list);
    QCOMPARE(rowTexts(other), (QStringList{u"/2|p"_s, u"/2|z"_s}));
    QCOMPARE(other.folderNumber(0), other.folderNumber(1));
}

void PlayListTest::appenderGivesWhatAppendGives_data()
{
    QTest::addColumn<QStringList>("folders"); // of the entries, in order

    QTest::newRow("one") << QStringList{u"/a"_s};
    QStringList runs, alternating, mixed;
    for (int i = 0; i < 200; ++i) {
        // Runs of 13 entries do not line up with batches of 32: the run from 26 to 38 goes on into
        // the second batch.
        runs.append(u"/run/%1"_s.arg(i / 13));
        alternating.append(i % 2 ? u"/odd"_s : u"/even"_s);
        // Every fifth folder is empty; the others are scattered over 23 names, so neighbours
        // differ.
        mixed.append(i % 5 == 0 ? QString() : u"/m/%1"_s.arg(i * 37 % 23));
    }
    QTest::newRow("runs across batches") << runs;
    QTest::newRow("alternating") << alternating;
    QTest::newRow("scattered, some empty") << mixed;
}

void PlayListTest::appenderGivesWhatAppendGives()
{
    QFETCH(QStringList, folders);

    // Both lists start with an entry whose folder comes again.
    PlayList expected{{u"first"_s, folders.constLast()}};
    PlayList list = expected;
    {
        // The block ends the appender before the list is compared, as entries may still wait in it
        // until then.
        PlayListAppender appender(list);
        for (qsizetype i = 0; i < folders.size(); ++i) {
            const QString name = u"%1 é.mp3"_s.arg(i);
            expected.append({name, folders.at(i)});
            if (i % 3)
                appender.appendUtf8(name.toUtf8(), folders.at(i).toUtf8());
            else
                appender.append(name, folders.at(i));
            // Entries 0 to 40 make 41, and the first entry makes 42. That is one full batch and 9
            // more, so flush() has to hand on a batch that is partly filled, and the appender must
            // work on after it.
            if (i == 40) {
                appender.flush();
                QCOMPARE(list.size(), 42);
            }
        }
    }
    QCOMPARE(rowTexts(list), rowTexts(expected));
    // Folder numbers need not be the same in both lists; what must hold is that they are equal
    // exactly when the folders are.
    for (qsizetype i = 1; i < list.size(); ++i)
        QCOMPARE(list.folderNumber(i) == list.folderNumber(0), list.Folder(i) == list.Folder(0));
}

void PlayListTest::appenderKeepsTheInfoOfEveryEntry_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("bytes"); // given as a list's UTF-8, not as an EntryInfo

    // The appender hands entries on in batches: a list that ends with a full batch too.
    for (const bool bytes : {false, true}) {
        const char *suffix = bytes ? ", bytes" : "";
        QTest::addRow("one%s", suffix) << 1 << bytes;
        // One below, at and above the 32 entries of a batch, where the last entry may have been
        // handed on before its info arrives.
        QTest::addRow("a batch but one%s", suffix) << 31 << bytes;
        QTest::addRow("a full batch%s", suffix) << 32 << bytes;
        QTest::addRow("a batch and one%s", suffix) << 33 << bytes;
        QTest::addRow("two full batches%s", suffix) << 64 << bytes;
    }
}

void PlayListTest::appenderKeepsTheInfoOfEveryEntry()
{
    QFETCH(int, count);
    QFETCH(bool, bytes);

    PlayList list;
    {
        PlayListAppender appender(list);
        for (int i = 0; i < count; ++i) {
            // The info comes after its entry and belongs to the one added last, so the order of
            // these calls matters. For the 32nd entry it comes when the batch is already full.
            appender.appendUtf8(QByteArray::number(i), "/m");
            const QByteArray title = QByteArray::number(i);
            if (bytes)
                appender.setListMetadata({title, "Ä", {}, i});
            else
                appender.setInfo({{QString::number(i), u"Ä"_s, {}, i}, true, true, false});
        }
    }
    QCOMPARE(list.size(), count);
    for (int i = 0; i < count; ++i) {
        QCOMPARE(list.info(i).metadata.title, QString::number(i));
        QCOMPARE(list.info(i).metadata.artist, u"Ä"_s);
        // Both flags must hold for bytes too, although setListMetadata() is given none: the call
        // itself says that the data comes from a list.
        QVERIFY(list.fromList(i) && list.tagsKnown(i));
        QCOMPARE(list.info(i).metadata.seconds, i);
    }
}

void PlayListTest::longestNamesFollowEdits_data()
{
    QTest::addColumn<PlayListEdit>("edit");

    // The list below: its longest name is at 3, in bytes far longer than in characters.
    const PlayListEntry longer{QString(40, u'x'), u"/n"_s};
    QTest::newRow("none") << PlayListEdit([](PlayList &) {});
    QTest::newRow("remove the longest") << PlayListEdit([](PlayList &l) { l.remove(3); });
    // Leaves a single entry although three names are asked for, so the answer has to be shorter.
    QTest::newRow("remove all but the first")
        << PlayListEdit([](PlayList &l) { l.remove(1, l.size() - 1); });
    // The entry at 5 takes the place of the longest name, which puts a shorter one where the
    // longest was.
    QTest::newRow("move over the longest, truncate") << PlayListEdit([](PlayList &l) {
        l.move(3, 5);
        l.truncate(l.size() - 1);
    });
    // Position 3 and all after it go, which leaves lengths 5, 4 and 3.
    QTest::newRow("truncate before the longest")
        << PlayListEdit([](PlayList &l) { l.truncate(3); });
    QTest::newRow("rotate") << PlayListEdit([](PlayList &l) { l.rotate(1, 4, l.size()); });
    QTest::newRow("reorder") << PlayListEdit([](PlayList &l) {
        std::vector<int> order(size_t(l.size()));
        // Filling from the back gives the descending order 57, 56 and so on to 0, so the list is
        // turned round.
        std::iota(order.rbegin(), order.rend(), 0);
        l.reorder(order);
    });
    QTest::newRow("insert a longer one")
        << PlayListEdit([longer](PlayList &l) { l.insert(2, longer); });
    QTest::newRow("append a longer one")
        << PlayListEdit([longer](PlayList &l) { l.append(longer); });
    QTest::newRow("append a list") << PlayListEdit([longer](PlayList &l) {
        l.append(PlayList{longer, longer});
    });
    QTest::newRow("appender") << PlayListEdit([](PlayList &l) {
        // The appender is destroyed when the lambda returns, so its entry is in the list by the
        // time the lengths are checked.
        PlayListAppender appender(l);
        appender.append(QString(30, u'y'), u"/m"_s);
    });
    QTest::newRow("swap") << PlayListEdit([longer](PlayList &l) {
        PlayList other{longer, {u"b"_s, u"/"_s}};
        // Asked before the swap, so that an answer belonging to the other list's entries cannot
        // pass for one about the new ones.
        other.longestFileNames(0, 1, 3);
        l.swap(other);
    });
    QTest::newRow("clear") << PlayListEdit([](PlayList &l) { l.clear(); });
    QTest::newRow("clear, then append") << PlayListEdit([longer](PlayList &l) {
        // Starts from nothing with both ways of adding. The names of the appender have 0 to 9
        // characters, so the three longest are 40, 9 and 8, and an empty name is among the rest.
        l.clear();
        l.append({u"ab"_s, u"/"_s});
        l.append(longer);
        PlayListAppender appender(l);
        for (int i = 0; i < 10; ++i)
            appender.append(QString(i, u'é'), u"/m"_s);
    });
}

void PlayListTest::longestNamesFollowEdits()
{
    QFETCH(PlayListEdit, edit);

    constexpr int Count = 3;
    PlayList list;
    // Names whose bytes outnumber their characters, ties, and a run of short ones.
    for (const QString &name : {u"abc"_s, u"éééé"_s, u"abcde"_s, u"坂本龍一坂本龍一坂"_s,
                                u"abcdefgh"_s, u"ab"_s, u"\U0001F3B5\U0001F3B5"_s, u"abcdefgh"_s})
        list.append({name, u"/f"_s});
    // Fifty names of two characters, far more than the three asked for, so the longest ones are a
    // small part of the list.
    for (int i = 0; i < 50; ++i)
        list.append({u"s%1"_s.arg(i % 10), u"/f"_s});
    // Checked before the edit as well, both to test the plain case and to have the list answer
    // once, so that anything it remembers could go stale.
    QCOMPARE(lengthsAt(list, list.longestFileNames(0, list.size() - 1, Count)),
             longestLengths(list, 0, list.size() - 1, Count));
    const PlayList before = list;

    edit(list);
    QCOMPARE(lengthsAt(list, list.longestFileNames(0, list.size() - 1, Count)),
             longestLengths(list, 0, list.size() - 1, Count));
    // Positions 2 to 4 must exist. A part of the list has its own longest names, which need not be
    // among those of the whole.
    if (list.size() > 4)
        QCOMPARE(lengthsAt(list, list.longestFileNames(2, 4, Count)),
                 longestLengths(list, 2, 4, Count));
    // A copy taken before keeps its own answer.
    QCOMPARE(lengthsAt(before, before.longestFileNames(0, before.size() - 1, Count)),
             longestLengths(before, 0, before.size() - 1, Count));
}

void PlayListTest::metadataTravelsWithEntries_data()
{
    QTest::addColumn<PlayListEdit>("edit");

    QTest::newRow("insert") << PlayListEdit([](PlayList &list) {
        // One entry with metadata and one without are put in front of others, so what follows must
        // shift along with its texts.
        list.insert(1, entryFor(u"new"_s));
        list.insert(0, entryFor(u"-none"_s));
    });
    QTest::newRow("remove") << PlayListEdit([](PlayList &list) { list.remove(1, 2); });
    QTest::newRow("move and truncate") << PlayListEdit([](PlayList &list) {
        // The destination comes first again: "ff" is brought to the front, then "-c", which has no
        // metadata, to position 1, where "bb" had some that must not remain.
        list.move(0, 5);
        list.move(1, 2);
        list.truncate(3);
    });
    QTest::newRow("rotate") << PlayListEdit([](PlayList &list) { list.rotate(0, 2, 6); });
    QTest::newRow("reorder") << PlayListEdit([](PlayList &list) {
        std::vector<int> order(size_t(list.size()));
        std::iota(order.rbegin(), order.rend(), 0);
        list.reorder(order);
    });
    QTest::newRow("append from another list") << PlayListEdit([](PlayList &list) {
        // Entries without metadata stand at both ends of the source, so a range that is off by one
        // brings in the wrong texts.
        const PlayList other{entryFor(u"-x"_s), entryFor(u"other"_s), entryFor(u"#seconds"_s),
                             entryFor(u"-last"_s)};
        list.appendFrom(other, 1, 3);
    });
    QTest::newRow("append itself") << PlayListEdit([](PlayList &list) { list.append(list); });
    QTest::newRow("stored again, and from entries") << PlayListEdit([](PlayList &list) {
        // Setting the same info again must replace the old one and change nothing that can be
        // seen.
        for (qsizetype i = 0; i < list.size(); ++i)
            list.setInfo(i, entryFor(list.fileName(i)).info);
        // The copy has to be made before clear(), as the entries are then added back from it one
        // by one.
        const PlayList copy = list;
        list.clear();
        for (const PlayListEntry &entry : copy)
            list.append(entry);
    });
}

void PlayListTest::metadataTravelsWithEntries()
{
    QFETCH(PlayListEdit, edit);

    PlayList list;
    // Entries with all texts, without metadata and with seconds alone stand next to each other, so
    // info that slips by one place does not match its name.
    for (const QString &name : {u"a"_s, u"bb"_s, u"-c"_s, u"#dddd"_s, u"e"_s, u"ff"_s, u"-g"_s})
        list.append(entryFor(name));
    const PlayList before = list;
    // Read out as plain values before the edit: comparing with the copy alone would not show a
    // change that reached both lists.
    const QList<EntryInfo> infosBefore = [&] {
        QList<EntryInfo> infos;
        for (const PlayListEntry &entry : before)
            infos.append(entry.info);
        return infos;
    }();
    edit(list);

    // The expected metadata is worked out from the name found at each place, so the rows need no
    // expected list. This checks that texts stay with their name, not which entries an edit
    // leaves.
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString name = list.fileName(i);
        const EntryMetadata expected = metadataFor(name);
        QCOMPARE(list.hasMetadata(i), !expected.isEmpty());
        // Having no metadata and having empty metadata count as the same here; hasMetadata() above
        // tells them apart.
        QCOMPARE(list.metadataIfAny(i).value_or(EntryMetadata()), expected);
        QCOMPARE(list.info(i).fromList, !expected.isEmpty());
        QCOMPARE(list.title(i), expected.title);
        QCOMPARE(list.artistUtf8(i), expected.artist.toUtf8());
        QCOMPARE(list.album(i), expected.album);
        QCOMPARE(list.seconds(i), expected.seconds);
    }
    // The copy made before keeps what it had.
    for (qsizetype i = 0; i < before.size(); ++i)
        QCOMPARE(before.info(i), infosBefore.at(i));
}

QTEST_GUILESS_MAIN(PlayListTest)
#include "tst_playlist.moc"

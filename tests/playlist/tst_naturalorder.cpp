// Name order as people read it, on texts and on UTF-8 bytes alike, and the key units that let a
// sort compare most names by numbers.

#include "naturalorder.h"
#include "pathhelpers.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

// Checks that names are ordered with numbers by value and case ignored, and that the QString and
// the UTF-8 comparison agree on it. A table of pairs fixes the order itself, a handful of broken
// byte strings shows that invalid input is still ordered consistently, and random names hold the
// key units against the full comparison. The comparison functions are thus the measure for the
// keys, so a failure in the table should be looked at first.
class NaturalOrderTest : public QObject
{
    Q_OBJECT

private slots:
    void order_data();
    void order();
    void invalidUtf8IsOrderedToo();
    void keyUnitsAgreeWithTheOrder();
};

// Each row is a pair in strict order: the first text must come before the second, never equal to
// it.
void NaturalOrderTest::order_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    QTest::newRow("numbers by value") << u"track2.mp3"_s << u"track10.mp3"_s;
    QTest::newRow("a number alone") << u"9"_s << u"10"_s;
    QTest::newRow("two numbers") << u"disc1 track10"_s << u"disc2 track1"_s;
    QTest::newRow("the second number") << u"1-2"_s << u"1-10"_s;
    QTest::newRow("leading zeros by value") << u"track002"_s << u"track10"_s;
    // Here and in the next row the values are equal, so a tie rule decides. Both results are those
    // of a plain comparison of characters: 0 comes before 2, and a0 is the beginning of a00.
    QTest::newRow("equal values: fewer zeros after") << u"track02"_s << u"track2"_s;
    QTest::newRow("zero against zeros") << u"a0"_s << u"a00"_s;
    // Too long for a 64-bit integer, so digit runs cannot be compared by converting them. The
    // second number is one digit longer.
    QTest::newRow("longer than any integer")
        << u"x99999999999999999999999999"_s << u"x100000000000000000000000000"_s;
    QTest::newRow("case ignored") << u"apple"_s << u"Banana"_s;
    QTest::newRow("ties by case") << u"Apple"_s << u"apple"_s;
    QTest::newRow("case ignored before numbers") << u"B2"_s << u"b10"_s;
    QTest::newRow("digits before letters") << u"10"_s << u"a"_s;
    // Digits keep their place among the other characters: after the space here, and before the
    // colon in the next row, which directly follows 9 in ASCII.
    QTest::newRow("digits after a space") << u"a b"_s << u"a1"_s;
    QTest::newRow("digits before a colon") << u"a9"_s << u"a:"_s;
    QTest::newRow("a prefix first") << u"track"_s << u"track1"_s;
    QTest::newRow("number ends at the dot") << u"1.9x"_s << u"1.10"_s;
    // By code point the small é comes after the capital one, so only folding makes the letters
    // equal and lets 2 against 10 decide.
    QTest::newRow("accented, folded") << u"\u00e9t\u00e9 2"_s << u"\u00c9T\u00c9 10"_s;
    // The same with a pair of letters that take two UTF-16 units each: U+10428 folds to U+10400,
    // and then 9 comes before 10.
    QTest::newRow("outside the first plane")
        << QString::fromUcs4(U"\U00010428 9") << QString::fromUcs4(U"\U00010400 10");
    // These are the Arabic-Indic digits for 10 and 2. By value the first would come last; by code
    // point U+0661 comes before U+0662.
    QTest::newRow("non-ASCII digits are not numbers") << u"\u0661\u0660"_s << u"\u0662"_s;
}

void NaturalOrderTest::order()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    // Asked both ways round, since a sort needs the two answers to be opposite. Only the sign
    // counts, not the size of the result.
    QVERIFY(NaturalOrder::compare(before, after) < 0);
    QVERIFY(NaturalOrder::compare(after, before) > 0);
    QCOMPARE(NaturalOrder::compare(before, before), 0);
    QVERIFY(NaturalOrder::compareUtf8(before.toUtf8(), after.toUtf8()) < 0);
    QVERIFY(NaturalOrder::compareUtf8(after.toUtf8(), before.toUtf8()) > 0);
    QCOMPARE(NaturalOrder::compareUtf8(after.toUtf8(), after.toUtf8()), 0);
    // The one name order of the program.
    QVERIFY(compareNames(before, after) < 0);
}

void NaturalOrderTest::invalidUtf8IsOrderedToo()
{
    // A broken sequence is a character of its own and leaves the one after it whole.
    const QByteArray names[] = {"a\xe0"
                                "1",
                                "a\xe0"
                                "10",
                                "a\xc3\xa9",
                                "a\xff"
                                "2",
                                "a\x80"};
    for (const QByteArray &a : names) {
        QCOMPARE(NaturalOrder::compareUtf8(a, a), 0);
        for (const QByteArray &b : names) {
            // Names with different bytes must never compare as equal, however broken they are, and
            // swapping them must turn the sign.
            if (a != b) {
                QVERIFY(NaturalOrder::compareUtf8(a, b) != 0);
                QCOMPARE(NaturalOrder::compareUtf8(a, b) < 0, NaturalOrder::compareUtf8(b, a) > 0);
            }
        }
    }
    // Holds only if the digits after the broken byte are still read as a number: 2 is below 10,
    // while byte by byte "2" would come after "1".
    QVERIFY(NaturalOrder::compareUtf8("a\xe0"
                                      "2",
                                      "a\xe0"
                                      "10") < 0);
}

void NaturalOrderTest::keyUnitsAgreeWithTheOrder()
{
    // Names that differ where digits, case and long runs meet the edge of a chunk of units:
    // ordering by the first units decides every pair whose units differ, and as the order does.
    const QStringList pieces{u"0"_s, u"1"_s, u"09"_s,     u"10"_s,
                             u"a"_s, u"A"_s, u"\u00e9"_s, QString::fromUcs4(U"\U00010400"),
                             u" "_s};
    // The fixed seed gives the same names on every run, so a failure can be repeated.
    QRandomGenerator random(11);
    std::vector<QByteArray> names;
    for (int i = 0; i < 300; ++i) {
        // Half of the names start with twelve zeros, so a digit run reaches far into the key. Up
        // to eleven pieces follow, as bounded(12) gives 0 to 11.
        QString name = i % 2 ? u"track "_s : u"Track 000000000000"_s;
        for (int k = random.bounded(12); k > 0; --k)
            name += pieces.at(random.bounded(int(pieces.size())));
        names.push_back(name.toUtf8());
    }
    constexpr qsizetype Count = 16;
    for (const QByteArray &a : names) {
        for (const QByteArray &b : names) {
            // Zeros from the start, so places the call leaves unwritten compare below any other
            // unit.
            char16_t x[Count] = {}, y[Count] = {};
            qsizetype m = 0, n = 0;
            NaturalOrder::foldedKeyUnits(a, 4, x, Count, &m);
            NaturalOrder::foldedKeyUnits(b, 4, y, Count, &n);
            char16_t x0[4] = {}, y0[4] = {};
            qsizetype m0 = 0, n0 = 0;
            NaturalOrder::foldedKeyUnits(a, 0, x0, 4, &m0);
            NaturalOrder::foldedKeyUnits(b, 0, y0, 4, &n0);
            // Joins the two parts, 4 units from the start and 16 from offset 4, into one key of 20
            // units, which vectors compare unit by unit.
            const auto keyOf = [](const char16_t *head, const char16_t *rest) {
                std::vector<char16_t> key(head, head + 4);
                key.insert(key.end(), rest, rest + Count);
                return key;
            };
            const std::vector<char16_t> ka = keyOf(x0, x), kb = keyOf(y0, y);
            // Equal keys decide nothing and are passed over, as a sort would then need the full
            // comparison. Since every pair is visited both ways round, a comparison result of 0
            // for unequal keys fails in one of the two.
            if (ka != kb)
                QCOMPARE(ka < kb, NaturalOrder::compareUtf8(a, b) < 0);
        }
    }
}

QTEST_GUILESS_MAIN(NaturalOrderTest)
#include "tst_naturalorder.moc"

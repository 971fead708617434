// The play list's summary at the status bar's right end: the count and the known length in the
// locale's digits, following the list a moment after it changes, giving its place to the tags'
// progress.

#include "listsummary.h"
#include "playlistmodel.h"
#include "statusline.h"
#include "translationloader.h"

#include <QAbstractItemModelTester>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Makes one entry per number, named by its index: t0.mp3, t1.mp3 and so on, in /m. A number from 0
// up is a known length; -1 stores read tags without a usable length, and -2 skips setInfo(). The
// summary has to count both as unknown, as followsTheList() checks.
PlayList entries(const QList<int> &seconds)
{
    PlayList list;
    for (qsizetype i = 0; i < seconds.size(); ++i) {
        list.append({u"t%1.mp3"_s.arg(i), u"/m"_s});
        if (seconds.at(i) != -2) { // -2: nothing known of the entry
            EntryInfo info;
            info.tagsKnown = true;
            info.metadata.seconds = seconds.at(i);
            list.setInfo(i, info);
        }
    }
    return list;
}

} // namespace

class ListSummaryTest : public QObject
{
    Q_OBJECT

private slots:
    // text() and translatedForms() change the default locale of the whole process, so it is put
    // back after each test row; otherwise the digits and grouping of one row would carry over to
    // the next test.
    void cleanup() { QLocale::setDefault(QLocale::c()); }
    void text_data();
    void text();
    void translatedForms();
    void followsTheList();
    void tagProgressTakesItsPlace();

private:
    // English's singular forms, as the program loads them.
    const TranslationLoader m_english{QLocale(QLocale::English)};
};

void ListSummaryTest::text_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<bool>("someUnknown");
    QTest::addColumn<QString>("expected");

    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    QTest::newRow("empty") << english << qint64(0) << qint64(0) << false << QString();
    QTest::newRow("one file, no length")
        << english << qint64(1) << qint64(0) << true << u"1 file"_s;
    QTest::newRow("one file with its length")
        << english << qint64(1) << qint64(65) << false << u"1 file, 1:05"_s;
    // 3 * 3600 + 12 * 60 + 7 is 11527 seconds, shown as 3:12:07; a total under an hour has no
    // hours part, as 65 gives 1:05.
    QTest::newRow("grouped, hours") << english << qint64(1204) << qint64(3 * 3600 + 12 * 60 + 7)
                                    << false << u"1,204 files, 3:12:07"_s;
    QTest::newRow("some unknown") << english << qint64(3) << qint64(200) << true
                                  << u"3 files, 3:20+"_s;
    // A total of 0 is shown as 0:00 when all lengths are known. With someUnknown set, as in the
    // "one file, no length" row, a total of 0 is left out altogether.
    QTest::newRow("all known, all empty")
        << english << qint64(2) << qint64(0) << false << u"2 files, 0:00"_s;
    QTest::newRow("the locale's grouping")
        << german << qint64(1000000) << qint64(0) << true << u"1.000.000 files"_s;
    QTest::newRow("the C locale groups as English")
        << QLocale::c() << qint64(12345) << qint64(0) << true << u"12,345 files"_s;
}

void ListSummaryTest::text()
{
    QFETCH(QLocale, locale);
    QFETCH(qint64, count);
    QFETCH(qint64, seconds);
    QFETCH(bool, someUnknown);
    QFETCH(QString, expected);
    QLocale::setDefault(locale);
    QCOMPARE(ListSummary::text(count, seconds, someUnknown), expected);
}

void ListSummaryTest::translatedForms()
{
    {
        // The loader is confined to this block, so it is destroyed before the French one below is
        // made. The loader supplies the words and the default locale the digits' grouping, which
        // is why both are set.
        const TranslationLoader german(QLocale(QLocale::German, QLocale::Germany));
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(ListSummary::text(1, 0, true), u"1 Datei"_s);
        QCOMPARE(ListSummary::text(1204, 3 * 3600 + 12 * 60 + 7, false),
                 u"1.204 Dateien, 3:12:07"_s);
    }
    {
        // French takes the singular for 0 and 1.
        const TranslationLoader french(QLocale(QLocale::French, QLocale::France));
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        QCOMPARE(ListSummary::text(1, 61, false), u"1 fichier, 1:01"_s);
        QCOMPARE(ListSummary::text(2, 0, true), u"2 fichiers"_s);
    }
}

void ListSummaryTest::followsTheList()
{
    PlayListModel model;
    // The tester checks the model's signals and indexes during each change and reports a breach as
    // a failure of this test.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    ListSummary summary(&model);
    QSignalSpy changed(&summary, &ListSummary::changed);

    // The summary follows the model with a delay, hence the waiting comparisons. Here 60 + 125 =
    // 185 seconds, or 3:05.
    model.replaceAll(entries({60, 125}));
    QTRY_COMPARE(summary.text(), u"2 files, 3:05"_s);
    // An entry without a known length: the total of those known, marked.
    model.replaceAll(entries({60, -1, -2}));
    QTRY_COMPARE(summary.text(), u"3 files, 1:00+"_s);
    model.replaceAll(entries({-2}));
    QTRY_COMPARE(summary.text(), u"1 file"_s);
    model.replaceAll(PlayList());
    QTRY_COMPARE(summary.text(), QString());
    // Each of the four lists was waited for before the next was set, so none were merged: one
    // signal for each text.
    QCOMPARE(changed.count(), 4);

    // A burst of changes is counted once.
    changed.clear();
    // The event loop does not run between these calls, so the five changes fall into one delay.
    // The last list has five entries of 10 seconds, hence 0:50 and a single signal.
    for (int i = 0; i < 5; ++i)
        model.replaceAll(entries(QList<int>(i + 1, 10)));
    QTRY_COMPARE(summary.text(), u"5 files, 0:50"_s);
    QCOMPARE(changed.count(), 1);
}

void ListSummaryTest::tagProgressTakesItsPlace()
{
    QWidget window;
    StatusLine line(&window);
    line.place({0, 0, 600, 20});
    window.show();
    line.setSummary(u"2 files"_s);
    QCOMPARE(line.summary(), u"2 files"_s);
    line.setProgress(u"Reading tags: 1 of 2"_s);
    QCOMPARE(line.summary(), QString());
    QCOMPARE(line.progress(), u"Reading tags: 1 of 2"_s);
    // A summary set while progress is shown is kept but not displayed; clearing the progress
    // brings up this newer text, not the "2 files" from before.
    line.setSummary(u"3 files"_s);
    QCOMPARE(line.summary(), QString());
    line.setProgress(QString());
    QCOMPARE(line.summary(), u"3 files"_s);
    // The folder keeps its place: the bar's text from its left end.
    line.setText(u"/music/folder"_s);
    QCOMPARE(line.text(), u"/music/folder"_s);
}

QTEST_MAIN(ListSummaryTest)
#include "tst_listsummary.moc"

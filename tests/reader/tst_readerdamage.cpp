#include "playlistinput.h"
#include "readerfixture.h"
#include "testformatoptions.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

const QString Mismatch =
    QStringLiteral("The file format of this file does not match its extension.");

// The longest line a load accepts, in bytes.
constexpr qsizetype OneMiB = 1 << 20;

// The messages of a load stopped by the file rather than by its format.
bool isCutShort(const QString &text)
{
    return text.endsWith(QLatin1String("\" ends before its footer: it may have been cut short."));
}

bool isLineTooLong(const QString &text)
{
    return text.startsWith(QLatin1String("Line ")) &&
           text.endsWith(QLatin1String("\" is longer than 1 MiB: the load stops there."));
}

// A load of damaged input ends in one of two ways: complete with no message, or stopped by
// exactly one message: a format error report, or a message about the file without the editor
// and the manager.
bool completeOrReported(PlayListReader::Result result, const RecordingReporter &reporter)
{
    if (result == PlayListReader::Result::Finished)
        return reporter.messages.isEmpty();
    if (result != PlayListReader::Result::Stopped || reporter.messages.size() != 1)
        return false;
    const QString &text = reporter.messages.first().text;
    const bool aboutTheFile = isCutShort(text) || isLineTooLong(text);
    return reporter.messages.first().kind == (aboutTheFile
                                                  ? RecordingReporter::Kind::Failed
                                                  : RecordingReporter::Kind::FormatError) &&
           reporter.formatErrorFiles.size() == (aboutTheFile ? 0 : 1);
}

QByteArray describe(PlayListReader::Result result, const RecordingReporter &reporter)
{
    return QByteArray::number(int(result)) + ": " +
           reporter.texts().join(QLatin1String(" / ")).toUtf8();
}

} // namespace

// Damaged, odd and large input: a complete load or a report, never a crash, a hang or garbage.
class TestReaderDamage : public QObject
{
    Q_OBJECT

private:
    // The formats and files that the damage tests start from.
    static void startingFiles();

private slots:
    void truncatedAtEveryByte_data() { startingFiles(); }
    void truncatedAtEveryByte();
    void mutatedBytes_data() { startingFiles(); }
    void mutatedBytes();
    void randomBytes_data() { startingFiles(); }
    void randomBytes();
    void hugeInput_data();
    void hugeInput();
    void escapedLinesOfAmpersands();
    void sparseFile();
    void listWrittenToWhileRead_data();
    void listWrittenToWhileRead();
    void fileThatReportsNoSize();
    void blockBoundaries_data();
    void blockBoundaries();
    void manyLinesOfMixedLengths();
};

void TestReaderDamage::startingFiles()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("footer");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("entries"); // what the whole file loads
    QTest::addColumn<bool>("delimited"); // each entry ends in a literal: no entry loads cut short

    const QStringList three = {QStringLiteral("/M|a.mp3"), QStringLiteral("/M/Björk|Jóga 🎵.mp3"),
                               QStringLiteral("/N|b 12.ogg")};
    QTest::newRow("xml") << QStringLiteral("<?xml?>\r\n<list dir=\"%D\" count=\"%N\">")
                         << QStringLiteral("<item n=\"%n\">%F</item>")
                         << QStringLiteral("</list>\r\n<!-- %N entries -->")
                         << QByteArray("<?xml?>\r\n<list dir=\"/Music\" count=\"3\">\r\n"
                                       "<item n=\"1\">/M/a.mp3</item>\r\n"
                                       "<item n=\"2\">/M/Bj\xc3\xb6rk/J\xc3\xb3ga \xf0\x9f\x8e\xb5"
                                       ".mp3</item>\r\n<item n=\"3\">/N/b 12.ogg</item>\r\n"
                                       "</list>\r\n<!-- 3 entries -->\r\n")
                         << three << true;
    QTest::newRow("xml, LF line ends")
        << QStringLiteral("<?xml?>\r\n<list dir=\"%D\" count=\"%N\">")
        << QStringLiteral("<item n=\"%n\">%F</item>")
        << QStringLiteral("</list>\r\n<!-- %N entries -->")
        << QByteArray("<?xml?>\n<list dir=\"/Music\" count=\"3\">\n<item n=\"1\">/M/a.mp3</item>\n"
                      "<item n=\"2\">/M/Bj\xc3\xb6rk/J\xc3\xb3ga \xf0\x9f\x8e\xb5.mp3</item>\n"
                      "<item n=\"3\">/N/b 12.ogg</item>\n</list>\n<!-- 3 entries -->\n")
        << three << true;
    QTest::newRow("pls") << QStringLiteral("[playlist]") << QStringLiteral("File%n=%F")
                         << QStringLiteral("NumberOfEntries=%N")
                         << QByteArray("[playlist]\r\nFile1=/M/a.mp3\r\n"
                                       "File2=/M/Bj\xc3\xb6rk/J\xc3\xb3ga \xf0\x9f\x8e\xb5.mp3\r\n"
                                       "File3=/N/b 12.ogg\r\nNumberOfEntries=3\r\n")
                         << three << false;
    QTest::newRow("m3u, folder and count")
        << QStringLiteral("#%D%N") << QStringLiteral("%F") << QString()
        << QByteArray("#/Music3\r\n/M/a.mp3\r\n"
                      "/M/Bj\xc3\xb6rk/J\xc3\xb3ga "
                      "\xf0\x9f\x8e\xb5.mp3\r\n/N/b 12.ogg\r\n\r\n")
        << three << false;
    QTest::newRow("number beside names")
        << QStringLiteral("%N%D") << QStringLiteral("%n%F") << QStringLiteral("[end %N]")
        << QByteArray(
               "3/Music\r\n1/M/a.mp3\r\n2/M/Bj\xc3\xb6rk/J\xc3\xb3ga \xf0\x9f\x8e\xb5.mp3\r\n"
               "3/N/b 12.ogg\r\n[end 3]\r\n")
        << three << false;
}

void TestReaderDamage::truncatedAtEveryByte()
{
    QFETCH(QString, header);
    QFETCH(QString, body);
    QFETCH(QString, footer);
    QFETCH(QByteArray, file);
    QFETCH(QStringList, entries);
    QFETCH(bool, delimited);

    // One reader for every load: nothing of a stopped load may leak into the next.
    ReaderFixture f;
    f.addFormat(header, body, footer);
    QCOMPARE(f.load(f.write(file)), PlayListReader::Result::Finished);
    QCOMPARE(rowTexts(f.entries), entries);
    // Where the footer's line begins, for a footer that begins with literal text.
    const QByteArray footerPrefix =
        footer.section(QLatin1Char('%'), 0, 0).section(QLatin1Char('\r'), 0, 0).toUtf8();
    const qsizetype footerLine =
        footerPrefix.isEmpty() ? -1 : file.lastIndexOf("\n" + footerPrefix) + 1;

    for (qsizetype cut = 0; cut < file.size(); ++cut) {
        f.reporter.clear();
        const PlayListReader::Result result = f.load(f.write(file.left(cut)));
        const QByteArray where = "cut at " + QByteArray::number(cut) + ": ";
        QVERIFY2(completeOrReported(result, f.reporter), where + describe(result, f.reporter));
        // A cut in the body of a format with a literal footer says so; one in the header or
        // the footer does not fit the templates.
        const bool cutShort = result == PlayListReader::Result::Stopped &&
                              isCutShort(f.reporter.messages.first().text);
        if (result == PlayListReader::Result::Stopped)
            QVERIFY2(f.reporter.texts() == QStringList{Mismatch} || cutShort,
                     where + describe(result, f.reporter));
        if (footerLine >= 0 && cut <= footerLine)
            QVERIFY2(result != PlayListReader::Result::Finished, where + "cut before the footer");
        const QStringList rows = rowTexts(f.entries);
        // Every entry is the whole file's entry at its place; only without delimiters may the
        // last one be a cut line (a cut entry or a cut footer).
        const bool lastMayDiffer =
            !delimited && (result == PlayListReader::Result::Finished || cutShort);
        QVERIFY2(rows.size() <= entries.size() + (lastMayDiffer ? 1 : 0), where);
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const bool same = i < entries.size() && rows.at(i) == entries.at(i);
            QVERIFY2(same || (lastMayDiffer && i == rows.size() - 1), where + rows.at(i).toUtf8());
        }
    }
}

void TestReaderDamage::mutatedBytes()
{
    QFETCH(QString, header);
    QFETCH(QString, body);
    QFETCH(QString, footer);
    QFETCH(QByteArray, file);

    ReaderFixture f;
    f.addFormat(header, body, footer);
    static const char special[] = {'\0', '\r', '\n',   '%',    '0',    '9',   '/',
                                   '<',  '"',  '\x80', '\xc3', '\xf0', '\xff'};
    QRandomGenerator random(20261222);
    for (int round = 0; round < 400; ++round) {
        QByteArray damaged = file;
        const int changes = 1 + int(random.bounded(4));
        for (int i = 0; i < changes; ++i) {
            const qsizetype at = random.bounded(int(damaged.size()));
            const char byte = random.bounded(2) ? special[random.bounded(int(sizeof special))]
                                                : char(random.bounded(256));
            switch (random.bounded(3)) {
            case 0:
                damaged[at] = byte;
                break;
            case 1:
                damaged.insert(at, byte);
                break;
            default:
                damaged.remove(at, 1 + random.bounded(8));
                break;
            }
        }
        f.reporter.clear();
        const PlayListReader::Result result = f.load(f.write(damaged));
        QVERIFY2(completeOrReported(result, f.reporter),
                 damaged.toPercentEncoding() + " gave " + describe(result, f.reporter));
    }
}

void TestReaderDamage::randomBytes()
{
    QFETCH(QString, header);
    QFETCH(QString, body);
    QFETCH(QString, footer);

    ReaderFixture f;
    f.addFormat(header, body, footer);
    QRandomGenerator random(4242);
    for (int round = 0; round < 100; ++round) {
        QByteArray garbage(random.bounded(3000), Qt::Uninitialized);
        for (char &byte : garbage)
            byte = char(random.bounded(256));
        f.reporter.clear();
        const PlayListReader::Result result = f.load(f.write(garbage));
        QVERIFY2(completeOrReported(result, f.reporter), describe(result, f.reporter));
    }
}

void TestReaderDamage::hugeInput_data()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("footer");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("finished");
    QTest::addColumn<qsizetype>("entryCount");
    QTest::addColumn<bool>("tooLong"); // stopped by the line-length limit

    // Each case with lines just within the limit, and with lines far past it.
    for (const qsizetype size : {OneMiB - 16, 5 * OneMiB}) {
        const bool over = size > OneMiB;
        const QByteArray big(size, 'x');
        const QByteArray tag = over ? " (past the limit)" : " (within the limit)";
        QTest::newRow("one line without a line break" + tag)
            << QString() << QStringLiteral("%F") << QString() << QByteArray("/M/" + big) << !over
            << qsizetype(over ? 0 : 1) << over;
        QTest::newRow("header field whose end never comes" + tag)
            << QStringLiteral("<dir>%D</dir>") << QStringLiteral("%F") << QString()
            << QByteArray("<dir>/" + big + "\r\n" + big) << false << qsizetype(0) << over;
        QTest::newRow("footer run that never comes" + tag)
            << QString() << QStringLiteral("%F") << QStringLiteral("[end]\r\n%N files")
            << QByteArray("/M/a\r\n[end]\r\n1" + big) << false << qsizetype(1) << over;
        QTest::newRow("body field whose end is not in its long line" + tag)
            << QString() << QStringLiteral("%F.mp3") << QString()
            << QByteArray("/M/" + big + "\r\n") << false << qsizetype(0) << over;
        QTest::newRow("NUL bytes" + tag)
            << QString() << QStringLiteral("%F") << QString() << QByteArray(size, '\0') << !over
            << qsizetype(over ? 0 : 1) << over;
    }
    QTest::newRow("line breaks only, literal footer")
        << QString() << QStringLiteral("%F") << QStringLiteral("[end]") << QByteArray(OneMiB, '\n')
        << false << OneMiB << false;
}

void TestReaderDamage::hugeInput()
{
    QFETCH(QString, header);
    QFETCH(QString, body);
    QFETCH(QString, footer);
    QFETCH(QByteArray, file);
    QFETCH(bool, finished);
    QFETCH(qsizetype, entryCount);
    QFETCH(bool, tooLong);

    ReaderFixture f;
    f.addFormat(header, body, footer);
    const PlayListReader::Result result = f.load(f.write(file));
    QVERIFY2(completeOrReported(result, f.reporter), describe(result, f.reporter));
    QCOMPARE(result == PlayListReader::Result::Finished, finished);
    QCOMPARE(f.entries.size(), entryCount);
    QCOMPARE(!f.reporter.messages.isEmpty() && isLineTooLong(f.reporter.messages.first().text),
             tooLong);
}

void TestReaderDamage::escapedLinesOfAmpersands()
{
    // Each "&" may begin an entity; looking for its ";" or converting its digits through the
    // rest of the line made such lines take the square of their length, minutes for a list of
    // a few megabytes.
    ReaderFixture f;
    f.addFormat(QString(), QStringLiteral("<%F>"), QString(), testOptions(true, false));
    QByteArray file;
    QStringList names;
    for (const QByteArray &unit : {QByteArray("&"), QByteArray("&#"), QByteArray("&#1")}) {
        const QByteArray name = unit.repeated((OneMiB - 16) / unit.size());
        file += ("<" + name + ">\r\n").repeated(3);
        names += QStringList(3, QString::fromLatin1(name));
    }
    QCOMPARE(f.load(f.write(file)), PlayListReader::Result::Finished);
    QCOMPARE(f.entries.size(), names.size());
    for (qsizetype i = 0; i < names.size(); ++i)
        QCOMPARE(f.entries.at(i).fileName, names.at(i));
}

void TestReaderDamage::sparseFile()
{
    // The file's size promises 100 GB of lines; what it holds past its 400 lines is a hole of
    // NUL bytes. The entries read stay, and the load stops at the first overlong line.
    ReaderFixture f;
    f.addFormat(QStringLiteral("#EXTM3U"), QStringLiteral("%F"), QString());
    QByteArray lines = "#EXTM3U\r\n";
    for (int i = 0; i < 400; ++i)
        lines += "/Music/song " + QByteArray::number(i) + ".mp3\r\n";
    const QString path = f.write(lines);
    QFile file(path);
    if (!file.resize(qint64(100) << 30))
        QSKIP("this file system holds no sparse file of 100 GB");
    file.close();

    QCOMPARE(f.load(path), PlayListReader::Result::Stopped);
    QCOMPARE(f.entries.size(), 400);
    QCOMPARE(f.entries.last().fileName, QStringLiteral("song 399.mp3"));
    QVERIFY2(f.entries.capacity() <= 2 * 400 + 16, QByteArray::number(f.entries.capacity()));
    QCOMPARE(f.reporter.texts(),
             QStringList{QStringLiteral("Line 402 of the play list \"%1\" is longer than 1 MiB: "
                                        "the load stops there.")
                             .arg(path)});
}

void TestReaderDamage::listWrittenToWhileRead_data()
{
    QTest::addColumn<bool>("byDescriptor");
    QTest::addColumn<qsizetype>("lineBytes");
    QTest::newRow("by path, short lines") << false << qsizetype(8);
    QTest::newRow("by descriptor, short lines") << true << qsizetype(8);
    // Past the first block, so that the bound falls inside a later read.
    QTest::newRow("by path, past a block") << false << qsizetype(300000);
}

void TestReaderDamage::listWrittenToWhileRead()
{
    // A list that another program goes on writing (as `yes >> list` does for ever) is read as
    // it was when opened.
    QFETCH(bool, byDescriptor);
    QFETCH(qsizetype, lineBytes);
    ReaderFixture f;
    const QByteArray line = QByteArray(lineBytes, 'a') + "\n";
    const QString path = f.write(line.repeated(5));
    QFile descriptorFile(path);
    QVERIFY(descriptorFile.open(QIODevice::ReadOnly));
    PlayListInput input;
    QVERIFY(byDescriptor ? input.open(descriptorFile.handle()) : input.open(path));

    QFile writer(path);
    QVERIFY(writer.open(QIODevice::Append));
    QVERIFY(writer.write(QByteArray("y\n").repeated(100000)) > 0);
    QVERIFY(writer.flush());
    int lines = 0;
    QStringView text;
    while (input.readLine(text)) {
        QCOMPARE(text.size(), lineBytes);
        ++lines;
    }
    QCOMPARE(lines, 5);
    QVERIFY(!input.failed());
    QVERIFY(!input.lineTooLong());
    QCOMPARE(input.consumed(), qint64(line.size() * 5));
}

void TestReaderDamage::fileThatReportsNoSize()
{
    // /proc reports a size of 0 for files that hold text: they are read to their end.
    const QString path = QStringLiteral("/proc/self/status");
    if (QFileInfo(path).size() != 0)
        QSKIP("/proc/self/status reports a size here");
    PlayListInput input;
    QVERIFY(input.open(path));
    QStringView text;
    QVERIFY(input.readLine(text));
    QVERIFY2(text.startsWith(u"Name:"), qPrintable(text.toString()));
    int lines = 1;
    while (input.readLine(text))
        ++lines;
    QVERIFY(lines > 5);
    QVERIFY(!input.failed());
}

void TestReaderDamage::blockBoundaries_data()
{
    // The input reads 1 MiB blocks: put line breaks and multi-byte characters on and around
    // the block ends. Lines of filler before them keep every line within the length limit.
    QTest::addColumn<QString>("header");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("folder");

    const qsizetype block = 1 << 20;
    const qsizetype fillerLength = 700 << 10;
    const QString note = QStringLiteral("é🎵");
    const QByteArray noteBytes = note.toUtf8(); // 2 + 4 bytes
    for (const qsizetype boundary : {block, 2 * block}) {
        const int fillers = int(boundary / fillerLength);
        for (qsizetype shift = -5; shift <= 2; ++shift) {
            const QByteArray tag =
                QByteArray::number(boundary / block) + " MiB " + QByteArray::number(shift);

            // Body: the line break of the line after the fillers starts at boundary + shift.
            QByteArray header = "#EXTM3U\r\n";
            QStringList fillerRows;
            for (int i = 0; i < fillers; ++i) {
                const QByteArray filler(fillerLength, 'f');
                header += "/F/" + filler + "\r\n";
                fillerRows.append(QStringLiteral("/F|") + QString::fromLatin1(filler));
            }
            header += "/M/";
            const QByteArray name(boundary + shift - header.size(), 'a');
            QTest::newRow("line break at " + tag)
                << QStringLiteral("#EXTM3U") << QByteArray(header + name + "\r\n/N/b\r\n\r\n")
                << fillerRows + QStringList{QStringLiteral("/M|") + QString::fromLatin1(name),
                                            QStringLiteral("/N|b")}
                << ReaderFixture::InitialFolder;

            // Body: the multi-byte characters start at boundary + shift.
            const QByteArray pad(boundary + shift - header.size(), 'a');
            QTest::newRow("characters in a line at " + tag)
                << QStringLiteral("#EXTM3U") << QByteArray(header + pad + noteBytes + "\r\n\r\n")
                << fillerRows + QStringList{QStringLiteral("/M|") + QString::fromLatin1(pad) + note}
                << ReaderFixture::InitialFolder;

            // Header field, read character by character, after lines of a count that is
            // dropped: the same around its boundary.
            QString headerTemplate;
            QByteArray start;
            for (int i = 0; i < fillers; ++i) {
                headerTemplate += QStringLiteral("#%N\r\n");
                start += "#" + QByteArray(fillerLength, '7') + "\r\n";
            }
            headerTemplate += QStringLiteral("#%D.");
            start += "#/";
            const QByteArray folder(boundary + shift - start.size(), 'd');
            QTest::newRow("characters in a header field at " + tag)
                << headerTemplate << QByteArray(start + folder + noteBytes + ".\r\n/N/b\r\n")
                << QStringList{QStringLiteral("/N|b")}
                << QStringLiteral("/") + QString::fromLatin1(folder) + note;
        }
    }
}

void TestReaderDamage::blockBoundaries()
{
    QFETCH(QString, header);
    QFETCH(QByteArray, file);
    QFETCH(QStringList, entries);
    QFETCH(QString, folder);

    ReaderFixture f;
    f.addFormat(header, QStringLiteral("%F"), QString());
    QCOMPARE(f.load(f.write(file)), PlayListReader::Result::Finished);
    QCOMPARE(f.reporter.texts(), QStringList());
    QCOMPARE(f.folder, folder);
    QCOMPARE(rowTexts(f.entries), entries);
}

void TestReaderDamage::manyLinesOfMixedLengths()
{
    // Several megabytes of lines of every length, some with CR LF and some with LF, some in
    // UTF-8 and some in Latin-1: every entry loads exactly, whatever falls on a block end.
    QRandomGenerator random(7);
    QByteArray file = "#EXTM3U\r\n";
    QStringList expected;
    while (file.size() < (6 << 20)) {
        const int length = int(random.bounded(600));
        QString name;
        QByteArray bytes;
        const bool latin1 = random.bounded(10) == 0;
        for (int i = 0; i < length; ++i) {
            const QChar c = random.bounded(8) == 0 ? QChar(u'ü') : QChar(u'a' + random.bounded(26));
            name.append(c);
        }
        bytes = latin1 ? name.toLatin1() : name.toUtf8();
        const QByteArray folder = "/F" + QByteArray::number(random.bounded(3));
        file += folder + "/" + bytes + (random.bounded(2) ? "\r\n" : "\n");
        expected.append(QString::fromLatin1(folder) + QLatin1Char('|') + name);
    }
    file += "\r\n";

    ReaderFixture f;
    f.addFormat(QStringLiteral("#EXTM3U"), QStringLiteral("%F"), QString());
    QCOMPARE(f.load(f.write(file)), PlayListReader::Result::Finished);
    QCOMPARE(f.reporter.texts(), QStringList());
    QCOMPARE(f.entries.size(), expected.size());
    QCOMPARE(rowTexts(f.entries), expected);
}

QTEST_GUILESS_MAIN(TestReaderDamage)
#include "tst_readerdamage.moc"

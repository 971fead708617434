/*
 * Checks loading play lists through stored formats, where header, body and footer templates are
 * matched against a file's text. Data tables hold the templates, the file's bytes and the expected
 * outcome; the checking methods store the format in a fresh ReaderFixture, write the file and load
 * it. A matching file must finish without a message, a mismatch must stop with one report and keep
 * the entries read so far, and a file that cannot be opened or read must end with a result of its
 * own. Several tests also compare the number of open descriptors before and after the load.
 */
#include "formatcatalogue.h"
#include "literals.h"
#include "readerfixture.h"
#include "testformatoptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

QString utf8Text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// The text expected wherever the file's characters differ from the template; a wrong code in a
// template is reported with a text that names the code.
const QString Mismatch =
    QStringLiteral("The file format of this file does not match its extension.");

// The longest line a load accepts, in bytes.
constexpr qsizetype OneMiB = 1 << 20;

// Puts something that is no readable play list at path, under the fixture's folder; false
// when this user cannot be refused it. A set-up that fails fails the test.
using OpenFault = bool (*)(ReaderFixture &f, const QString &path);

// Gives true even when the step failed: qFail has then marked the test as failed, and false stays
// free to mean that the row should be skipped. The caller therefore has to ask currentTestFailed
// before it goes on.
bool setUp(bool done, const char *what)
{
    if (!done)
        QTest::qFail(what, __FILE__, __LINE__);
    return true;
}

// Leaves the path without a file, so the load has to fail because nothing is there.
bool nothingThere(ReaderFixture &, const QString &)
{
    return true;
}

bool makeFolder(ReaderFixture &, const QString &path)
{
    return setUp(QDir().mkdir(path), "no folder could be made");
}

// Opened for reading, a pipe without a writer would block the load for ever.
bool makePipe(ReaderFixture &, const QString &path)
{
    // The mode 0600 lets this user open the pipe, so a refusal has to come from the reader's look
    // at the kind of file and not from missing permissions.
    return setUp(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0,
                 "no named pipe could be made");
}

bool linkToPipe(ReaderFixture &f, const QString &path)
{
    // The pipe gets a name of its own and the link takes the path to be loaded, so the reader must
    // judge what the link leads to.
    const QString pipe = f.dir.filePath(QStringLiteral("pipe.tpl"));
    return makePipe(f, pipe) && setUp(QFile::link(pipe, path), "no link could be made");
}

bool linkToDevice(ReaderFixture &, const QString &path)
{
    // The device opens for reading and never reaches an end, so a reader that took it for a file
    // would be fed NUL bytes without limit.
    return setUp(QFile::link(QStringLiteral("/dev/zero"), path), "no link could be made");
}

bool makeUnreadableFile(ReaderFixture &f, const QString &path)
{
    f.write("#EXTM3U\r\n/M/a\r\n", QFileInfo(path).fileName());
    setUp(QFile::setPermissions(path, QFileDevice::WriteOwner), "the file kept its permissions");
    // Root can open the file in spite of its permissions. The trial open then succeeds, false is
    // returned and the row is skipped.
    return !QFile(path).open(QIODevice::ReadOnly);
}

} // namespace

// Lets the function pointer be a data column, so each row of openFailures_data carries its own
// set-up.
Q_DECLARE_METATYPE(OpenFault)

// Matching play-list files against their format's templates: what loads, what is reported.
class TestPlayListReader : public QObject
{
    Q_OBJECT

private slots:
    void loads_data();
    void loads();
    void reports_data();
    void reports();
    void longLinesAndTemplates();
    void stopsWithoutReport_data();
    void stopsWithoutReport();
    void openFailures_data();
    void openFailures();
    void readFailures_data();
    void readFailures();
    void unknownExtension();
    void linesNotUtf8NameTheirFiles_data();
    void linesNotUtf8NameTheirFiles();
    void loadAfterStoppedLoad();
};

// Entries are written as "folder|name", and a file in the root has nothing before the bar. In the
// templates %F is an entry's full name, %d its folder, %f its name and %n its number; %D is the
// list's folder and %N the number of files, which belong in the header and footer.
void TestPlayListReader::loads_data()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("footer");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("folder");

    const QString initial = ReaderFixture::InitialFolder;
    const QString m3u = QStringLiteral("#EXTM3U");
    const QString full = QStringLiteral("%F");

    // With an empty footer template the first empty line ends the body. The bare "song.mp3" goes
    // to the fixture's default folder.
    QTest::newRow("m3u, empty line ends the body")
        << m3u << full << QString()
        << QByteArray("#EXTM3U\r\n/Music/a.mp3\r\n/Rock/b.mp3\r\nsong.mp3\r\n\r\n")
        << stringList({"/Music|a.mp3", "/Rock|b.mp3", "/default|song.mp3"}) << initial;
    // Neither /M/b.mp3 nor the line of percent signs may have an effect, since the body has ended
    // before them.
    QTest::newRow("lines after an empty line are not read")
        << m3u << full << QString() << QByteArray("#EXTM3U\r\n/M/a.mp3\r\n\r\n/M/b.mp3\r\n%%\r\n")
        << stringList({"/M|a.mp3"}) << initial;
    // The last line has no line break and still counts as a full entry.
    QTest::newRow("end of file ends the body")
        << m3u << full << QString() << QByteArray("#EXTM3U\r\n/M/a.mp3\r\n/M/b.mp3")
        << stringList({"/M|a.mp3", "/M|b.mp3"}) << initial;
    QTest::newRow("no entries") << m3u << full << QString() << QByteArray("#EXTM3U\r\n\r\n")
                                << QStringList() << initial;
    // "/a.mp3" is cut at its only slash, which leaves an empty folder. "dir/" is relative and has
    // an empty name, so the list's folder is put before it.
    QTest::newRow("root folder stays empty")
        << m3u << full << QString() << QByteArray("#EXTM3U\r\n/a.mp3\r\ndir/\r\n")
        << stringList({"|a.mp3", "@/dir|"}) << initial;
    // Lines that can be taken as bytes and lines that need characters, in one list: each comes
    // out as it would alone.
    QTest::newRow("bytes and characters mixed")
        << QString() << QStringLiteral("%n|%d|%f") << QStringLiteral("end")
        << QByteArray("1|/a|x\r\n2|/caf\xe9|y\r\n3|/\xc3\xa9|z\r\n4|rel|w\r\n5|/a|v\r\n"
                      "6||u\r\n7|http://h/p|t\r\nend\r\n")
        << stringList({"/a|x", "/café|y", "/é|z", "@/rel|w", "/a|v", "/default|u", "http://h/p|t"})
        << initial;
    // "a.mp3;" leaves %d empty and gives /default, while "/" means the root and gives an empty
    // folder. The two lines with \xe9 ask for the same result from text that is not UTF-8.
    QTest::newRow("an empty folder field gives the default folder, / the root")
        << QString() << QStringLiteral("%f;%d") << QString()
        << QByteArray("a.mp3;\r\nb.mp3;/\r\nc\xe9.mp3;\r\nd\xe9.mp3;/\r\n")
        << stringList({"/default|a.mp3", "|b.mp3", "/default|cé.mp3", "|dé.mp3"}) << initial;
    QTest::newRow("footer start with non-ASCII")
        << QString() << QStringLiteral("%F") << QStringLiteral("Ende ü")
        << QByteArray("/M/a\r\n/M/\xc3\xbc\r\nEnde \xc3\xbc\r\n") << stringList({"/M|a", "/M|ü"})
        << initial;
    // In the first line %n takes "12", %f takes "a b" up to the "=", %d takes "/x" up to the digit
    // and the last %n takes "1". In the second the space before 45 stays in the folder.
    QTest::newRow("number beside a name, name beside a number")
        << QString() << QStringLiteral("%n%f=%d%n") << QString()
        << QByteArray("12a b=/x1\r\n3\xc3\xa9=/y/z 45\r\n") << stringList({"/x|a b", "/y/z |é"})
        << initial;
    QTest::newRow("empty header: the first line is a body line")
        << QString() << full << QString() << QByteArray("/M/a.mp3\r\n\r\n")
        << stringList({"/M|a.mp3"}) << initial;

    const QString pls = QStringLiteral("[playlist]");
    const QString plsBody = QStringLiteral("File%n=%F");
    const QString plsFooter = QStringLiteral("NumberOfEntries=%N");
    QTest::newRow("pls") << pls << plsBody << plsFooter
                         << QByteArray("[playlist]\r\nFile1=/M/a.mp3\r\nFile2=/M/b.mp3\r\n"
                                       "NumberOfEntries=2\r\n")
                         << stringList({"/M|a.mp3", "/M|b.mp3"}) << initial;
    // File7 is the second entry and the footer claims 7 of them: the digits have to be there, but
    // their values are not compared with anything.
    QTest::newRow("pls, count not checked")
        << pls << plsBody << plsFooter
        << QByteArray("[playlist]\r\nFile1=/M/a.mp3\r\nFile7=/M/b.mp3\r\nNumberOfEntries=7")
        << stringList({"/M|a.mp3", "/M|b.mp3"}) << initial;

    QTest::newRow("number, run, name")
        << QString() << QStringLiteral("%n. %f") << QString() << QByteArray("12. a.mp3\r\n")
        << stringList({"/default|a.mp3"}) << initial;
    // %d stops at the first slash, so "Music/Rock/a.mp3" gives the folder "Music" and a name that
    // still holds a slash. In "/b.mp3" %d is empty, hence the default folder.
    QTest::newRow("folder ends at the first separator")
        << QString() << QStringLiteral("%d/%f") << QString()
        << QByteArray("Music/Rock/a.mp3\r\n/b.mp3\r\n")
        << stringList({"@/Music|Rock/a.mp3", "/default|b.mp3"}) << initial;
    // %n takes all the digits it finds: "12a.mp3" leaves "a.mp3", and "123" leaves an empty name,
    // which is still an entry.
    QTest::newRow("digits before the name")
        << QString() << QStringLiteral("%n%f") << QString() << QByteArray("12a.mp3\r\n123\r\n")
        << stringList({"/default|a.mp3", "/default|"}) << initial;
    // A text field before a number ends at the first digit, wherever that is: "a.mp312" is cut
    // into "a.mp" and 312, not into "a.mp3" and 12.
    QTest::newRow("name cut at its first digit")
        << QString() << QStringLiteral("%f%n") << QString()
        << QByteArray("song.wav12\r\na.mp312\r\n")
        << stringList({"/default|song.wav", "/default|a.mp"}) << initial;
    // The cut comes right at the digit, so the space before the 7 stays at the end of the name.
    QTest::newRow("full name before a number")
        << QString() << QStringLiteral("%F%n") << QString() << QByteArray("/M/song 7\r\n")
        << stringList({"/M|song "}) << initial;
    // %n uses up the whole line. The name is then empty, and the missing "|end" is no mismatch.
    QTest::newRow("rest of the template after a used-up line is not matched")
        << QString() << QStringLiteral("%n%f|end") << QString() << QByteArray("12\r\n")
        << stringList({"/default|"}) << initial;

    QTest::newRow("header folder") << QStringLiteral("#Folder=%D") << full << QString()
                                   << QByteArray("#Folder=/Music\r\n/M/a.mp3\r\n")
                                   << stringList({"/M|a.mp3"}) << QStringLiteral("/Music");
    // The digits end at the slash, so 3 is the count and the rest of the line is the folder.
    QTest::newRow("count, then folder")
        << QStringLiteral("%N%D") << full << QString() << QByteArray("3/Music\r\n") << QStringList()
        << QStringLiteral("/Music");
    QTest::newRow("folder, then count")
        << QStringLiteral("%D%N") << full << QString() << QByteArray("/Music12\r\n")
        << QStringList() << QStringLiteral("/Music");
    // The same cut at the first digit as in the body: "/Mp312" gives the folder "/Mp" and the
    // count 312.
    QTest::newRow("folder cut at its first digit")
        << QStringLiteral("%D%N") << full << QString() << QByteArray("/Mp312\r\n") << QStringList()
        << QStringLiteral("/Mp");
    // The field runs up to the literal text after it, which starts with a quote and ">". The quote
    // inside "/Mu\"sic" is followed by "s", so it does not end the field.
    QTest::newRow("field between literals over lines")
        << QStringLiteral("<list dir=\"%D\">\r\n<items>") << full << QString()
        << QByteArray("<list dir=\"/Mu\"sic\">\r\n<items>\r\n/M/a.mp3\r\n")
        << stringList({"/M|a.mp3"}) << QStringLiteral("/Mu\"sic");
    // In the header "%%" stands for one percent sign; reports_data shows that a body template
    // refuses it.
    QTest::newRow("percent in the header")
        << QStringLiteral("100%%") << full << QString() << QByteArray("100%\r\n/M/a.mp3\r\n")
        << stringList({"/M|a.mp3"}) << initial;

    // A footer that begins with a code has no leading text to be recognised by. "1 files" is
    // therefore read as an entry, and the end of the file closes the body.
    QTest::newRow("footer that begins with a code is a body line")
        << m3u << full << QStringLiteral("%N files")
        << QByteArray("#EXTM3U\r\n/M/a.mp3\r\n1 files\r\n")
        << stringList({"/M|a.mp3", "/default|1 files"}) << initial;
    // The start of the line is enough to recognise the footer. Once its template is used up,
    // neither " more" nor the next line is looked at.
    QTest::newRow("literal footer ends the body, nothing after it is read")
        << QString() << full << QStringLiteral("[end]")
        << QByteArray("/M/a.mp3\r\n[end] more\r\n%% \xff garbage\r\n") << stringList({"/M|a.mp3"})
        << initial;
    // The footer is looked for before the body template is tried: "/M/b.mp3" would make a good
    // entry, but it starts with the footer's text.
    QTest::newRow("entry that begins with the footer prefix ends the body")
        << QString() << full << QStringLiteral("/M") << QByteArray("/N/a.mp3\r\n/M/b.mp3\r\n")
        << stringList({"/N|a.mp3"}) << initial;
    // %D is not allowed in a body, but the body template is tried only when there is a line for
    // it. Here the footer follows the header directly, so nothing is reported.
    QTest::newRow("wrong body code unseen without body lines")
        << QStringLiteral("#H") << QStringLiteral("%D") << QStringLiteral("[end]")
        << QByteArray("#H\r\n[end]\r\n") << QStringList() << initial;
    // The literal text in front of the code marks the line as the footer, and the folder is then
    // read from that same line.
    QTest::newRow("footer folder") << QString() << full << QStringLiteral("[end %D]")
                                   << QByteArray("/M/a.mp3\r\n[end /Music]\r\n")
                                   << stringList({"/M|a.mp3"}) << QStringLiteral("/Music");
    QTest::newRow("footer that begins with a code: end of file ends the body")
        << QString() << full << QStringLiteral("%N files") << QByteArray("/M/a.mp3\r\n/M/b.mp3\r\n")
        << stringList({"/M|a.mp3", "/M|b.mp3"}) << initial;
    // With a literal footer an empty line no longer ends the body. It becomes an entry with an
    // empty name in the default folder.
    QTest::newRow("empty line before a literal footer is an entry")
        << QString() << full << QStringLiteral("[end]")
        << QByteArray("/M/a.mp3\r\n\r\n/M/b.mp3\r\n[end]\r\n")
        << stringList({"/M|a.mp3", "/default|", "/M|b.mp3"}) << initial;
    QTest::newRow("footer of several lines")
        << QStringLiteral("<list>") << QStringLiteral("<i>%F</i>")
        << QStringLiteral("</list>\r\n<count>%N</count>\r\n<dir>%D</dir>")
        << QByteArray("<list>\r\n<i>/M/a.mp3</i>\r\n</list>\r\n<count>1</count>\r\n"
                      "<dir>/Music</dir>\r\n")
        << stringList({"/M|a.mp3"}) << QStringLiteral("/Music");
    // An empty first footer line gives no text to look for, so the body ends at the empty line,
    // just as it does without a footer.
    QTest::newRow("footer whose first line is empty has no prefix")
        << QString() << full << QStringLiteral("\r\n[end]")
        << QByteArray("/M/a.mp3\r\n\r\n[end]\r\n") << stringList({"/M|a.mp3"}) << initial;
    // The file stops right after "[1]". A header, by contrast, needs its line break, as a row in
    // reports_data shows.
    QTest::newRow("footer need not end in a line break")
        << QString() << full << QStringLiteral("[end]\r\n[%N]")
        << QByteArray("/M/a.mp3\r\n[end]\r\n[1]") << stringList({"/M|a.mp3"}) << initial;

    // The templates hold CR LF and the file holds LF alone: a line break in a template matches the
    // kind of line end the file uses.
    QTest::newRow("LF line ends") << QStringLiteral("<list>\r\n#Folder=%D") << full
                                  << QStringLiteral("</list>\r\n%N")
                                  << QByteArray(
                                         "<list>\n#Folder=/Music\n/M/a.mp3\n/M/b.mp3\n</list>\n2\n")
                                  << stringList({"/M|a.mp3", "/M|b.mp3"})
                                  << QStringLiteral("/Music");
    QTest::newRow("LF after a header that ends in a literal")
        << m3u << full << QString() << QByteArray("#EXTM3U\n/M/a.mp3\n\n")
        << stringList({"/M|a.mp3"}) << initial;
    QTest::newRow("LF inside a field's literal run")
        << QStringLiteral("[%D]\r\n[x]") << full << QString()
        << QByteArray("[/Music]\n[x]\n/M/a.mp3\n") << stringList({"/M|a.mp3"})
        << QStringLiteral("/Music");
    // The opposite case: LF in the template must match CR LF in the file.
    QTest::newRow("template with LF line breaks")
        << QStringLiteral("<a>\n<b>") << full << QString() << QByteArray("<a>\r\n<b>\r\n/M/x\r\n")
        << stringList({"/M|x"}) << initial;
    QTest::newRow("lone CR ends a body line")
        << QString() << full << QString() << QByteArray("/M/a.mp3\r/M/b.mp3\r\n")
        << stringList({"/M|a.mp3", "/M|b.mp3"}) << initial;

    // The characters take two, three and four bytes, and the literal text after %D is itself
    // non-ASCII, so the end of the field must be found correctly beyond ASCII.
    QTest::newRow("UTF-8") << QStringLiteral("#Ordner=%D – ♫") << full << QString()
                           << QByteArray("#Ordner=/Musik/Sigur R\xc3\xb3s \xe2\x80\x93 \xe2\x99\xab"
                                         "\r\n/Musik/Bj\xc3\xb6rk \xf0\x9f\x8e\xb5.mp3\r\n")
                           << stringList({"/Musik|Björk 🎵.mp3"}) << utf8Text("/Musik/Sigur Rós");
    // The encoding is decided line by line: only the line with \xf6 is read as Latin-1, and its
    // neighbours keep their UTF-8 reading.
    QTest::newRow("Latin-1 line between UTF-8 lines")
        << m3u << full << QString()
        << QByteArray(
               "#EXTM3U\r\n/M/R\xc3\xb3s.mp3\r\n/M/Bj\xf6rk.mp3\r\n/M/\xc3\xa9t\xc3\xa9.mp3\r\n")
        << stringList({"/M|Rós.mp3", "/M|Björk.mp3", "/M|été.mp3"}) << initial;
    // C3 starts a two-byte sequence, but the line ends after it. The line is therefore read as
    // Latin-1, where C3 is one character, written C3 83 in UTF-8.
    QTest::newRow("UTF-8 sequence cut at the line end")
        << m3u << full << QString() << QByteArray("#EXTM3U\r\n/M/a\xc3\r\n")
        << stringList({"/M|a\xc3\x83"}) << initial;
    QTest::newRow("Latin-1 header field")
        << QStringLiteral("#Folder=%D") << full << QString() << QByteArray("#Folder=/M\xfcsik\r\n")
        << QStringList() << utf8Text("/Müsik");

    // Line ends of CR alone; the header's line break is the CR, not the CR and what follows.
    QTest::newRow("CR line ends") << m3u << full << QString()
                                  << QByteArray("#EXTM3U\r/music/a.mp3\r/music/b.mp3\r\r")
                                  << stringList({"/music|a.mp3", "/music|b.mp3"}) << initial;
    QTest::newRow("CR line ends, header ends in a field")
        << QStringLiteral("#%D") << full << QString() << QByteArray("#/Music\r/M/a.mp3\r")
        << stringList({"/M|a.mp3"}) << QStringLiteral("/Music");
    QTest::newRow("CR line ends, footer of several lines")
        << QStringLiteral("<list>") << QStringLiteral("<i>%F</i>")
        << QStringLiteral("</list>\r\n<dir>%D</dir>")
        << QByteArray("<list>\r<i>/M/a.mp3</i>\r</list>\r<dir>/Music</dir>\r")
        << stringList({"/M|a.mp3"}) << QStringLiteral("/Music");
    // The CR alone completes the header's line break even though nothing follows it to show
    // whether an LF would come.
    QTest::newRow("end of file after the header's CR")
        << m3u << full << QString() << QByteArray("#EXTM3U\r") << QStringList() << initial;

    // Three characters are left for the rest of the line: "/M/" in the body, "#/" and "y" in the
    // header. Both lines are then exactly 1 MiB long, with the line break not counted.
    const QByteArray longest(OneMiB - 3, 'x');
    QTest::newRow("lines of exactly the longest length")
        << QStringLiteral("#%D") << full << QString()
        << QByteArray("#/" + longest + "y\r\n/M/" + longest + "\r\n")
        << QStringList{QStringLiteral("/M|") + QString::fromLatin1(longest)}
        << QStringLiteral("/") + QString::fromLatin1(longest) + QLatin1Char('y');

    QTest::newRow("byte-order mark before the header")
        << m3u << full << QString() << QByteArray("\xef\xbb\xbf#EXTM3U\r\n/M/a.mp3\r\n")
        << stringList({"/M|a.mp3"}) << initial;
    QTest::newRow("byte-order mark, no header")
        << QString() << full << QString() << QByteArray("\xef\xbb\xbf/M/a.mp3\r\n")
        << stringList({"/M|a.mp3"}) << initial;
    // The second mark is ordinary text. It stands before the slash, so the path no longer starts
    // at the root and is taken from the list's folder.
    QTest::newRow("only the first byte-order mark is skipped")
        << QString() << full << QString() << QByteArray("\xef\xbb\xbf\xef\xbb\xbf/M/a\r\n")
        << QStringList{QStringLiteral("@/") + QChar(0xFEFF) + QStringLiteral("/M|a")} << initial;

    // The length is given because the text would otherwise end at its first NUL; it is 9 + 11 + 3
    // + 10 = 33 bytes. A line that holds just a NUL is not empty, so it does not end the body.
    QTest::newRow("NUL bytes are text")
        << m3u << full << QString() << QByteArray("#EXTM3U\r\n/M/a\0.mp3\r\n\0\r\n/M/b.mp3\r\n", 33)
        << QStringList{QStringLiteral("/M|a") + QChar(0) + QStringLiteral(".mp3"),
                       QStringLiteral("/default|") + QChar(0), QStringLiteral("/M|b.mp3")}
        << initial;
}

void TestPlayListReader::loads()
{
    QFETCH(QString, header);
    QFETCH(QString, body);
    QFETCH(QString, footer);
    QFETCH(QByteArray, file);
    QFETCH(QStringList, entries);
    QFETCH(QString, folder);

    ReaderFixture f;
    f.addFormat(header, body, footer);
    const QString path = f.write(file);
    // Counted after the file has been written and closed, so a difference after the load can come
    // only from the load.
    const int openFiles = ReaderFixture::openFileCount();

    QCOMPARE(f.load(path), PlayListReader::Result::Finished);
    QCOMPARE(f.reporter.texts(), QStringList());
    // "@" stands for the list's folder, which a relative folder is taken from.
    entries.replaceInStrings(QStringLiteral("@"), f.dir.path());
    QCOMPARE(rowTexts(f.entries), entries);
    QCOMPARE(f.folder, folder);
    QCOMPARE(ReaderFixture::openFileCount(), openFiles);
}

// Each row must stop the load with a single message. The entries column is empty where no body
// line was accepted, not the fixture's initial entry, because matching starts with a cleared list.
// The folder keeps its initial value until a %D has been read.
void TestPlayListReader::reports_data()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("footer");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("entries"); // what the report leaves
    QTest::addColumn<QString>("folder");

    const QString initial = ReaderFixture::InitialFolder;
    const QString full = QStringLiteral("%F");
    // The return type is spelt out because a lambda would otherwise return a value, and the data
    // must go into the row that QTest holds.
    const auto row = [](const char *name) -> QTestData & { return QTest::newRow(name); };

    // Header
    row("character after the header")
        << QStringLiteral("abc") << full << QString() << QByteArray("abcd\r\n") << Mismatch
        << QStringList() << initial;
    row("header literal differs") << QStringLiteral("#EXTM3U") << full << QString()
                                  << QByteArray("#EXTM3X\r\n") << Mismatch << QStringList()
                                  << initial;
    // "%%" asks for a percent sign as the fourth character, where the file has a 0.
    row("header %% against another character")
        << QStringLiteral("100%%") << full << QString() << QByteArray("1000\r\n") << Mismatch
        << QStringList() << initial;
    // The codes of a single entry (%n, %f, %d and %F) are refused in a header, each with its own
    // name in the message.
    row("header %n") << QStringLiteral("#%n") << full << QString() << QByteArray("#1\r\n")
                     << utf8Text("File Number code (%n) is not allowed in Header section")
                     << QStringList() << initial;
    row("header %f") << QStringLiteral("%f") << full << QString() << QByteArray("x\r\n")
                     << utf8Text("File Name code (%f) is not allowed in Header section")
                     << QStringList() << initial;
    row("header %d") << QStringLiteral("%d") << full << QString() << QByteArray("x\r\n")
                     << utf8Text("File Folder code (%d) is not allowed in Header section")
                     << QStringList() << initial;
    row("header %F") << QStringLiteral("%F") << full << QString() << QByteArray("x\r\n")
                     << utf8Text("Full File Name code (%F) is not allowed in Header section")
                     << QStringList() << initial;
    row("header %x") << QStringLiteral("%x") << full << QString() << QByteArray("x\r\n")
                     << utf8Text("Unrecognised code (%x) in Header section") << QStringList()
                     << initial;
    // A percent sign at the very end has no letter after it, so the message shows "(%)" alone.
    row("header ends in %") << QStringLiteral("abc%") << full << QString() << QByteArray("abc\r\n")
                            << utf8Text("Unrecognised code (%) in Header section") << QStringList()
                            << initial;
    // Neighbouring codes work where digits mark the border, as in %D%N. Between two folders there
    // is no such border, so the pair is refused.
    row("header %D%D")
        << QStringLiteral("%D%D") << full << QString() << QByteArray("/M\r\n")
        << utf8Text(
               "Can not have Displayed Folder code (%D) immediatley preceeding a (D) code.  Sorry.")
        << QStringList() << initial;
    // Two rules are broken here, as %n may not stand in a header at all. The message about the
    // pair must win.
    row("adjacency before section: header %D%n")
        << QStringLiteral("%D%n") << full << QString() << QByteArray("/M1\r\n")
        << utf8Text(
               "Can not have Displayed Folder code (%D) immediatley preceeding a (n) code.  Sorry.")
        << QStringList() << initial;
    // The unknown letter is reported as the neighbour of %N and not as an unrecognised code, again
    // because the pair is checked first.
    row("header %N%x") << QStringLiteral("%N%x") << full << QString() << QByteArray("1\r\n")
                       << utf8Text("Can not have Total Number of Files code (%N) immediatley "
                                   "preceeding a (x) code.  Sorry.")
                       << QStringList() << initial;
    // With no letter after the last percent sign, the brackets for the second code stay empty.
    row("header %D% at the end")
        << QStringLiteral("%D%") << full << QString() << QByteArray("/M\r\n")
        << utf8Text(
               "Can not have Displayed Folder code (%D) immediatley preceeding a () code.  Sorry.")
        << QStringList() << initial;
    // By the time %q is reached, %D has already taken "/Music". The report does not undo that, so
    // the new folder is expected together with an error.
    row("folder set before a later header report")
        << QStringLiteral("[%D]%q") << full << QString() << QByteArray("[/Music]x\r\n")
        << utf8Text("Unrecognised code (%q) in Header section") << QStringList()
        << QStringLiteral("/Music");

    // End of file where the header still needs characters
    row("end of file in the header") << QStringLiteral("#EXTM3U") << full << QString()
                                     << QByteArray("#EXT") << Mismatch << QStringList() << initial;
    // All seven characters match, but a header is complete only with its line break, and the file
    // ends before it.
    row("end of file before the header's line break")
        << QStringLiteral("#EXTM3U") << full << QString() << QByteArray("#EXTM3U") << Mismatch
        << QStringList() << initial;
    // The file ends inside "</f>", so the field's end is never found. The folder must keep its
    // initial value instead of taking the part read so far.
    row("end of file in a header field")
        << QStringLiteral("<f>%D</f>") << full << QString() << QByteArray("<f>/Music</") << Mismatch
        << QStringList() << initial;
    // No digit comes to end %D, and the end of the file does not stand in for one: the folder
    // stays as it was.
    row("end of file in a header %D%N")
        << QStringLiteral("%D%N") << full << QString() << QByteArray("/Music") << Mismatch
        << QStringList() << initial;
    row("end of file in a header %N%D") << QStringLiteral("%N%D") << full << QString()
                                        << QByteArray("12") << Mismatch << QStringList() << initial;
    // With nothing between "=" and the line break, the field takes the break itself, which is why
    // the expected folder is "\r\n". The file then ends while the header still needs a break.
    row("empty header field looks past its line")
        << QStringLiteral("#Folder=%D") << full << QString() << QByteArray("#Folder=\r\n")
        << Mismatch << QStringList() << QStringLiteral("\r\n");

    // Body
    row("body literal differs") << QString() << QStringLiteral("x%F") << QString()
                                << QByteArray("x/M/a\r\ny/M/b\r\n") << Mismatch
                                << stringList({"/M|a"}) << initial;
    // The literal ".mp3" is found, but an "x" is left over. The body template must account for the
    // whole line.
    row("last body run differs in length")
        << QString() << QStringLiteral("%F.mp3") << QString() << QByteArray("/M/a.mp3x\r\n")
        << Mismatch << QStringList() << initial;
    // The line is a proper start of the template's text, but it ends before the "e" of "File", and
    // the next line is not drawn in to complete it.
    row("line ends inside a body run")
        << QString() << QStringLiteral("File%n=%F") << QString() << QByteArray("Fil\r\n")
        << Mismatch << QStringList() << initial;
    row("run after a body field not in the line")
        << QString() << QStringLiteral("%f.mp3") << QString() << QByteArray("a.ogg\r\n") << Mismatch
        << QStringList() << initial;
    // "a1" gives the name "a" and the number 1. "abc" has no digit for %n, so the load stops there
    // and the first entry stays.
    row("no digit after a body text field")
        << QString() << QStringLiteral("%f%n") << QString() << QByteArray("a1\r\nabc\r\n")
        << Mismatch << stringList({"/default|a"}) << initial;
    // %D and %N describe the list as a whole, so a body template that holds one is refused at its
    // first line.
    row("body %D") << QString() << QStringLiteral("%D") << QString() << QByteArray("x\r\n")
                   << utf8Text("Displayed Folder code (%D) is not allowed in Body section")
                   << QStringList() << initial;
    row("body %N") << QString() << QStringLiteral("%N") << QString() << QByteArray("x\r\n")
                   << utf8Text("Total Number of Files code (%N) is not allowed in Body section")
                   << QStringList() << initial;
    row("body %x") << QString() << QStringLiteral("%x") << QString() << QByteArray("x\r\n")
                   << utf8Text("Unrecognised code (%x) in Body section") << QStringList()
                   << initial;
    // A body template has no escape for a percent sign: the pair that a header accepts is an
    // unrecognised code here.
    row("body %%") << QString() << QStringLiteral("100%% %f") << QString()
                   << QByteArray("100 a\r\n") << utf8Text("Unrecognised code (%%) in Body section")
                   << QStringList() << initial;
    // The "a" matches first, and then the lone percent sign is met, so the report names the
    // template although the line differs from it as well.
    row("body ends in %") << QString() << QStringLiteral("a%") << QString() << QByteArray("ab\r\n")
                          << utf8Text("Unrecognised code (%) in Body section") << QStringList()
                          << initial;
    // This pair has a message of its own, which points to %F as the code to use.
    row("body %d%f") << QString() << QStringLiteral("%d%f") << QString() << QByteArray("ab\r\n")
                     << utf8Text(
                            "Can not have File Folder code (%d) immediatley preceeding a File Name "
                            "(%f) code.  Use a Full File Name code (%F) instead.")
                     << QStringList() << initial;
    row("body %F%f") << QString() << QStringLiteral("%F%f") << QString() << QByteArray("ab\r\n")
                     << utf8Text(
                            "Can not have Full File Name code (%F) immediatley preceeding a (f) "
                            "code.  Sorry.")
                     << QStringList() << initial;
    row("body %F% at the end")
        << QString() << QStringLiteral("%F%") << QString() << QByteArray("ab\r\n")
        << utf8Text(
               "Can not have Full File Name code (%F) immediatley preceeding a () code.  Sorry.")
        << QStringList() << initial;
    // Both codes take digits, so nothing would tell where the first number ends.
    row("body %n%n") << QString() << QStringLiteral("%n%n") << QString() << QByteArray("1\r\n")
                     << utf8Text(
                            "Can not have File Number code (%n) immediatley preceeding a (n) code. "
                            " Sorry.")
                     << QStringList() << initial;
    row("body %f%d") << QString() << QStringLiteral("%f%d") << QString() << QByteArray("a\r\n")
                     << utf8Text(
                            "Can not have File Name code (%f) immediatley preceeding a (d) code.  "
                            "Sorry.")
                     << QStringList() << initial;
    row("body %d%F") << QString() << QStringLiteral("%d%F") << QString() << QByteArray("a\r\n")
                     << utf8Text(
                            "Can not have File Folder code (%d) immediatley preceeding a (F) code. "
                            " Sorry.")
                     << QStringList() << initial;
    // The third body line starts with "<j>" where "<i>" is needed. Entries a and b and the
    // header's folder stay, and the matching line for /M/d after it is not read.
    row("failure at the third line keeps two entries and the folder")
        << QStringLiteral("#Folder=%D") << QStringLiteral("<i>%F</i>") << QStringLiteral("</list>")
        << QByteArray("#Folder=/Music\r\n<i>/M/a</i>\r\n<i>/M/b</i>\r\n<j>/M/c</j>\r\n"
                      "<i>/M/d</i>\r\n</list>\r\n")
        << Mismatch << stringList({"/M|a", "/M|b"}) << QStringLiteral("/Music");

    // Footer
    row("footer literal differs") << QString() << full << QStringLiteral("[end]\r\n[x]")
                                  << QByteArray("/M/a\r\n[end]\r\n[y]\r\n") << Mismatch
                                  << stringList({"/M|a"}) << initial;
    // "[end]" marks the line as the footer, so it cannot be an entry. The template goes on with a
    // line break there, so "more" is a mismatch, whereas text after the last footer line is
    // ignored.
    row("footer line longer than the footer's first line")
        << QString() << full << QStringLiteral("[end]\r\n[x]")
        << QByteArray("/M/a\r\n[end]more\r\n[x]\r\n") << Mismatch << stringList({"/M|a"})
        << initial;
    // A wrong code in the footer shows up only once the footer is reached, so the entry before it
    // has been read and stays.
    row("footer %n") << QString() << full << QStringLiteral("[end]%n")
                     << QByteArray("/M/a\r\n[end]1\r\n")
                     << utf8Text("File Number code (%n) is not allowed in Footer section")
                     << stringList({"/M|a"}) << initial;
    row("footer %F") << QString() << full << QStringLiteral("[end]%F")
                     << QByteArray("/M/a\r\n[end]1\r\n")
                     << utf8Text("Full File Name code (%F) is not allowed in Footer section")
                     << stringList({"/M|a"}) << initial;
    row("footer %q") << QString() << full << QStringLiteral("[end]%q")
                     << QByteArray("/M/a\r\n[end]1\r\n")
                     << utf8Text("Unrecognised code (%q) in Footer section") << stringList({"/M|a"})
                     << initial;
    row("footer ends in %") << QString() << full << QStringLiteral("[end]%")
                            << QByteArray("/M/a\r\n[end]1\r\n")
                            << utf8Text("Unrecognised code (%) in Footer section")
                            << stringList({"/M|a"}) << initial;
    row("footer %N%N") << QString() << full << QStringLiteral("[end]%N%N")
                       << QByteArray("/M/a\r\n[end]12\r\n")
                       << utf8Text(
                              "Can not have Total Number of Files code (%N) immediatley preceeding "
                              "a (N) code.  Sorry.")
                       << stringList({"/M|a"}) << initial;
    // The footer has begun, so its missing part is a mismatch of the format. A file that ends
    // before any footer line gets a different message, tested in stopsWithoutReport.
    row("end of file in the footer")
        << QString() << full << QStringLiteral("[end]\r\n[more]")
        << QByteArray("/M/a\r\n[end]\r\n[mo") << Mismatch << stringList({"/M|a"}) << initial;
    // The closing bracket never comes, so the folder is not taken over, just as in an unfinished
    // header field.
    row("end of file in a footer field")
        << QString() << full << QStringLiteral("[end %D]") << QByteArray("/M/a\r\n[end /Music\r\n")
        << Mismatch << stringList({"/M|a"}) << initial;
}

void TestPlayListReader::reports()
{
    QFETCH(QString, header);
    QFETCH(QString, body);
    QFETCH(QString, footer);
    QFETCH(QByteArray, file);
    QFETCH(QString, message);
    QFETCH(QStringList, entries);
    QFETCH(QString, folder);

    ReaderFixture f;
    f.addFormat(header, body, footer);
    const QString path = f.write(file);
    const int openFiles = ReaderFixture::openFileCount();

    QCOMPARE(f.load(path), PlayListReader::Result::Stopped);
    // The text is compared as a whole, so any change to the reader's wording has to be made in the
    // table as well.
    QCOMPARE(f.reporter.texts(), QStringList{message});
    QCOMPARE(f.reporter.messages.first().kind, RecordingReporter::Kind::FormatError);
    // A format error also hands over the path of the file; the failures tested further down must
    // leave this list empty.
    QCOMPARE(f.reporter.formatErrorFiles, QStringList{path});
    QCOMPARE(rowTexts(f.entries), entries);
    QCOMPARE(f.folder, folder);
    QCOMPARE(ReaderFixture::openFileCount(), openFiles);
}

void TestPlayListReader::longLinesAndTemplates()
{
    // Lines and templates well past 32,767 characters.
    ReaderFixture f;
    const QString longLiteral(40000, QLatin1Char('h'));
    f.addFormat(longLiteral + QStringLiteral("%D"), QStringLiteral("<%F>"), QString());
    const QByteArray name(100000, 'x');
    const QByteArray folder(70000, 'd');
    const QString path = f.write(longLiteral.toLatin1() + "/" + folder + "\r\n</" + folder + "/" +
                                 name + ">\r\n\r\n");

    QCOMPARE(f.load(path), PlayListReader::Result::Finished);
    QCOMPARE(f.reporter.texts(), QStringList());
    QCOMPARE(f.folder, QLatin1Char('/') + QString::fromLatin1(folder));
    QCOMPARE(f.entries.size(), 1);
    QCOMPARE(f.entries.first().fileName, QString::fromLatin1(name));
    QCOMPARE(f.entries.first().folder, QLatin1Char('/') + QString::fromLatin1(folder));
}

void TestPlayListReader::stopsWithoutReport_data()
{
    // Loads that stop on the file rather than the format: a message, no editor, no manager.
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("footer");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("message"); // %1 stands for the path
    QTest::addColumn<qsizetype>("entryCount");

    // Expected only for a footer with leading text. If the footer is empty or begins with a code,
    // the end of the file ends the body normally, as loads_data shows.
    const QString cutShort =
        QStringLiteral("The play list \"%1\" ends before its footer: it may have been cut short.");
    const QByteArray limit(OneMiB, 'x');
    QTest::newRow("cut before a literal footer")
        << QString() << QStringLiteral("[end]") << QByteArray("/M/a.mp3\r\n/M/b.mp3\r\n")
        << cutShort << qsizetype(2);
    // "/M/b" has no line break but is still taken as the second entry before the missing footer is
    // noticed.
    QTest::newRow("cut before a footer of several lines")
        << QStringLiteral("<list>") << QStringLiteral("</list>\r\n<count>%N</count>")
        << QByteArray("<list>\r\n/M/a.mp3\r\n/M/b") << cutShort << qsizetype(2);
    // CR LF and LF each count as one line end, so the long line is the third. The entry after it
    // is not read, which leaves two.
    QTest::newRow("overlong body line")
        << QString() << QString() << QByteArray("/M/a\r\n/M/b\n/M/" + limit + "\r\n/M/c\r\n")
        << QStringLiteral("Line 3 of the play list \"%1\" is longer than 1 MiB: the load stops "
                          "there.")
        << qsizetype(2);
    // A lone CR counts as a line end too. The slash before the 1 MiB of text puts the line one
    // byte over the limit.
    QTest::newRow("overlong last line without a line break")
        << QString() << QString() << QByteArray("/M/a\r/" + limit)
        << QStringLiteral("Line 2 of the play list \"%1\" is longer than 1 MiB: the load stops "
                          "there.")
        << qsizetype(1);
    // The line number counts from the top of the file, header lines included.
    QTest::newRow("overlong header line")
        << QStringLiteral("#\r\n#%D") << QString() << QByteArray("#\r\n#/" + limit + "\r\n/M/a\r\n")
        << QStringLiteral("Line 2 of the play list \"%1\" is longer than 1 MiB: the load stops "
                          "there.")
        << qsizetype(0);
    // The limit holds for a line already recognised as the footer, and the entry read before it
    // stays.
    QTest::newRow("overlong footer line")
        << QString() << QStringLiteral("[end %D]") << QByteArray("/M/a\r\n[end /" + limit + "]\r\n")
        << QStringLiteral("Line 2 of the play list \"%1\" is longer than 1 MiB: the load stops "
                          "there.")
        << qsizetype(1);
}

void TestPlayListReader::stopsWithoutReport()
{
    QFETCH(QString, header);
    QFETCH(QString, footer);
    QFETCH(QByteArray, file);
    QFETCH(QString, message);
    QFETCH(qsizetype, entryCount);

    ReaderFixture f;
    f.addFormat(header, QStringLiteral("%F"), footer);
    const QString path = f.write(file);
    const int openFiles = ReaderFixture::openFileCount();

    QCOMPARE(f.load(path), PlayListReader::Result::Stopped);
    QCOMPARE(f.reporter.texts(), QStringList{message.arg(path)});
    // These loads stop with the same result as a mismatch; the kind of message and the empty list
    // of format error files tell them apart.
    QCOMPARE(f.reporter.messages.first().kind, RecordingReporter::Kind::Failed);
    QCOMPARE(f.reporter.messages.first().title, QStringLiteral("Tallomir"));
    QCOMPARE(f.reporter.formatErrorFiles, QStringList());
    QCOMPARE(f.reporter.count(RecordingReporter::Kind::FormatError), 0);
    QCOMPARE(f.entries.size(), entryCount);
    QCOMPARE(ReaderFixture::openFileCount(), openFiles);
}

void TestPlayListReader::openFailures_data()
{
    QTest::addColumn<OpenFault>("fault");
    QTest::addColumn<QString>("reason");

    // "No such file or directory" and "Permission denied" are the system's own words; the other
    // reasons say what kind of thing lies at the path.
    QTest::newRow("missing") << &nothingThere << QStringLiteral("No such file or directory");
    QTest::newRow("folder") << &makeFolder << QStringLiteral("It is a folder, not a file.");
    QTest::newRow("not readable") << &makeUnreadableFile << QStringLiteral("Permission denied");
    QTest::newRow("named pipe") << &makePipe << QStringLiteral("It is a named pipe, not a file.");
    QTest::newRow("link to a named pipe")
        << &linkToPipe << QStringLiteral("It is a named pipe, not a file.");
    QTest::newRow("link to a device")
        << &linkToDevice << QStringLiteral("It is a device, not a file.");
}

void TestPlayListReader::openFailures()
{
    QFETCH(OpenFault, fault);
    QFETCH(QString, reason);

    ReaderFixture f;
    f.addFormat(QStringLiteral("#EXTM3U"), QStringLiteral("%F"), QString());
    const QString path = f.dir.filePath(QStringLiteral("list.tpl"));
    if (!fault(f, path))
        QSKIP("this user cannot be refused that (root?)");
    // A failed set-up has marked the test but has not ended it. Loading now would add a second
    // failure that says nothing about the reader.
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(f.load(path), PlayListReader::Result::OpenFailed);
    QCOMPARE(f.reporter.messages.size(), 1);
    const RecordingReporter::Message message = f.reporter.messages.first();
    QVERIFY2(message.text.startsWith(QStringLiteral("Could not open the play list")),
             qPrintable(message.text));
    QVERIFY2(message.text.contains(path), qPrintable(message.text));
    QVERIFY2(message.text.endsWith(reason), qPrintable(message.text));
    QCOMPARE(message.kind, RecordingReporter::Kind::Failed);
    QCOMPARE(message.title, QStringLiteral("Tallomir"));
    QCOMPARE(f.reporter.formatErrorFiles, QStringList());
    QCOMPARE(f.reporter.count(RecordingReporter::Kind::FormatError), 0);
    // A file that does not open must leave the caller's list and folder untouched, unlike a read
    // that fails later.
    QCOMPARE(f.entries, ReaderFixture::initialEntries());
    QCOMPARE(f.folder, ReaderFixture::InitialFolder);
}

void TestPlayListReader::readFailures_data()
{
    QTest::addColumn<QString>("header");

    // With a header the read fails while the header is matched; with an empty one it fails at the
    // first body line. Both must give the same result.
    QTest::newRow("in the header") << QStringLiteral("#EXTM3U");
    QTest::newRow("in the body") << QString();
}

void TestPlayListReader::readFailures()
{
    // A file that opens but cannot be read: memory at address 0 gives an I/O error.
    QFETCH(QString, header);

    ReaderFixture f;
    f.addFormat(header, QStringLiteral("%F"), QString());
    const QString path = f.dir.filePath(QStringLiteral("unreadable.tpl"));
    QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), path));
    QFile probe(path);
    char byte;
    // A failed read gives -1. If even one byte or an end of file comes back, the link does not
    // produce the error this test needs. Unbuffered makes the probe read from the file directly.
    if (!probe.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || probe.read(&byte, 1) >= 0)
        QSKIP("/proc/self/mem does not fail to read here");
    probe.close();

    QCOMPARE(f.load(path), PlayListReader::Result::ReadFailed);
    QCOMPARE(f.reporter.messages.size(), 1);
    const RecordingReporter::Message message = f.reporter.messages.first();
    QVERIFY2(message.text.startsWith(QStringLiteral("Could not read the play list")),
             qPrintable(message.text));
    QVERIFY2(message.text.contains(path), qPrintable(message.text));
    QCOMPARE(message.kind, RecordingReporter::Kind::Failed);
    QCOMPARE(message.title, QStringLiteral("Tallomir"));
    QCOMPARE(f.reporter.count(RecordingReporter::Kind::FormatError), 0);
    // The file did open, so the initial entry has already been cleared when the read fails.
    QCOMPARE(f.entries, PlayList());
}

void TestPlayListReader::unknownExtension()
{
    ReaderFixture f;
    f.addFormat(QStringLiteral("#EXTM3U"), QStringLiteral("%F"), QString());
    // The content would match the format; only the case of the extension differs from ".tpl", so
    // the lookup must tell the two apart.
    const QString path = f.write("#EXTM3U\r\n/M/a\r\n", QStringLiteral("list.TPL"));

    QCOMPARE(f.load(path), PlayListReader::Result::NoFormat);
    QCOMPARE(f.reporter.texts(), QStringList{FormatCatalogue::LoadPrompt});
    QCOMPARE(f.entries, ReaderFixture::initialEntries());
    QCOMPARE(f.folder, ReaderFixture::InitialFolder);
}

void TestPlayListReader::linesNotUtf8NameTheirFiles_data()
{
    // "{dir}" stands for the list's folder, where the file "\xe9t\xe9.mp3" (ISO 8859-1) lies.
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("folder"); // of the entry read, as bytes
    QTest::addColumn<QByteArray>("name");

    // The bytes E9 74 E9 at the start are not UTF-8. If a file with exactly these bytes exists,
    // the entry must keep them; otherwise each E9 is read as Latin-1 and becomes C3 A9, as in
    // eteUtf8.
    const QByteArray ete = "\xe9t\xe9.mp3";
    const QByteArray eteUtf8 = "\xc3\xa9t\xc3\xa9.mp3";
    QTest::newRow("%F of a file") << QString() << u"%F"_s << "{dir}/" + ete << "{dir}"_ba << ete;
    QTest::newRow("%F relative") << QString() << u"%F"_s << "./" + ete << "{dir}"_ba << ete;
    QTest::newRow("%d and %f") << QString() << u"%d|%f"_s << "{dir}|" + ete << "{dir}"_ba << ete;
    // The comment line holds a lone \xe9 as well, in the text that %t takes; it must not disturb
    // the name on the next line.
    QTest::newRow("two lines, with a comment prefix")
        << u"#EXTM3U"_s << u"#EXTINF:%s,%t\n%F"_s << "#EXTINF:5,\xe9\r\n{dir}/" + ete << "{dir}"_ba
        << ete;
    // The escapes decode to the same bytes as the file's name, so a URI has to find the file just
    // as a plain path does.
    QTest::newRow("%u escapes") << QString() << u"%u"_s << "file://{dir}/%E9t%E9.mp3"_ba
                                << "{dir}"_ba << ete;
    // The bare name is expected in the list's folder here, not in the fixture's default folder.
    QTest::newRow("%u relative") << QString() << u"%u"_s << "%E9t%E9.mp3"_ba
                                 << "{dir}"_ba << ete;
    // No file of those bytes: Latin-1, as an old 8-bit list means them.
    QTest::newRow("no such file") << QString() << u"%F"_s << "/m/" + ete << "/m"_ba << eteUtf8;
    QTest::newRow("%u, no such file") << QString() << u"%u"_s << "file:///m/%E9t%E9.mp3"_ba
                                      << "/m"_ba << eteUtf8;
    // The system would take the path only up to the NUL, which names the file above.
    const QByteArray nulTail("\0x", 2);
    // The full name with its NUL and "x" is not the file's name, so the line is read as Latin-1
    // and both extra bytes are kept.
    QTest::newRow("NUL after the name of a file")
        << QString() << u"%F"_s << "{dir}/" + ete + nulTail << "{dir}"_ba << eteUtf8 + nulTail;
}

void TestPlayListReader::linesNotUtf8NameTheirFiles()
{
    QFETCH(QString, header);
    QFETCH(QString, body);
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, folder);
    QFETCH(QByteArray, name);

    ReaderFixture f;
    // With a header, by lines (a comment prefix); without, a line at a time.
    f.addFormat(header, body, QString(),
                testOptions(false, false, header.isEmpty() ? QString() : u"#"_s));
    const QByteArray dir = QFile::encodeName(f.dir.path());
    // The system call takes the name as raw bytes; a name that is not UTF-8 would not pass through
    // a QString unchanged.
    const int file =
        ::open((dir + "/\xe9t\xe9.mp3").constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    QVERIFY(file >= 0);
    ::close(file);
    QByteArray content = line.replace("{dir}", dir) + "\r\n";
    if (!header.isEmpty())
        content.prepend(header.toUtf8() + "\r\n");
    QCOMPARE(f.load(f.write(content)), PlayListReader::Result::Finished);
    QCOMPARE(f.reporter.texts(), QStringList());
    QCOMPARE(f.entries.size(), 1);
    // Compared as bytes, because turning the stored name into text could hide a lone E9.
    QCOMPARE(f.entries.folderUtf8(0).toByteArray(), folder.replace("{dir}", dir));
    QCOMPARE(f.entries.fileNameUtf8(0).toByteArray(), name);
}

void TestPlayListReader::loadAfterStoppedLoad()
{
    // A load stopped in the middle of the footer, with input still pending, leaves nothing
    // behind for the next load.
    ReaderFixture f;
    f.addFormat(QStringLiteral("%N%D"), QStringLiteral("%F"), QStringLiteral("[end]\r\nX"));
    // The header gives 3 and "/Music", and /M/a becomes an entry. "[end]" then starts the footer,
    // but "abc" stands where its line break should be, so the load stops with text left over.
    const QString broken = f.write("3/Music\r\n/M/a\r\n[end]abc\r\n", QStringLiteral("a.tpl"));
    const QString good = f.write("2/Rock\r\n/M/b\r\n[end]\r\nX", QStringLiteral("b.tpl"));

    QCOMPARE(f.load(broken), PlayListReader::Result::Stopped);
    QCOMPARE(f.reporter.texts(), QStringList{Mismatch});
    // Without this the first load's message would still be there, and the check for no messages
    // after the second load would fail.
    f.reporter.clear();
    QCOMPARE(f.load(good), PlayListReader::Result::Finished);
    QCOMPARE(f.reporter.texts(), QStringList());
    QCOMPARE(rowTexts(f.entries), stringList({"/M|b"}));
    QCOMPARE(f.folder, QStringLiteral("/Rock"));
}

QTEST_GUILESS_MAIN(TestPlayListReader)
#include "tst_playlistreader.moc"

// Every text that the sources hand to tr() is in each translation file, translated, with the
// same placeholders and codes; nothing in a file is left over from texts the sources dropped.

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace {

struct Translation
{
    QString text;
    QString type; // empty when finished
};

// <byte value="xd"/> stands for a character that XML cannot carry as it is (a CR).
QString readText(QXmlStreamReader &xml)
{
    // On entry the reader stands on the element's start tag, and it is left on the end tag that
    // stopped the loop. Text can arrive in several pieces around byte elements, so it is gathered
    // until an end tag other than byte. For the value "xd", mid(1) leaves "d", which is 13 in base
    // 16, the CR.
    QString text;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isCharacters())
            text += xml.text();
        else if (xml.isStartElement() && xml.name() == u"byte")
            text += QChar(xml.attributes().value(u"value"_s).mid(1).toUInt(nullptr, 16));
        else if (xml.isEndElement() && xml.name() != u"byte")
            break;
    }
    return text;
}

// context + '\n' + source -> translation
QMap<QString, Translation> readTs(const QString &path)
{
    QMap<QString, Translation> messages;
    QFile file(path);
    // An empty map is the only sign of a file that can't be opened, so callers check for it.
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    // Both outlive a single pass of the loop: one name serves all the messages after it, and a
    // source is held until its translation follows.
    QString context, source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"name") {
            context = readText(xml);
        } else if (xml.name() == u"source") {
            source = readText(xml);
        } else if (xml.name() == u"translation") {
            // The type has to be taken before readText moves the reader on, as the attributes
            // belong to the current start tag.
            const QString type = xml.attributes().value(u"type"_s).toString();
            messages.insert(context + u'\n' + source, {readText(xml), type});
        }
    }
    return messages;
}

// The parts a translation must keep: %1.., the template codes (%D, %n, ..., %%) and the
// menu's accelerator marks.
QStringList placeholders(const QString &text)
{
    // "%1 of %n, 100%%" gives %1, %n and %%; a number is taken with all its digits, so %12 is not
    // read as %1.
    static const QRegularExpression pattern(u"%(?:\\d+|[A-Za-z%])|&(?!&)"_s);
    QStringList found;
    for (const QRegularExpressionMatch &match : pattern.globalMatch(text))
        found.append(match.captured());
    // Sorted so that a translation may reorder its placeholders. Repeats stay in the list, so
    // their number must match too.
    found.sort();
    return found;
}

} // namespace

class TestTranslationFiles : public QObject
{
    Q_OBJECT

private slots:
    void eachFileHoldsEverySourceText_data();
    void eachFileHoldsEverySourceText();
};

void TestTranslationFiles::eachFileHoldsEverySourceText_data()
{
    QTest::addColumn<QString>("tsFile");
    for (const QString &path : QString::fromUtf8(TALLOMIR_TS_FILES).split(u'|'))
        QTest::newRow(qPrintable(path.section(u'/', -1))) << path;
}

void TestTranslationFiles::eachFileHoldsEverySourceText()
{
    QFETCH(QString, tsFile);
    const QMap<QString, Translation> shipped = readTs(tsFile);
    QVERIFY2(!shipped.isEmpty(), qPrintable(tsFile));

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The file does not exist yet, so lupdate has no older entries to merge and writes just what
    // the sources hold now.
    const QString fresh = dir.filePath(u"fresh.ts"_s);
    QProcess lupdate;
    // With both channels merged, the failure message below also carries what lupdate wrote to its
    // error output.
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    lupdate.start(QString::fromUtf8(TALLOMIR_LUPDATE),
                  {u"-silent"_s, u"-locations"_s, u"none"_s,
                   u"@"_s + QString::fromUtf8(TALLOMIR_TRANSLATED_SOURCES_LIST), u"-ts"_s, fresh});
    // This is also false when lupdate could not be started, not just after the two minutes are up.
    QVERIFY(lupdate.waitForFinished(120000));
    QVERIFY2(lupdate.exitCode() == 0, lupdate.readAll().constData());
    const QMap<QString, Translation> sources = readTs(fresh);
    QVERIFY(!sources.isEmpty());

    QStringList missing, leftOver, untranslated, changed;
    for (auto it = sources.cbegin(); it != sources.cend(); ++it) {
        if (!shipped.contains(it.key()))
            missing.append(it.key());
    }
    for (auto it = shipped.cbegin(); it != shipped.cend(); ++it) {
        // Cuts at the first newline only, so a source with several lines stays whole: "Menu\nA\nB"
        // gives "A\nB".
        const QString source = it.key().section(u'\n', 1);
        // The order of the cases puts a key in one list at most: placeholders are compared only
        // for a finished, non-empty translation of a text still in the sources.
        if (!sources.contains(it.key()) || it->type == u"obsolete" || it->type == u"vanished")
            leftOver.append(it.key());
        else if (!it->type.isEmpty() || it->text.isEmpty())
            untranslated.append(it.key());
        else if (placeholders(it->text) != placeholders(source))
            changed.append(it.key() + u" -> "_s + it->text);
    }
    const auto show = [](const QStringList &keys) {
        return qPrintable(QStringList(keys).replaceInStrings(u"\n"_s, u": "_s).join(u" | "_s));
    };
    QVERIFY2(missing.isEmpty(), show(missing));
    QVERIFY2(leftOver.isEmpty(), show(leftOver));
    QVERIFY2(untranslated.isEmpty(), show(untranslated));
    QVERIFY2(changed.isEmpty(), show(changed));
}

QTEST_GUILESS_MAIN(TestTranslationFiles)
#include "tst_translationfiles.moc"

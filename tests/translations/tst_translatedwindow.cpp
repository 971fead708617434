// The program's texts in German and French: the window, the format manager with its legend and
// the core's messages, with the translator installed as the program installs it.

#include "codewindow.h"
#include "filterbox.h"
#include "folderform.h"
#include "formatcatalogue.h"
#include "imagebutton.h"
#include "labellines.h"
#include "listpane.h"
#include "playlistreader.h"
#include "playlistwriter.h"
#include "recordingreporter.h"
#include "settingsform.h"
#include "settingsstore.h"
#include "tempconfig.h"
#include "testwindow.h"
#include "translationloader.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QFile>
#include <QKeySequence>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListView>
#include <QMap>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <utility>

using namespace Qt::StringLiterals;

// Each test but the last has a _data slot, which QtTest calls first to get its rows. The tests
// make their own TranslationLoader as a local object, so that a language ends with its test and
// does not reach the next one.
class TestTranslatedWindow : public QObject
{
    Q_OBJECT

private slots:
    void windowShowsTheLanguagesTexts_data();
    void windowShowsTheLanguagesTexts();
    void coreMessagesAreTranslated_data();
    void coreMessagesAreTranslated();
    void formatManagerTextsKeepClear_data();
    void formatManagerTextsKeepClear();
    void buttonsShowTheirTexts_data();
    void buttonsShowTheirTexts();
    void legendKeepsItsLayout_data();
    void legendKeepsItsLayout();
    void boxButtonsFollow_data();
    void boxButtonsFollow();
    // Has no rows, as the language here comes from the environment of the process, which is
    // settled before the program starts.
    void followsTheSystemLocale();
};

void TestTranslatedWindow::windowShowsTheLanguagesTexts_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("language"); // of the texts shown; empty for English
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QStringList>("viewMenu");
    QTest::addColumn<QString>("column");

    // Groups the texts by language, not by locale, so that two locales can share one set: de_DE
    // and de_CH both expect the German texts.
    struct Texts
    {
        QString language, label, toolTip;
        QStringList viewMenu;
        QString column;
    };
    // The empty language is what the loader reports when it has no translation to install. The
    // empty string within the menu stands for the separator, an action without text; it has to
    // stay in place in each language, as the lists are compared item by item.
    const Texts english{QString(),
                        u"Files to put in play list"_s,
                        u"Open a play list"_s,
                        {u"Lar&ge Icons"_s, u"S&mall Icons"_s, u"&List"_s, u"&Details"_s, QString(),
                         u"Sort by &name"_s, u"Sort by &folder"_s, u"S&huffle"_s,
                         u"Remove d&uplicates"_s, u"Select &all"_s, u"Remove m&issing files"_s,
                         u"&Replace folder…"_s, u"Find mi&ssing files…"_s},
                        u"Filename"_s};
    const Texts german{u"de"_s,
                       u"Dateien für die Liste"_s,
                       u"Eine Wiedergabeliste öffnen"_s,
                       {u"&Große Symbole"_s, u"&Kleine Symbole"_s, u"&Liste"_s, u"&Details"_s,
                        QString(), u"Nach &Namen sortieren"_s, u"Nach &Ordnern sortieren"_s,
                        u"&Mischen"_s, u"Doppelte &entfernen"_s, u"&Alles auswählen"_s,
                        u"Fehlende Dateien ent&fernen"_s, u"Ordner e&rsetzen…"_s,
                        u"Fehlende Dateien s&uchen…"_s},
                       u"Dateiname"_s};
    const Texts french{u"fr"_s,
                       u"Fichiers pour la liste"_s,
                       u"Ouvrir une liste de lecture"_s,
                       {u"&Grandes icônes"_s, u"&Petites icônes"_s, u"&Liste"_s, u"&Détails"_s,
                        QString(), u"Trier par &nom"_s, u"Trier par &dossier"_s, u"Mélan&ger"_s,
                        u"Supprimer les d&oublons"_s, u"&Tout sélectionner"_s,
                        u"Supprimer les fichiers &manquants"_s, u"&Remplacer le dossier…"_s,
                        u"Re&chercher les fichiers manquants…"_s},
                       u"Nom de fichier"_s};
    // Each row has its name, the locale to load and the texts expected for it. The last two differ
    // on purpose: "it_IT" has no texts of its own and expects the English ones with an empty
    // language.
    const std::pair<const char *, std::pair<QString, Texts>> rows[] = {
        {"English", {u"en_GB"_s, english}},
        {"German", {u"de_DE"_s, german}},
        {"Swiss German falls back to German", {u"de_CH"_s, german}},
        {"French", {u"fr_FR"_s, french}},
        {"a language without texts shows English", {u"it_IT"_s, english}},
    };
    for (const auto &[name, row] : rows) {
        const Texts &t = row.second;
        // The values must follow in the order in which the columns were added above, as QtTest
        // matches them by position and type.
        QTest::newRow(name) << row.first << t.language << t.label << t.toolTip << t.viewMenu
                            << t.column;
    }
}

void TestTranslatedWindow::windowShowsTheLanguagesTexts()
{
    QFETCH(QString, locale);
    QFETCH(QString, language);
    QFETCH(QString, label);
    QFETCH(QString, toolTip);
    QFETCH(QStringList, viewMenu);
    QFETCH(QString, column);

    // Stays outside the block below, so that the window is gone before the temporary configuration
    // is.
    const TempConfig config;
    {
        // Comes before the window, because widgets take their texts when they are built. Being
        // declared first it is also destroyed last, after the window.
        const TranslationLoader translations{QLocale(locale)};
        QCOMPARE(translations.language(), language);
        TestWindow window;
        // Checks the model behind the play list's view for as long as the window lives, in this
        // language too.
        QAbstractItemModelTester tester(window.PlayListView()->listView()->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QCOMPARE(window.PlayListLabel()->text(), label);
        // With the button's key, in the language's name for it ("Strg+O").
        const QString keys = QKeySequence(Qt::CTRL | Qt::Key_O).toString(QKeySequence::NativeText);
        // The translation holds only the sentence; the key is added behind it in brackets. It is
        // worked out here the same way, so the test does not depend on how the platform names the
        // keys.
        QCOMPARE(window.TButton(0)->toolTip(), toolTip + u" ("_s + keys + u')');
        QStringList items;
        for (const QAction *action : window.ViewMenu()->actions())
            items.append(action->text());
        QCOMPARE(items, viewMenu);
        QCOMPARE(window.PlayListView()->listView()->model()->headerData(0, Qt::Horizontal),
                 QVariant(column));

        // The top line's texts keep clear of the extension box between them and of the
        // window's edge, whatever their length.
        const QRect box = window.FileType()->geometry();
        // Collects the captions on the box's line. They are found by their position, so a caption
        // moved to another height drops out, and the count below reports it.
        QList<QLabel *> beside;
        for (QLabel *child : window.findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
            if (child->y() == box.y() && child != window.PlayListLabel() && child->isVisible())
                beside.append(child);
        }
        // Guards the loop that follows: with no label found it would check nothing and pass.
        QCOMPARE(beside.size(), 2);
        for (QLabel *child : beside) {
            // The label's own width says nothing about whether the text fits, so the end of the
            // text is worked out: left edge, plus the width of the characters, plus the margin on
            // both sides.
            const int textRight = child->x() +
                                  child->fontMetrics().horizontalAdvance(child->text()) +
                                  2 * child->margin();
            // A label stands either left of the box, where its text must end before the box
            // begins, or right of it, where it must start behind it.
            QVERIFY2(textRight <= box.left() || child->x() >= box.right(),
                     qPrintable(child->text()));
        }
        // This label was left out above and is measured against the window's right edge instead.
        const QLabel *playListLabel = window.PlayListLabel();
        QVERIFY2(playListLabel->x() + playListLabel->fontMetrics().horizontalAdvance(label) <=
                     window.width(),
                 qPrintable(label));
    }
    // Gone with the loader: English again.
    QCOMPARE(QCoreApplication::translate("MainWin", "Files to put in play list"),
             u"Files to put in play list"_s);
}

void TestTranslatedWindow::coreMessagesAreTranslated_data()
{
    // Header and body are the sections of a format stored for the test; an empty body means that
    // none is stored. The flag picks saving in place of loading, since the two word their messages
    // differently.
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("message"); // the first one shown

    QTest::newRow("English load: code not allowed")
        << u"en"_s << u"%n"_s << u"%F"_s << false
        << u"File Number code (%n) is not allowed in Header section"_s;
    QTest::newRow("German load: code not allowed")
        << u"de"_s << u"%n"_s << u"%F"_s << false
        << u"Im Abschnitt Kopf ist der Code Dateinummer (%n) nicht erlaubt"_s;
    QTest::newRow("French load: code not allowed")
        << u"fr"_s << u"%n"_s << u"%F"_s << false
        << u"Dans la section En-tête, le code Numéro de fichier (%n) n’est pas permis"_s;
    // The letter lands inside the percent sign's brackets, also when it is a digit.
    QTest::newRow("English load: unrecognised digit code")
        << u"en"_s << u"%1"_s << u"%F"_s << false << u"Unrecognised code (%1) in Header section"_s;
    // "%1" is also the way QString::arg() marks a place to fill in. The code has to come through
    // as typed and must not be taken for such a place.
    QTest::newRow("German load: unrecognised digit code")
        << u"de"_s << u"%1"_s << u"%F"_s << false << u"Unbekannter Code (%1) im Abschnitt Kopf"_s;
    QTest::newRow("German load: unrecognised code in the body")
        << u"de"_s << u"#x"_s << u"/m/%q"_s << false
        << u"Unbekannter Code (%q) im Abschnitt Rumpf"_s;
    // The body has two codes with nothing between them, so a loader could not tell where the name
    // ends. The message names the first in full and the second by its letter.
    QTest::newRow("French load: codes side by side")
        << u"fr"_s << u"#x"_s << u"%f%d"_s << false
        << u"Il ne peut pas y avoir le code Nom de fichier (%f) juste avant un code (d).  "
           u"Désolé."_s;
    QTest::newRow("German save: code not allowed")
        << u"de"_s << u"%f"_s << u"%F"_s << true
        << u"Code Dateiname (%f) im Abschnitt Kopf oder Fuß nicht erlaubt"_s;
    QTest::newRow("French save: unrecognised code")
        << u"fr"_s << u"#x"_s << u"%F%7"_s << true << u"Code inconnu (%7)"_s;
    // With an empty body the test stores no format and uses the ending .zzz, which the catalogue
    // does not know.
    QTest::newRow("German save: unknown extension")
        << u"de"_s << QString() << QString() << true
        << u"Die Dateiendung dieser Datei ist unbekannt.  Bitte legen Sie ein Format für diese "
           u"Datei an."_s;
}

void TestTranslatedWindow::coreMessagesAreTranslated()
{
    QFETCH(QString, locale);
    QFETCH(QString, header);
    QFETCH(QString, body);
    QFETCH(bool, save);
    QFETCH(QString, message);

    // Installed before the catalogue, reader and writer do any work, so that the messages they
    // report are looked up in this language.
    const TranslationLoader translations{QLocale(locale)};
    const TempConfig config;
    RecordingReporter reporter;
    SettingsStore store(reporter);
    FormatCatalogue catalogue(store, reporter);
    // Without this condition the last row would store a format with empty sections, and its case
    // of an unknown ending would be a different one.
    if (!body.isEmpty())
        catalogue.StoreFormat(u"Test"_s, u".tst"_s, header, body, QString(), 0);
    const QTemporaryDir dir;
    const QString path = dir.filePath(body.isEmpty() ? u"list.zzz"_s : u"list.tst"_s);
    PlayList entries;
    if (save) {
        entries.append(u"a.mp3"_s, u"/m"_s);
        PlayListWriter(catalogue, reporter).SavePlayList(path, entries, u"/m"_s);
        // A refused save must not leave a file behind, not even an empty one.
        QVERIFY(!QFile::exists(path));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A header line and one path. The rows are about faults in the format itself, so the
        // contents need not fit it.
        file.write("#x\r\n/m/a.mp3\r\n");
        file.close();
        QString folder;
        PlayListReader(catalogue, reporter).LoadPlayList(path, u"/m"_s, entries, folder);
    }
    QVERIFY(!reporter.messages.isEmpty());
    // Compares just the first message; others may follow it without failing the test.
    QCOMPARE(reporter.messages.first().text, message);
}

namespace {

// What each caption's text of the format manager runs into (other captions and controls, by
// the caption's place), and the texts that do not fit their box, in one language.
struct ManagerLayout
{
    // A caption that runs into nothing still has its entry, with an empty list. The place serves
    // as key because it is the same kind of value in each language, while the text is not.
    QMap<std::pair<int, int>, QStringList> overlaps; // by the caption's place: y, x
    // Holds the refusal texts that are too wide as well as the items of the combo boxes.
    QStringList clippedItems;
    // The x positions of captions that reach past the form, as text for the failure message.
    QStringList outside;
};

// Shows the form in one language and measures it in three steps: the area that each visible child
// really covers, the captions against all those areas, then single texts against the room they
// have. Form and translator are gone when it returns, so the result holds plain texts and numbers
// and no widgets.
ManagerLayout layOutManager(const QString &locale)
{
    const TranslationLoader translations{QLocale(locale)};
    const TempConfig config;
    RecordingReporter reporter;
    SettingsStore store(reporter);
    FormatCatalogue catalogue(store, reporter);
    SettingsForm form(catalogue, reporter);
    form.load();
    form.show();

    ManagerLayout layout;
    QList<QPair<QString, QRect>> taken;
    for (QWidget *child : form.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const auto *label = qobject_cast<QLabel *>(child);
        // Hidden widgets and labels without text cover nothing that a reader could see, and would
        // give false overlaps.
        if (!child->isVisible() || (label && label->text().isEmpty()))
            continue;
        // A caption counts with the size of its text and not of its label, which may be larger or
        // smaller. TextShowMnemonic leaves the & before a shortcut letter out of the width. A
        // control counts with its whole box.
        const QRect area =
            label ? QRect(label->pos(),
                          label->fontMetrics().size(Qt::TextShowMnemonic, label->text()))
                  : child->geometry();
        // The empty name is what marks a caption in the loop below. A control therefore needs an
        // object name, or it would be taken for a caption itself.
        taken.append({label ? QString() : child->objectName(), area});
    }
    for (const auto &[name, area] : taken) {
        // Only captions are measured against the rest. Two controls that touch each other are not
        // this test's concern.
        if (!name.isEmpty())
            continue;
        if (!form.rect().contains(area))
            layout.outside.append(QString::number(area.x()));
        // The index operator makes the entry if there is none yet, so each caption is recorded
        // even when nothing is added to its list.
        QStringList &into = layout.overlaps[{area.y(), area.x()}];
        for (const auto &[other, otherArea] : taken) {
            // The caption is in the list it is compared with; leaving out an equal area keeps it
            // from running into itself.
            if (otherArea != area && otherArea.intersects(area))
                into.append(other.isEmpty() ? u"a caption"_s : other);
        }
    }
    for (QComboBox *box : form.findChildren<QComboBox *>()) {
        // The style needs the box's size, font and state to say where the text goes. The edit
        // field is what remains beside the arrow and frame, so it is narrower than the box.
        QStyleOptionComboBox option;
        option.initFrom(box);
        const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                         QStyle::SC_ComboBoxEditField, box);
        for (int i = 0; i < box->count(); ++i) {
            if (box->fontMetrics().horizontalAdvance(box->itemText(i)) > field.width())
                layout.clippedItems.append(box->itemText(i));
        }
    }
    // The reasons shown under the name box when a name is refused.
    const QLabel *refusal = form.findChild<QLabel *>(u"NameRefusal"_s);
    // The English texts are the keys for the lookup and have to match the form's exactly. For a
    // text it does not find, translate() returns the English one, and that would be measured
    // instead.
    for (const char *reason : {"Blanks are no name.", "This name is reserved.",
                               "No | or control characters.", "A format needs a name."}) {
        const QString text = QCoreApplication::translate("SettingsForm", reason);
        // The refusals are measured without being brought up one by one: each must fit the label's
        // width on one line.
        if (refusal->fontMetrics().horizontalAdvance(text) > refusal->width())
            layout.clippedItems.append(text);
    }
    return layout;
}

} // namespace

void TestTranslatedWindow::formatManagerTextsKeepClear_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("English") << u"en"_s;
    QTest::newRow("German") << u"de"_s;
    QTest::newRow("French") << u"fr"_s;
}

void TestTranslatedWindow::formatManagerTextsKeepClear()
{
    QFETCH(QString, locale);

    // In every language each caption keeps clear of the other captions and the controls (the
    // file type's caption of OK too), everything lies inside the manager, and each combo box
    // shows its items whole.
    const ManagerLayout layout = layOutManager(locale);
    // The key is (y, x), which sorts the captions from top to bottom. The message turns it round
    // and gives x first.
    for (auto it = layout.overlaps.cbegin(); it != layout.overlaps.cend(); ++it)
        QVERIFY2(it.value().isEmpty(),
                 qPrintable(u"caption at %1,%2 runs into %3"_s.arg(QString::number(it.key().second),
                                                                   QString::number(it.key().first),
                                                                   it.value().join(u", "_s))));
    // Compared with empty values, not tested with isEmpty(), so that a failure prints what is
    // outside or cut off.
    QCOMPARE(layout.outside, QStringList());
    QCOMPARE(layout.clippedItems.join(u" | "_s), QString());
}

void TestTranslatedWindow::buttonsShowTheirTexts_data()
{
    // No row for English, as the English widths are the measure that the test takes for itself.
    QTest::addColumn<QString>("locale");
    QTest::newRow("German") << u"de"_s;
    QTest::newRow("French") << u"fr"_s;
}

void TestTranslatedWindow::buttonsShowTheirTexts()
{
    QFETCH(QString, locale);

    // The room inside the frame of the dialogs' push buttons; the English texts already run
    // past some buttons' margins: a translation may be as long as those, or fit the room.
    const auto widths = [](QWidget &dialog) {
        // The pairs follow the order in which the buttons are found, with no name attached. The
        // comparison below relies on that order being the same in both languages.
        QList<QPair<int, int>> found; // text width, room
        for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
            const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
            found.append({button->fontMetrics().horizontalAdvance(button->text()),
                          button->width() - 2 * frame});
        }
        return found;
    };
    const TempConfig config;
    const QTemporaryDir dir;
    RecordingReporter reporter;
    SettingsStore store(reporter);
    FormatCatalogue catalogue(store, reporter);
    QList<QPair<int, int>> english, translated;
    // Builds both dialogs twice, first in English and then in the language tested. The loader is
    // local to the loop, so the English one is gone before the other is installed.
    for (const bool translate : {false, true}) {
        const TranslationLoader translations{QLocale(translate ? locale : u"en"_s)};
        FolderForm folders(dir.path());
        SettingsForm manager(catalogue, reporter);
        (translate ? translated : english) = widths(folders) + widths(manager);
    }
    // The buttons are matched by their index, which makes sense only if both rounds found the same
    // number.
    QCOMPARE(translated.size(), english.size());
    // The limit is the larger of the English text and the room. With a room of 60 pixels, an
    // English text of 70 allows a translation of up to 70, while one of 40 allows up to 60.
    for (int i = 0; i < translated.size(); ++i)
        QVERIFY2(translated.at(i).first <= std::max(english.at(i).first, translated.at(i).second),
                 qPrintable(u"%1: %2 > %3"_s.arg(
                     QString::number(i), QString::number(translated.at(i).first),
                     QString::number(std::max(english.at(i).first, translated.at(i).second)))));
}

void TestTranslatedWindow::legendKeepsItsLayout_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("title");
    QTest::newRow("German") << u"de"_s << u"Dateiformate verwalten"_s;
    QTest::newRow("French") << u"fr"_s << u"Gestion des formats de fichier"_s;
}

void TestTranslatedWindow::legendKeepsItsLayout()
{
    QFETCH(QString, locale);
    QFETCH(QString, title);

    const TranslationLoader translations{QLocale(locale)};
    const TempConfig config;
    RecordingReporter reporter;
    SettingsStore store(reporter);
    FormatCatalogue catalogue(store, reporter);
    std::unique_ptr<SettingsForm> form = std::make_unique<SettingsForm>(catalogue, reporter);
    form->load();
    // There is no show() here: the wait can succeed only if load() has brought up the form.
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QCOMPARE(form->windowTitle(), title);
    CodeWindow *codes = form->codes();
    QVERIFY(codes);
    QLabel *label = codes->label();
    // The constant holds the English legend, so a difference shows that the label has a translated
    // one.
    QVERIFY(label->text() != CodeWindow::Legend);

    // Laid out as the label lays it out: each entry starts a line, no line holds more
    // characters than the label is fitted to, and all lines are inside the label.
    const LabelLines laidOut(*label);
    const QStringList &lines = laidOut.lines;
    // All lines in one text, to show the whole layout when one of the checks fails.
    const QString shown = lines.join(u'|');
    QStringList starts;
    for (const QString &line : lines) {
        QVERIFY2(line.size() <= CodeWindow::CharactersPerLine, qPrintable(shown));
        // An entry such as "%D - ..." has its dash at index 2. Searching from index 3 passes over
        // that one, so a hit means that a second entry has slipped onto the line.
        QVERIFY2(line.indexOf(u" - "_s, 3) < 0, qPrintable(shown)); // one entry a line
        // Takes the code from lines that begin an entry. Lines that merely continue one have no
        // dash at this place and are passed over.
        if (line.mid(2, 3) == u" - ")
            starts.append(line.left(2));
    }
    // The codes are not translated and keep their order, whatever the language does to the texts
    // behind them.
    QCOMPARE(starts, (QStringList{u"%D"_s, u"%N"_s, u"%n"_s, u"%f"_s, u"%d"_s, u"%F"_s, u"%%"_s}));
    QVERIFY2(laidOut.height <= label->contentsRect().height(), qPrintable(shown));

    // The new codes' entries, translated, each starting a line of their own box; an entry
    // longer than a line goes on in lines indented by blanks.
    QLabel *added = codes->newCodesLabel();
    const QStringList addedLines = added->text().split(u'\n');
    QStringList entryStarts;
    for (const QString &line : addedLines) {
        // A blank at the start marks a line that continues the entry above it; the other lines
        // begin one.
        if (!line.startsWith(u' '))
            entryStarts.append(line);
        QVERIFY2(line.size() <= CodeWindow::CharactersPerLine, qPrintable(line));
        // Measured in pixels as well, since a line within the limit of characters can still be too
        // wide when its letters are.
        QVERIFY(QFontMetrics(added->font()).horizontalAdvance(line) <=
                added->contentsRect().width());
    }
    QCOMPARE(entryStarts.size(), CodeWindow::NewCodes.size());
    // Fails if the box still shows the English entries, which the checks on count and beginnings
    // would let pass.
    QVERIFY(addedLines != CodeWindow::NewCodes);
    // The first five characters must equal the English entry's at the same index, so neither the
    // codes nor their order may change in a translation.
    for (int i = 0; i < entryStarts.size(); ++i)
        QVERIFY(entryStarts.at(i).startsWith(CodeWindow::NewCodes.at(i).left(5)));
}

void TestTranslatedWindow::boxButtonsFollow_data()
{
    // The word is that of a standard button, which Qt supplies and not the program's own texts.
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("cancel");
    QTest::newRow("German") << u"de"_s << u"Abbrechen"_s;
    QTest::newRow("French") << u"fr"_s << u"Annuler"_s;
}

void TestTranslatedWindow::boxButtonsFollow()
{
    QFETCH(QString, locale);
    QFETCH(QString, cancel);
    const QString qtTexts = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // The standard buttons take their words from Qt's qtbase_de.qm or qtbase_fr.qm. Where that
    // file is missing the test is skipped, as it would otherwise fail over the installation and
    // not the program.
    if (!QFile::exists(qtTexts + u"/qtbase_"_s + locale + u".qm"_s))
        QSKIP("Qt's own translations (qt6-translations-l10n) are not installed");

    const TranslationLoader translations{QLocale(locale)};
    QString shown;
    // showMessage() does not return until the box is answered. The timer goes on running in the
    // box's event loop and answers it from there.
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&shown] {
        // Until the box is up there is no active modal widget, the cast gives null, and the next
        // tick tries again.
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            // The & that marks the shortcut letter is no part of the word. The text is read before
            // the click, as the box may be gone afterwards.
            shown = box->button(QMessageBox::Cancel)->text().remove(u'&');
            box->button(QMessageBox::Cancel)->click();
        }
    });
    poll.start(10);
    WindowReporter reporter;
    QCOMPARE(reporter.showMessage(FormatCatalogue::SavePrompt, WindowReporter::ExclamationOkCancel,
                                  u"Tallomir"_s),
             WindowReporter::Button::Cancel);
    // Empty if no box ever came up, so this also shows that the timer did its part.
    QCOMPARE(shown, cancel);
}

void TestTranslatedWindow::followsTheSystemLocale()
{
    // Run by CTest once for each environment (LANGUAGE, LC_ALL) with the language expected.
    const QString expected = qEnvironmentVariable("TALLOMIR_EXPECTED_LANGUAGE");
    // In an ordinary run the variable is not set, and there is no language to hold the result
    // against.
    if (expected.isEmpty())
        QSKIP("run with TALLOMIR_EXPECTED_LANGUAGE and a locale set");
    // Made without a locale, unlike in the other tests: the loader has to find the language by
    // itself.
    const TranslationLoader translations;
    // For English no translation is installed and the language is empty, so an expected "en" is
    // turned into that.
    QCOMPARE(translations.language(), expected == u"en" ? QString() : expected);
    const QString cancel = QCoreApplication::translate("FolderForm", "Cancel");
    // The folder dialog's Cancel has a wording of its own, "Zurück" and "Retour". Qt's buttons say
    // "Abbrechen" and "Annuler", so a match shows that the program's own texts are loaded.
    QCOMPARE(cancel, expected == u"de"   ? u"Zurück"_s
                     : expected == u"fr" ? u"Retour"_s
                                         : u"Cancel"_s);
}

QTEST_MAIN(TestTranslatedWindow)
#include "tst_translatedwindow.moc"

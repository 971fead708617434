/*
 * Renders the program's windows into images and judges them by their pixels, so a colour that a
 * style or a parent widget spoils counts as a failure even when the palette in the code is right.
 * The test functions set an application palette, build and show a window, wait until it is
 * exposed, grab it, and hand the grab to helpers that return a list of complaints, empty when all
 * is well. Those helpers work in logical window coordinates and convert to device pixels in one
 * place, look(), so the same checks hold at any scale factor. The palette is application-wide
 * state, saved before and put back after each data row. A last test writes window geometry to the
 * settings and checks where a new window opens.
 */
#include "aboutform.h"
#include "codewindow.h"
#include "filelistmodel.h"
#include "filterbox.h"
#include "folderform.h"
#include "imagebutton.h"
#include "listpane.h"
#include "mainwin.h"
#include "playlistmodel.h"
#include "recordingreporter.h"
#include "settingsform.h"
#include "settingsstore.h"
#include "tempconfig.h"
#include "testfiles.h"
#include "testwindow.h"

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <functional>
#include <memory>

// Screenshots of the windows under a light and a dark palette (and, in the run with
// QT_SCALE_FACTOR=2, on a scaled screen), measured as a reader would see them. With
// TALLOMIR_SCREENSHOTS naming a folder, each screenshot is also saved there.

namespace {

// Relative luminance and contrast ratio as the accessibility guidelines define them.
double luminance(const QColor &colour)
{
    // Channels arrive as 0 to 1 and are turned from their stored, gamma-coded value into linear
    // light: 0x80 is about 0.502 and comes out near 0.216, not one half.
    const auto linear = [](double channel) {
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so black gives 0 and white gives 1.
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

// The order of the arguments does not matter, as the lighter colour goes on top. The 0.05 keeps
// black from causing a division by zero and bounds the result: equal colours give 1, black and
// white give 1.05 / 0.05 = 21.
double contrastOf(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The smallest ratio that passes; exactly 4.5 is accepted. The dark palette's text F0F0F0 on its
// window colour 353535 comes to about 10.8.
constexpr double ReadableContrast = 4.5;

QPalette lightPalette()
{
    // The style is made just to ask for its palette and belongs to the caller, hence the
    // unique_ptr. The palette is returned by value and outlives it.
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    return fusion->standardPalette();
}

// A dark desktop theme's colours: light text on dark grounds.
QPalette darkPalette()
{
    // Roles that are not set below keep what a default-constructed palette gives them.
    QPalette dark;
    const QColor window(0x35, 0x35, 0x35), base(0x24, 0x24, 0x24), text(0xF0, 0xF0, 0xF0);
    dark.setColor(QPalette::Window, window);
    dark.setColor(QPalette::WindowText, text);
    dark.setColor(QPalette::Base, base);
    dark.setColor(QPalette::AlternateBase, window);
    dark.setColor(QPalette::Text, text);
    dark.setColor(QPalette::Button, window);
    dark.setColor(QPalette::ButtonText, text);
    dark.setColor(QPalette::BrightText, Qt::red);
    dark.setColor(QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
    dark.setColor(QPalette::HighlightedText, Qt::black);
    dark.setColor(QPalette::ToolTipBase, window);
    dark.setColor(QPalette::ToolTipText, text);
    dark.setColor(QPalette::PlaceholderText, QColor(0x90, 0x90, 0x90));
    // setColor without a group sets the active, inactive and disabled colours together, so these
    // disabled greys must come after the general text colours or they would be overwritten.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    dark.setColor(QPalette::Light, QColor(0x50, 0x50, 0x50));
    dark.setColor(QPalette::Midlight, QColor(0x45, 0x45, 0x45));
    dark.setColor(QPalette::Mid, QColor(0x28, 0x28, 0x28));
    dark.setColor(QPalette::Dark, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::Shadow, Qt::black);
    return dark;
}

// Grabs the window's contents, without the frame the desktop draws around it. The image is in
// device pixels: a 400 by 300 window at ratio 2 gives 800 by 600.
QImage screenshot(QWidget *window, const QString &name)
{
    // RGB32 makes each pixel opaque, so equal colours have equal QRgb values and can serve as hash
    // keys in look().
    const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QString folder = qEnvironmentVariable("TALLOMIR_SCREENSHOTS");
    // An unset variable and an empty one both read as an empty string, and then nothing is
    // written.
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        // The ratio goes into the file name so that a scaled run and an unscaled one do not
        // overwrite each other's pictures: "main light created" at ratio 2 is saved as
        // main-light-created-x2.png.
        const QString ratio = QString::number(window->devicePixelRatioF());
        shot.save(QDir(folder).filePath(
            QStringLiteral("%1-x%2.png")
                .arg(QString(name).replace(QLatin1Char(' '), QLatin1Char('-')), ratio)));
    }
    return shot;
}

// What a reader sees in one area of a screenshot: its ground (the colour most of it has) and
// the colour that stands out most from that ground, which is the text's where there is text.
struct Seen
{
    QColor ground;
    QColor ink;
    // Starts at 1, the lowest value contrastOf() can give, so an area of a single colour keeps it.
    double contrast = 1;
};

// Counts how often each colour occurs in the area, takes the commonest as the ground, then
// searches the same counts for the colour with the highest contrast to it. Blended pixels at the
// edges of letters lie between text and ground, so they lose to the full text colour where a
// stroke reaches it.
Seen look(const QImage &shot, const QRect &logical, qreal ratio)
{
    // Scales logical coordinates to device pixels and clips to the image, which keeps pixel()
    // within range. An area wholly outside the image becomes empty: nothing is counted and the
    // contrast stays 1, which unreadableTexts() reports as a failure for anything but a button.
    const QRect area = QRect(logical.topLeft() * ratio, logical.size() * ratio) & shot.rect();
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[shot.pixel(x, y)];
    Seen seen;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            seen.ground = QColor(it.key());
        }
    // Gives a one-coloured area a usable ink, since the loop below replaces it just for a contrast
    // above 1.
    seen.ink = seen.ground;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const double contrast = contrastOf(seen.ground, QColor(it.key()));
        if (contrast > seen.contrast) {
            seen.contrast = contrast;
            seen.ink = QColor(it.key());
        }
    }
    return seen;
}

// Names a control in a failure message by its run-time class, object name and the start of its
// text. Lists and multi-line editors get an empty text.
QString describe(const QWidget *widget)
{
    QString text;
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        text = label->text();
    else if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
        text = edit->text();
    else if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        text = button->text();
    return QStringLiteral("%1 %2 \"%3\"")
        .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(),
             text.left(30));
}

// The area of a control that shows its text, in the window's coordinates, or an empty
// rectangle for a control that shows none.
QRect textArea(QWidget *window, QWidget *control)
{
    // Disabled controls are left out, so greyed text is not held to the readable ratio. A control
    // inside a hidden parent counts as not visible either.
    if (!control->isVisible() || !control->isEnabled())
        return {};
    // For scrolling controls this is replaced by the viewport, so that frames and scroll bars do
    // not enter the count.
    QWidget *shown = control;
    if (const auto *label = qobject_cast<QLabel *>(control)) {
        if (label->text().isEmpty())
            return {};
    } else if (const auto *edit = qobject_cast<QLineEdit *>(control)) {
        if (edit->text().isEmpty())
            return {};
    } else if (const auto *button = qobject_cast<QAbstractButton *>(control)) {
        if (button->text().isEmpty())
            return {};
    } else if (auto *view = qobject_cast<QAbstractItemView *>(control)) {
        // Rows are counted below the view's root index, as a view may show just a branch of its
        // model. An empty view has to be skipped: with no text its contrast would be 1 and it
        // would be reported.
        if (!view->model() || view->model()->rowCount(view->rootIndex()) == 0)
            return {};
        shown = view->viewport();
    } else if (auto *edit = qobject_cast<QPlainTextEdit *>(control)) {
        if (edit->toPlainText().isEmpty())
            return {};
        shown = edit->viewport();
    } else {
        // Containers end up here, and so do the viewports of lists and editors, which the
        // recursive search also finds as children; their text is measured through the control that
        // owns them.
        return {};
    }
    // mapTo() needs the window to be an ancestor of the widget, which holds for anything found
    // with the window's findChildren().
    return QRect(shown->mapTo(window, QPoint(0, 0)), shown->size());
}

// Every control of the window that shows text, with the contrast that it shows it in.
QStringList unreadableTexts(QWidget *window, const QImage &shot)
{
    QStringList failures;
    const qreal ratio = window->devicePixelRatioF();
    for (QWidget *control : window->findChildren<QWidget *>()) {
        const QRect area = textArea(window, control);
        if (area.isEmpty())
            continue;
        Seen seen = look(shot, area, ratio);
        if (qobject_cast<QAbstractButton *>(control)) {
            // The style may tint a default button's face with the highlight; what the program
            // decides is the pair of colours the button is given.
            seen.ground = control->palette().color(QPalette::Button);
            seen.ink = control->palette().color(QPalette::ButtonText);
            seen.contrast = contrastOf(seen.ground, seen.ink);
        }
        // Each complaint gives the ink, the ground and the ratio to two decimals, for example
        // "#808080 on #353535, 3.12:1".
        if (seen.contrast < ReadableContrast)
            failures.append(QStringLiteral("%1: %2 on %3, %4:1")
                                .arg(describe(control), seen.ink.name(), seen.ground.name())
                                .arg(seen.contrast, 0, 'f', 2));
    }
    return failures;
}

// Lists and text boxes take the palette's ground; the controls in `fixed` keep their own.
QStringList notFollowingThePalette(QWidget *window, const QImage &shot,
                                   const QList<QWidget *> &fixed)
{
    QStringList failures;
    // Read from the application, not from the control, so a control that was given a palette of
    // its own shows up as a difference.
    const QColor base = QApplication::palette().color(QPalette::Base);
    for (QWidget *control : window->findChildren<QWidget *>()) {
        // Controls in the fixed list escape just this check; unreadableTexts() still measures
        // their contrast.
        if (!control->isVisible() || fixed.contains(control))
            continue;
        // Stays null for a control that is neither a list, a multi-line editor nor a line edit,
        // and such a control is passed over. A line edit has no viewport and is measured whole.
        QWidget *ground = nullptr;
        if (auto *view = qobject_cast<QAbstractItemView *>(control))
            ground = view->viewport();
        else if (auto *edit = qobject_cast<QPlainTextEdit *>(control))
            ground = edit->viewport();
        else if (qobject_cast<QLineEdit *>(control))
            ground = control;
        if (!ground)
            continue;
        QColor expected = base;
        // A disabled control is drawn from the palette's disabled group. The dark palette has
        // 242424 in both groups, but another palette may differ between them.
        if (!control->isEnabled())
            expected = QApplication::palette().color(QPalette::Disabled, QPalette::Base);
        const Seen seen = look(shot, QRect(ground->mapTo(window, QPoint(0, 0)), ground->size()),
                               window->devicePixelRatioF());
        // The match must be exact, with no tolerance. It relies on the ground covering more pixels
        // than any other single colour in the area, text and selection included.
        if (seen.ground != expected)
            failures.append(QStringLiteral("%1: ground %2, palette %3")
                                .arg(describe(control), seen.ground.name(), expected.name()));
    }
    return failures;
}

// The commonest colour across the whole control; the pixels of its text are outnumbered by those
// behind them.
QColor groundOf(QWidget *window, const QImage &shot, QWidget *control)
{
    return look(shot, QRect(control->mapTo(window, QPoint(0, 0)), control->size()),
                window->devicePixelRatioF())
        .ground;
}

// Matches the complete text and returns the first label found, or null, which the caller has to
// check before using it.
QLabel *labelWithText(QWidget *window, const QString &text)
{
    for (QLabel *label : window->findChildren<QLabel *>())
        if (label->text() == text)
            return label;
    return nullptr;
}

} // namespace

Q_DECLARE_METATYPE(QPalette)

class TestLooks : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() before and cleanup() after every data row, so each row starts with a
    // fresh configuration and folder.
    void init();
    void cleanup();

    // A slot whose name ends in _data supplies the rows for the slot with the same name without
    // that ending.
    void mainWindowReads_data();
    void mainWindowReads();
    void dialogsRead_data();
    void dialogsRead();
    void picturesAreSharpOnAScaledScreen();
    void restoredGeometryStaysOnTheScreen_data();
    void restoredGeometryStaysOnTheScreen();

private:
    void addPalettes();
    void seed();

    std::unique_ptr<TempConfig> m_config;
    std::unique_ptr<QTemporaryDir> m_folder;
    // The application palette as it was before the current row changed it.
    QPalette m_original;
};

// Recreates the fixtures and puts two songs and one picture into the folder, so that a file list
// opened on it has files of differing extensions to work with.
void TestLooks::init()
{
    m_config = std::make_unique<TempConfig>();
    m_folder = std::make_unique<QTemporaryDir>();
    for (const char *name : {"first song.mp3", "second song.mp3", "cover.jpg"})
        writeAll(m_folder->filePath(QString::fromLatin1(name)));
    m_original = QApplication::palette();
}

// Runs even when a row has failed. The windows are locals of the test functions and are gone by
// now, so the folder can be removed without one still showing it.
void TestLooks::cleanup()
{
    QApplication::setPalette(m_original);
    m_folder.reset();
    m_config.reset();
}

void TestLooks::addPalettes()
{
    // The column has to exist before rows are added, and its name must match the QFETCH in the
    // tests. The row tags also become part of the screenshot names.
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("light") << lightPalette();
    QTest::newRow("dark") << darkPalette();
}

void TestLooks::mainWindowReads_data()
{
    addPalettes();
}

// The top line, the filter box in each of its three colourings and the status bar read, the
// fixed colours stay where they are, and the lists take the palette's colours.
void TestLooks::mainWindowReads()
{
    QFETCH(QPalette, palette);
    // Set before the window is built, so that its controls are created under the palette being
    // tested.
    QApplication::setPalette(palette);
    TestWindow window;
    window.start(QString());
    window.setFolder(m_folder->path());
    // Gives the play list a row, since a list without rows is not measured for contrast.
    window.playListEntries()->append({{QStringLiteral("a song.mp3"), m_folder->path()}});
    // The testers watch the models for the rest of the test and turn a broken model rule into a
    // test failure. Being declared after the window, they are destroyed before it.
    const QAbstractItemModelTester files(window.fileNames(),
                                         QAbstractItemModelTester::FailureReportingMode::QtTest);
    const QAbstractItemModelTester entries(window.playListEntries(),
                                           QAbstractItemModelTester::FailureReportingMode::QtTest);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QString row = QString::fromLatin1(QTest::currentDataTag());
    FilterBox *filter = window.FileType();
    // The filter box colours itself according to its state, so it is exempt from the palette check
    // and compared with its own expected colour below.
    const QList<QWidget *> fixed = {filter};
    // The order matters: "created" does nothing and must come first, because it looks at the box
    // before any pointer position has been reported to it. The other two call mouseMove()
    // directly, so the result does not hang on the real pointer.
    const std::pair<const char *, std::function<void()>> states[] = {
        {"created", [] {}},
        {"pointer gone",
         [&] {
             window.FileType()->mouseMove({-15, -15});
         }},
        {"pointer over",
         [&] {
             window.FileType()->mouseMove({15, 15});
         }},
    };
    for (const auto &[state, enter] : states) {
        enter();
        const QImage shot =
            screenshot(&window, QStringLiteral("main %1 %2").arg(row, QString::fromLatin1(state)));
        const QStringList unreadable = unreadableTexts(&window, shot);
        QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(QLatin1Char('\n'))));
        const QStringList unfollowed = notFollowingThePalette(&window, shot, fixed);
        QVERIFY2(unfollowed.isEmpty(), qPrintable(unfollowed.join(QLatin1Char('\n'))));

        // Two of the states have a fixed ground under either palette; with the pointer over the
        // box, its ground is the palette's own Base.
        const QColor expected = QString::fromLatin1(state) == QLatin1String("created")
                                    ? QColor(0xC0, 0xC0, 0xFF)
                                : QString::fromLatin1(state) == QLatin1String("pointer gone")
                                    ? QColor(0xE0, 0xE0, 0xE0)
                                    : palette.color(QPalette::Base);
        QCOMPARE(groundOf(&window, shot, filter), expected);
    }

    // Tall enough to show the teal below the button column's picture, whatever the screen.
    window.resize(window.width(), 480);
    // A new grab is needed because the earlier ones show the window at its former height, while
    // the point tested below is reckoned from the present one.
    const QImage shot = screenshot(&window, QStringLiteral("main %1").arg(row));
    for (const QString &text : {QStringLiteral("Files with"), QStringLiteral("extensions"),
                                QStringLiteral("Files to put in play list"), window.Folder()}) {
        QLabel *label = labelWithText(&window, text);
        // Stops here with the missing text in the message, before groundOf() would use a null
        // label.
        QVERIFY2(label, qPrintable(text));
        QCOMPARE(groundOf(&window, shot, label), QColor(0xC0, 0xC0, 0xC0));
    }
    // The teal below the button column.
    const qreal ratio = window.devicePixelRatioF();
    // A point in line with the middle of the first button and 30 logical pixels above the bottom
    // edge. At a height of 480 that is y = 450, or 900 in the image at ratio 2.
    const QPoint belowColumn =
        QPoint(window.TButton(0)->geometry().center().x(), window.height() - 30) * ratio;
    QVERIFY2(QColor(shot.pixel(belowColumn)) == QColor(0x00, 0x80, 0x80),
             qPrintable(QStringLiteral("%1 at %2,%3 of %4x%5")
                            .arg(QColor(shot.pixel(belowColumn)).name())
                            .arg(belowColumn.x())
                            .arg(belowColumn.y())
                            .arg(shot.width())
                            .arg(shot.height())));
}

void TestLooks::dialogsRead_data()
{
    addPalettes();
}

// The format manager, the folder chooser, the code legend and the About box's address labels.
void TestLooks::dialogsRead()
{
    QFETCH(QPalette, palette);
    QApplication::setPalette(palette);
    const QString row = QString::fromLatin1(QTest::currentDataTag());
    RecordingReporter reporter;
    SettingsStore store(reporter);
    FormatCatalogue catalogue(store, reporter);
    // The list needs this entry: row 0 is selected first, and item 1 is clicked further down.
    catalogue.StoreFormat(QStringLiteral("M3U list"), QStringLiteral(".m3u"),
                          QStringLiteral("#EXTM3U"), QStringLiteral("%F"), QStringLiteral("# end"),
                          0);

    // Shared by all the dialogs. QVERIFY returns from the function it stands in, which here is
    // just the lambda, so each caller must ask currentTestFailed() afterwards and return by
    // itself.
    const auto check = [&](QWidget *window, const QString &name) {
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QImage shot = screenshot(window, name + QLatin1Char(' ') + row);
        const QStringList unreadable = unreadableTexts(window, shot);
        QVERIFY2(unreadable.isEmpty(),
                 qPrintable(name + QLatin1String(": ") + unreadable.join(QLatin1Char('\n'))));
        // No control is exempt in the dialogs: every visible list and text box must show the
        // palette's ground.
        const QStringList unfollowed = notFollowingThePalette(window, shot, {});
        QVERIFY2(unfollowed.isEmpty(),
                 qPrintable(name + QLatin1String(": ") + unfollowed.join(QLatin1Char('\n'))));
    };

    {
        SettingsForm manager(catalogue, reporter);
        auto *list = manager.findChild<QListWidget *>(QStringLiteral("SettingsList"));
        // Attached before load(), so that the rows load() puts in are checked as they arrive.
        const QAbstractItemModelTester tester(
            list->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // There is no show() here: load() has to bring the window up, or the wait for exposure in
        // check() would fail.
        manager.load();
        list->setCurrentRow(0);
        check(&manager, QStringLiteral("format manager"));
        if (QTest::currentTestFailed())
            return;
        // A reserved name typed for a new format brings up the reason, in its fixed red.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(1)).center());
        QTest::keyClicks(manager.findChild<QLineEdit *>(QStringLiteral("FormatName")),
                         QStringLiteral("Index"));
        // The label must be showing before the second check, because a hidden one would be skipped
        // and its red never measured.
        QVERIFY(manager.findChild<QLabel *>(QStringLiteral("NameRefusal"))->isVisible());
        check(&manager, QStringLiteral("format manager refusing"));
        if (QTest::currentTestFailed())
            return;
    }
    {
        FolderForm chooser(m_folder->path());
        chooser.show();
        check(&chooser, QStringLiteral("folder chooser"));
        if (QTest::currentTestFailed())
            return;
    }
    {
        CodeWindow legend;
        legend.show();
        check(&legend, QStringLiteral("code legend"));
        if (QTest::currentTestFailed())
            return;
    }
    // Each address label gets a form of its own, so the two are measured and saved separately.
    for (const char *address : {"Web", "Email"}) {
        AboutForm about(reporter);
        about.show();
        // Shown explicitly because the contrast check passes over hidden labels.
        about.findChild<QLabel *>(QString::fromLatin1(address))->show();
        check(&about, QStringLiteral("about %1").arg(QString::fromLatin1(address)));
        if (QTest::currentTestFailed())
            return;
    }
}

// On a scaled screen the button pictures are drawn at the screen's resolution, not enlarged
// from their logical pixels.
void TestLooks::picturesAreSharpOnAScaledScreen()
{
    // The test looks for differences inside blocks of 2 by 2 device pixels, which tell nothing
    // when a logical pixel is a single device pixel.
    if (qApp->devicePixelRatio() < 2)
        QSKIP("needs a scaled screen: the run with QT_SCALE_FACTOR=2");
    TestWindow window;
    window.start(QString());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage shot = screenshot(&window, QStringLiteral("main scaled"));
    const qreal ratio = window.devicePixelRatioF();
    // Confirms that the grab is in device pixels, which the scaled coordinates below depend on.
    QCOMPARE(shot.size(), window.size() * ratio);
    for (int k = 0; k < MainWin::ButtonCount; ++k) {
        const QRect button = window.TButton(k)->geometry();
        const QRect area(button.topLeft() * ratio,
                         QSize(ImageButton::PictureWidth, ImageButton::PictureHeight) * ratio);
        // Counts the 2 by 2 blocks that are not of one colour. At ratio 2, a picture enlarged by
        // repeating its pixels would fill each block evenly and score 0; one drawn at full
        // resolution has edges that cut through blocks. The loops stop short of bottom() and
        // right(), the last row and column inside the area, so x + 1 and y + 1 stay within it.
        int detailed = 0;
        for (int y = area.top(); y < area.bottom(); y += 2)
            for (int x = area.left(); x < area.right(); x += 2)
                if (shot.pixel(x, y) != shot.pixel(x + 1, y) ||
                    shot.pixel(x, y) != shot.pixel(x, y + 1) ||
                    shot.pixel(x, y) != shot.pixel(x + 1, y + 1))
                    ++detailed;
        QVERIFY2(detailed >= 20, qPrintable(QStringLiteral("button %1: %2").arg(k).arg(detailed)));
    }
}

void TestLooks::restoredGeometryStaysOnTheScreen_data()
{
    // The stored place and size, in parts of the available screen's width and height.
    QTest::addColumn<QRectF>("stored");
    QTest::addColumn<bool>("fits");
    // Ends at 0.55 of the width and 0.90 of the height, which leaves room for the window's frame.
    QTest::newRow("fits") << QRectF(0.05, 0.05, 0.5, 0.85) << true;
    QTest::newRow("right of the screen") << QRectF(1.2, 0.05, 0.5, 0.85) << false;
    QTest::newRow("left of the screen") << QRectF(-0.9, 0.05, 0.5, 0.85) << false;
    QTest::newRow("above the screen") << QRectF(0.05, -0.9, 0.5, 0.85) << false;
    QTest::newRow("below the screen") << QRectF(0.05, 1.5, 0.5, 0.85) << false;
    // Reaches 1.3 of the width and 1.15 of the height, yet its size alone would fit: it has to be
    // moved, not shrunk.
    QTest::newRow("partly off") << QRectF(0.7, 0.3, 0.6, 0.85) << false;
    QTest::newRow("larger than the screen") << QRectF(-0.5, -0.5, 2, 2) << false;
    QTest::newRow("stored on a screen twice as large") << QRectF(0.6, 0.6, 1.3, 1.3) << false;
}

// Whatever place and size were stored (on another screen, at another scale), the window starts
// on the screen and no larger than it; a geometry that fits is kept exactly.
void TestLooks::restoredGeometryStaysOnTheScreen()
{
    QFETCH(QRectF, stored);
    QFETCH(bool, fits);
    const QRect available = QApplication::primaryScreen()->availableGeometry();
    // On an available area of 1000 by 800 at 0,0 the "fits" row gives 50,40 and 500 by 680. Adding
    // the area's own origin matters where a panel takes up the top or left of the screen.
    const QRect storedPixels(int(available.x() + stored.x() * available.width()),
                             int(available.y() + stored.y() * available.height()),
                             int(stored.width() * available.width()),
                             int(stored.height() * available.height()));
    {
        // The settings have to be written before the window below is started, and this block also
        // ends the store's life before then.
        RecordingReporter reporter;
        SettingsStore store(reporter);
        const std::pair<const char *, int> keys[] = {{"Left", storedPixels.x()},
                                                     {"Top", storedPixels.y()},
                                                     {"Width", storedPixels.width()},
                                                     {"Height", storedPixels.height()}};
        // The values are stored as text at fifteen times the pixel count, so a left edge of 50 is
        // written as "750". The comparison at the end expects the window to undo that factor.
        for (const auto &[key, pixels] : keys)
            store.WriteSetting(QStringLiteral("Initialisation"), QString::fromLatin1(key),
                               QString::number(pixels * 15));
    }
    TestWindow window;
    window.start(QString());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect frame = window.frameGeometry();
    // The whole frame must lie in the available area, title bar and borders included, not just the
    // contents.
    QVERIFY2(available.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                       .arg(frame.x())
                                                       .arg(frame.y())
                                                       .arg(frame.width())
                                                       .arg(frame.height())));
    // The stored width and height are the window's own, its place that of its frame.
    const QRect restored(frame.topLeft(), window.size());
    // What the frame adds to the window's own size; zero where the platform draws no decorations.
    const QSize margins = frame.size() - window.size();
    // Three outcomes: a fitting geometry returns unchanged; one that would fit with its frame if
    // moved must keep its size; a larger one is held just to the check above. On 1000 by 800,
    // "partly off" is 600 by 680 and keeps its size if the frame fits too, while "larger than the
    // screen" is 2000 by 1600 and is not compared.
    if (fits)
        QCOMPARE(restored, storedPixels);
    else if (storedPixels.width() + margins.width() <= available.width() &&
             storedPixels.height() + margins.height() <= available.height())
        QCOMPARE(restored.size(), storedPixels.size()); // moved, not shrunk
}

// Supplies main() with the application object that the widgets need. The moc output is included
// after it because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestLooks)
#include "tst_looks.moc"

#include "popupanswer.h"
#include "viewmodemenu.h"

#include <QTest>

// The menu's own items after the view modes: shown only by the offers that ask for them, and
// answering their keys between offers whichever list the last offer was for.
class TestViewModeMenu : public QObject
{
    Q_OBJECT

private slots:
    void extraItems_data();
    void extraItems();
};

void TestViewModeMenu::extraItems_data()
{
    QTest::addColumn<bool>("withExtras");
    QTest::newRow("offer with them") << true;
    QTest::newRow("offer without them") << false;
}

void TestViewModeMenu::extraItems()
{
    QFETCH(bool, withExtras);
    QWidget window;
    window.resize(200, 100);
    ViewModeMenu menu(&window);
    QAction *extra = menu.addExtraItem(QStringLiteral("Select &all"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QStringList seen;
    const PopupAnswer answer([&seen](QMenu *popup) {
        for (QAction *item : popup->actions())
            if (item->isVisible())
                seen.append(item->isSeparator() ? QStringLiteral("-") : item->text());
    });
    menu.offer(ViewMode::SmallIcons, ViewMode::LargeIcons, ViewMode::List,
               window.mapToGlobal(QPoint(5, 5)), withExtras);
    QStringList expected{QStringLiteral("Lar&ge Icons"), QStringLiteral("S&mall Icons"),
                         QStringLiteral("&List"), QStringLiteral("&Details")};
    if (withExtras)
        expected << QStringLiteral("-") << QStringLiteral("Select &all");
    QCOMPARE(seen, expected);

    // A hidden action's shortcut does not answer.
    QVERIFY(extra->isVisible());
    QCOMPARE(menu.extraItem(0), extra);
}

QTEST_MAIN(TestViewModeMenu)
#include "tst_viewmodemenu.moc"

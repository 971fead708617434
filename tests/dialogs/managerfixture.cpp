#include "managerfixture.h"

#include <QPushButton>
#include <QTest>

void ManagerFixture::start()
{
    m_config = std::make_unique<TempConfig>();
    m_reporter = std::make_unique<RecordingReporter>();
    m_store = std::make_unique<SettingsStore>(*m_reporter);
    m_catalogue = std::make_unique<FormatCatalogue>(*m_store, *m_reporter);
}

void ManagerFixture::stop()
{
    m_tester.reset();
    delete m_form;
    m_catalogue.reset();
    m_store.reset();
    m_reporter.reset();
    m_config.reset();
}

void ManagerFixture::open()
{
    m_form = new SettingsForm(*m_catalogue, *m_reporter);
    testList();
    m_form->load();
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
}

void ManagerFixture::testList()
{
    m_tester = std::make_unique<QAbstractItemModelTester>(
        List()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
}

void ManagerFixture::selectListRow(int row)
{
    QListWidget *list = List();
    const QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

void ManagerFixture::clickOk()
{
    m_tester.reset();
    QTest::mouseClick(controlNamed<QPushButton>("OKButton"), Qt::LeftButton);
}

#pragma once

#include "formatcatalogue.h"
#include "recordingreporter.h"
#include "settingsform.h"
#include "settingsstore.h"
#include "tempconfig.h"

#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>

#include <memory>

// A fresh store in a temp folder, a catalogue on it, and the format manager opened on it: the
// test class derives from it and calls start() from init() and stop() from cleanup().
class ManagerFixture
{
protected:
    void start();
    void stop();
    // Opens the manager on the catalogue, with a model tester on its list.
    void open();
    // Puts a model tester on the manager's list, for a manager opened another way.
    void testList();
    void selectListRow(int row);
    // OK closes the manager and so deletes its list: the list's tester goes first.
    void clickOk();

    template <typename T> T *controlNamed(const char *name) const
    {
        T *control = m_form->findChild<T *>(QString::fromLatin1(name));
        Q_ASSERT(control);
        return control;
    }
    QListWidget *List() const { return controlNamed<QListWidget>("SettingsList"); }
    QLineEdit *nameBox() const { return controlNamed<QLineEdit>("FormatName"); }
    QLineEdit *Extension() const { return controlNamed<QLineEdit>("Extension"); }
    QLineEdit *Body() const { return controlNamed<QLineEdit>("Body"); }

    std::unique_ptr<TempConfig> m_config;
    std::unique_ptr<RecordingReporter> m_reporter;
    std::unique_ptr<SettingsStore> m_store;
    std::unique_ptr<FormatCatalogue> m_catalogue;
    QPointer<SettingsForm> m_form;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

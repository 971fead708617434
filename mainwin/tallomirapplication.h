#pragma once

#include <QApplication>

// The program's application object. A failure that escapes the handling of an event is shown
// in a box titled "Tallomir" and the program goes on, so that the window stays usable and the
// play list is kept.
class TallomirApplication : public QApplication
{
    Q_OBJECT

public:
    TallomirApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    static void showFailure(const QString &text);
};

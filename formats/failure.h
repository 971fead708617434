#pragma once

#include <QString>

#include <exception>

// A numbered failure. Expected ones (5, 13, 17, 32755) are caught and tested by number where
// they are expected; any other reaches the top of the event that raised it, which shows it.
class Failure : public std::exception
{
public:
    enum Number : int {
        InvalidCall = 5,   // a settings key or section that does not exist, a refused argument
        TypeMismatch = 13, // a text that is not a number
        NotRemoved = 17,   // the platform refused to remove the store, or there was none
        NotOpened = 17,    // the desktop could not open a document or an address
        AccessError = 75,  // a file or the settings store could not be read or written
        Cancelled = 32755, // the user cancelled a file dialog
    };

    Failure(int number, QString description);

    int number() const { return m_number; }
    QString description() const { return m_description; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    int m_number;
    QString m_description;
    QByteArray m_what;
};

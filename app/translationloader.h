#pragma once

#include <QLocale>
#include <QString>
#include <QTranslator>

// The program's texts in the user's language for as long as it lives, with Qt's own (the
// standard buttons' texts) when Qt's translations are installed. English is the source
// language: a language without a file shows English, with English plural forms ("1 entry").
class TranslationLoader
{
public:
    explicit TranslationLoader(const QLocale &locale = QLocale::system());
    ~TranslationLoader();

    TranslationLoader(const TranslationLoader &) = delete;
    TranslationLoader &operator=(const TranslationLoader &) = delete;

    // The language of the program's texts shown ("de", "fr"), empty for English.
    QString language() const { return m_program.language(); }

private:
    QTranslator m_program;
    QTranslator m_qt;
    QTranslator m_englishPlurals;
    bool m_programInstalled = false;
    bool m_pluralsInstalled = false;
    bool m_qtInstalled = false;
};

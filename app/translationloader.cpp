#include "translationloader.h"

#include <QCoreApplication>
#include <QLibraryInfo>

using namespace Qt::StringLiterals;

TranslationLoader::TranslationLoader(const QLocale &locale)
{
    // QTranslator tries each of the locale's languages in turn (de_AT, then de), so a regional
    // variant falls back to its language.
    if (m_program.load(locale, u"tallomir"_s, u"_"_s, u":/i18n"_s))
        m_programInstalled = QCoreApplication::installTranslator(&m_program);
    // Qt's texts only beside ours: an English program with German buttons would be a mix.
    if (m_programInstalled &&
        m_qt.load(locale, u"qtbase"_s, u"_"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        m_qtInstalled = QCoreApplication::installTranslator(&m_qt);
    // The source texts hold the plural forms; the singular ones come from this file.
    if (!m_programInstalled && m_englishPlurals.load(u"englishplurals"_s, u":/i18n"_s))
        m_pluralsInstalled = QCoreApplication::installTranslator(&m_englishPlurals);
}

TranslationLoader::~TranslationLoader()
{
    if (m_pluralsInstalled)
        QCoreApplication::removeTranslator(&m_englishPlurals);
    if (m_qtInstalled)
        QCoreApplication::removeTranslator(&m_qt);
    if (m_programInstalled)
        QCoreApplication::removeTranslator(&m_program);
}

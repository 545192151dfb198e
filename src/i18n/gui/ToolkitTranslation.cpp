/*
 * Swaps Qt's own translator to the chosen language: apply first removes any translator it
 * installed, then loads the qtbase file for the language's code from Qt's translation folder, and
 * installs it only when that load succeeds.
 */
#include "i18n/gui/ToolkitTranslation.h"

#include "i18n/LanguageLocale.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace cfq {

ToolkitTranslation::~ToolkitTranslation()
{
    if (m_installed)
        QCoreApplication::removeTranslator(&m_translator);
}

void ToolkitTranslation::apply(const std::string& languageName)
{
    if (m_installed)
        QCoreApplication::removeTranslator(&m_translator);
    m_installed = false;
    const std::string code = localeCodeOf(languageName);
    if (code.empty())
        return;
    if (m_translator.load(QStringLiteral("qtbase_") + QString::fromStdString(code),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        m_installed = QCoreApplication::installTranslator(&m_translator);
}

} // namespace cfq

#pragma once

#include <QTranslator>
#include <string>

namespace cfq {

// The toolkit's own translation of its dialogs (file dialogs, standard
// buttons), installed into the application for the language in use and
// replaced when the language changes. A language without such a translation,
// or a system without the translation files, leaves those dialogs English.
class ToolkitTranslation
{
  public:
    ToolkitTranslation() = default;
    ToolkitTranslation(const ToolkitTranslation&) = delete;
    ToolkitTranslation& operator=(const ToolkitTranslation&) = delete;
    ~ToolkitTranslation();

    void apply(const std::string& languageName);

  private:
    QTranslator m_translator;
    bool m_installed = false;
};

} // namespace cfq

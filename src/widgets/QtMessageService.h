#pragma once

#include "platform/MessageService.h"

#include <QMessageBox>
#include <string>

class QString;

namespace cfq {

// Real modal message boxes and file dialogs, parented to the active window.
// A box shows its text as it stands (a path or a name may hold "<").
class QtMessageService : public MessageService
{
  public:
    // caption: the title of every message box.
    explicit QtMessageService(std::string caption) : m_caption(std::move(caption)) {}

    void error(const std::string& text) override;
    void warning(const std::string& text) override;
    bool question(const std::string& text) override;
    std::optional<std::filesystem::path> saveFileName(const SaveRequest& request) override;
    std::optional<std::filesystem::path> openFileName(const OpenRequest& request) override;

  private:
    QMessageBox::StandardButton showBox(QMessageBox::Icon icon, const std::string& text,
                                        QMessageBox::StandardButtons buttons);

    std::string m_caption;
};

// Converts a filter of the form "Description (*.ext)|*.ext" to Qt's form.
QString toQtFilter(const std::string& filter);

} // namespace cfq

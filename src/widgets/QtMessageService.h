#pragma once

#include "base/MessageService.h"

#include <QMessageBox>
#include <map>
#include <string>

class QString;

namespace cfq {

// Real modal message boxes and file dialogs, parented to the active window.
// A box shows its text as it stands (a path or a name may hold "<"). A file
// dialog opens in the folder last chosen for its filter in this session.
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
    QString startFolder(const std::string& filter, const std::filesystem::path& initialFolder) const;
    std::filesystem::path remember(const std::string& filter, const QString& chosenFile);

    std::string m_caption;
    std::map<std::string, std::filesystem::path> m_lastFolders;
};

// Converts a filter of the form "Description (*.ext)|*.ext" to Qt's form.
QString toQtFilter(const std::string& filter);

} // namespace cfq

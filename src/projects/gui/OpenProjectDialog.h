#pragma once

#include "i18n/LanguageAware.h"
#include "i18n/TextTable.h"
#include "i18n/gui/TextBindings.h"
#include "projects/OpenProject.h"

#include <QDialog>
#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace cfq {

class TitlePanel;

// TFOpenConf, Open Configuration: lists the project folders and lets the user
// pick the one to open.
class OpenProjectDialog : public QDialog, public LanguageAware
{
    Q_OBJECT

  public:
    // Lists the projects in projectsDir and selects the open one.
    OpenProjectDialog(const TextTable& textTable, const OpenProject& project,
                      std::filesystem::path projectsDir, QWidget* parent);

    void Set_Lang() override;
    std::vector<int> textIndices() const override;

    // The project names found at the last showing.
    std::vector<std::string> m_projectNames;
    // The name of the selected entry; empty opens no project.
    std::string Name_Conf;

    QListWidget* m_projectList;

  public slots:
    void ListBox1Click();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void FormShow();

    const OpenProject& m_project;
    const std::filesystem::path m_projectsDir;
    TextBindings m_texts;
    TitlePanel* P_Title;
    QLabel* m_listLabel;
    QPushButton* Btn_OK;
    QPushButton* Btn_Cancel;
};

} // namespace cfq

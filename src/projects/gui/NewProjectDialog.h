#pragma once

#include "i18n/LanguageAware.h"
#include "i18n/TextTable.h"
#include "i18n/gui/TextBindings.h"
#include "projects/OpenProject.h"
#include "widgets/Services.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace cfq {

class TitlePanel;

// TFNew_Project, New Configuration: asks for the name of a new configuration
// and creates its folder.
class NewProjectDialog : public QDialog, public LanguageAware
{
    Q_OBJECT

  public:
    // OK creates the project in projectsDir and opens it in `project`.
    NewProjectDialog(const TextTable& textTable, OpenProject& project, std::filesystem::path projectsDir,
                     Services services, QWidget* parent);

    void Set_Lang() override;
    std::vector<int> textIndices() const override;

    QLineEdit* E_New_Proj;

  public slots:
    void Btn_OKClick();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    const TextTable& m_textTable;
    OpenProject& m_project;
    const std::filesystem::path m_projectsDir;
    Services m_services;
    TextBindings m_texts;
    TitlePanel* P_Title;
    QLabel* m_nameLabel;
    QPushButton* Btn_OK;
    QPushButton* Btn_Cancel;
};

} // namespace cfq

/*
 * Builds the new-configuration dialog: a title, a name field, and OK and Cancel buttons, with
 * every text bound to an index of the text table. OK, or Return in the field, passes the typed
 * name to createProject, which creates the folder and opens the project in the shared OpenProject.
 * A failure is shown as an error message and keeps the dialog open. The field is cleared each time
 * the dialog is shown.
 */
#include "projects/gui/NewProjectDialog.h"

#include "base/MessageService.h"
#include "projects/Projects.h"
#include "widgets/DialogParts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cfq {

NewProjectDialog::NewProjectDialog(const TextTable& textTable, OpenProject& project,
                                   std::filesystem::path projectsDir, Services services, QWidget* parent)
    : QDialog(parent), m_textTable(textTable), m_project(project), m_projectsDir(std::move(projectsDir)),
      m_services(std::move(services)), m_texts(textTable)
{
    setObjectName(QStringLiteral("TFNew_Project"));
    applyDialogBackground(this);
    P_Title = new TitlePanel(this);

    m_nameLabel = new QLabel(this);
    m_nameLabel->setObjectName(QStringLiteral("Label1"));
    E_New_Proj = new QLineEdit(this);
    E_New_Proj->setObjectName(QStringLiteral("E_New_Proj"));
    connect(E_New_Proj, &QLineEdit::returnPressed, this, &NewProjectDialog::Btn_OKClick);

    Btn_OK = makeButton(this, "Btn_OK");
    Btn_Cancel = makeButton(this, "Btn_Cancel");
    // Neither button takes Return by itself, so Return in the name field reaches Btn_OKClick only
    // through returnPressed, and never a second time through a default button.
    Btn_OK->setAutoDefault(false);
    Btn_Cancel->setAutoDefault(false);
    connect(Btn_OK, &QPushButton::clicked, this, &NewProjectDialog::Btn_OKClick);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* fields = new QVBoxLayout;
    fields->setContentsMargins(14, 10, 14, 6);
    fields->addWidget(m_nameLabel);
    fields->addWidget(E_New_Proj);
    QVBoxLayout* layout = titledColumn(this, P_Title);
    layout->addLayout(fields);
    layout->addStretch();
    layout->addLayout(buttonRow({Btn_OK, Btn_Cancel}));

    setFixedSize(331, 162);
    offerCloseBoxOnly(*this);
    m_texts.windowTitle(this, 100);
    m_texts.text(P_Title->L_SW_Desc, 101);
    m_texts.text(m_nameLabel, 102);
    m_texts.text(Btn_OK, 103);
    m_texts.text(Btn_Cancel, 104);
    m_texts.hint(E_New_Proj, 108);
    m_texts.hint(Btn_OK, 109);
    m_texts.hint(Btn_Cancel, 110);
    // The texts are applied only after every binding above has been registered.
    Set_Lang();
}

void NewProjectDialog::Set_Lang()
{
    m_texts.apply();
}

std::vector<int> NewProjectDialog::textIndices() const
{
    std::vector<int> indices = m_texts.indices();
    // Adds the failure texts that createProject can return, which Btn_OKClick shows, to the
    // indices this dialog needs.
    appendTextIndices(indices, createProjectTexts());
    return indices;
}

void NewProjectDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    E_New_Proj->clear();
    E_New_Proj->setFocus();
}

void NewProjectDialog::Btn_OKClick()
{
    // On success, createProject has already opened the project in m_project by the time accept
    // runs.
    if (const CheckResult failure =
            createProject(m_project, m_projectsDir, E_New_Proj->text().toStdString())) {
        m_services.messages.error(failure->message(m_textTable));
        return;
    }
    accept();
}

} // namespace cfq

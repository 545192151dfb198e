/*
 * Builds the open-configuration dialog, which lists the project folders each time it is shown and
 * preselects the open project. Name_Conf follows the current row, and the caller reads it once the
 * dialog is accepted by OK or by a double click. OK accepts whatever is selected, including
 * nothing.
 */
#include "projects/gui/OpenProjectDialog.h"

#include "projects/Projects.h"
#include "widgets/DialogParts.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace cfq {

OpenProjectDialog::OpenProjectDialog(const TextTable& textTable, const OpenProject& project,
                                     std::filesystem::path projectsDir, QWidget* parent)
    : QDialog(parent), m_project(project), m_projectsDir(std::move(projectsDir)), m_texts(textTable)
{
    setObjectName(QStringLiteral("TFOpenConf"));
    applyDialogBackground(this);
    P_Title = new TitlePanel(this);

    m_listLabel = new QLabel(this);
    m_listLabel->setObjectName(QStringLiteral("Label1"));
    m_projectList = new QListWidget(this);
    m_projectList->setObjectName(QStringLiteral("ListBox1"));
    connect(m_projectList, &QListWidget::currentRowChanged, this, &OpenProjectDialog::ListBox1Click);
    connect(m_projectList, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    Btn_OK = makeButton(this, "Btn_OK");
    Btn_Cancel = makeButton(this, "Btn_Cancel");
    connect(Btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* list = new QVBoxLayout;
    list->setContentsMargins(14, 10, 14, 6);
    list->addWidget(m_listLabel);
    list->addWidget(m_projectList, 1);
    QVBoxLayout* layout = titledColumn(this, P_Title);
    layout->addLayout(list, 1);
    layout->addLayout(buttonRow({Btn_OK, Btn_Cancel}));

    resize(377, 351);
    m_texts.windowTitle(this, 200);
    m_texts.text(P_Title->L_SW_Desc, 201);
    m_texts.text(m_listLabel, 202);
    m_texts.text(Btn_OK, 203);
    m_texts.text(Btn_Cancel, 204);
    m_texts.hint(m_projectList, 205);
    m_texts.hint(Btn_OK, 206);
    m_texts.hint(Btn_Cancel, 207);
    Set_Lang();
}

void OpenProjectDialog::Set_Lang()
{
    m_texts.apply();
}

std::vector<int> OpenProjectDialog::textIndices() const
{
    return m_texts.indices();
}

void OpenProjectDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void OpenProjectDialog::FormShow()
{
    m_projectNames = projectFolderNames(m_projectsDir);
    // The list's signals are blocked while it is rebuilt, so ListBox1Click does not run on the
    // clearing or on each add. Name_Conf is set once, at the end, instead.
    const QSignalBlocker quiet(m_projectList);
    m_projectList->clear();
    for (const std::string& name : m_projectNames)
        m_projectList->addItem(QString::fromStdString(name));

    // The open project's folder is matched ignoring case. For example, with Alpha and beta listed
    // and the open project at PROJECTS/Beta, row 1 is selected. If nothing matches, row 0 is
    // selected; an empty list leaves row -1 and an empty Name_Conf.
    int selected = indexIgnoringCase(m_projectNames, openProjectName(m_project, m_projectsDir));
    if (selected < 0 && !m_projectNames.empty())
        selected = 0;
    m_projectList->setCurrentRow(selected);
    Name_Conf = selected >= 0 ? m_projectNames[static_cast<std::size_t>(selected)] : std::string();
}

void OpenProjectDialog::ListBox1Click()
{
    const int row = m_projectList->currentRow();
    // A current row of -1 leaves Name_Conf as it was.
    if (row >= 0 && row < static_cast<int>(m_projectNames.size()))
        Name_Conf = m_projectNames[static_cast<std::size_t>(row)];
}

} // namespace cfq

/*
 * Builds and runs the configurator's main window: fixed-position labels and buttons for five
 * numbered steps, a framed area naming the open project, icon buttons for information, options and
 * close, a link line for a newer version and a status line. The constructor lays out the widgets,
 * runs start-up on the shared AppState, applies texts and creates every dialog. Every button
 * reports to Btn_Click, which opens a modal dialog or runs a file-writing step. A timer asks the
 * version server one minute after start, then every two hours, while internet and update checks
 * are both on in the options.
 */
#include "app/MainWindow.h"

#include "app/AppSettings.h"
#include "app/AppState.h"
#include "app/Startup.h"
#include "base/MessageService.h"
#include "deviceimage/DeviceImages.h"
#include "esi/EsiFile.h"
#include "esi/EsiWarnings.h"
#include "ethercat/gui/GroupEditor.h"
#include "ethercat/gui/VariableEditor.h"
#include "files/FileToWrite.h"
#include "i18n/Language.h"
#include "model/MakerSite.h"
#include "model/ModelIdentity.h"
#include "options/gui/AboutDialog.h"
#include "options/gui/OptionsDialog.h"
#include "params/gui/CommunicationDialog.h"
#include "platform/IcmpEcho.h"
#include "platform/PathText.h"
#include "platform/ProcessRunner.h"
#include "projects/Projects.h"
#include "projects/gui/NewProjectDialog.h"
#include "projects/gui/OpenProjectDialog.h"
#include "report/ReportHtml.h"
#include "report/gui/ProjectReport.h"
#include "update/gui/DeviceUpdateDialog.h"
#include "versioncheck/gui/VersionCheck.h"
#include "widgets/DialogParts.h"
#include "widgets/Icons.h"
#include "widgets/StatusLine.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

namespace cfq {
namespace {

// Window width in pixels; the status line's width and the homepage link's right limit are derived
// from it.
constexpr int kClientWidth = 694;
constexpr int kStepRowTop = 112;
constexpr int kStepSpacing = 44;
constexpr int kFirstButtonLeft = 80;
constexpr int kSecondButtonLeft = 258;
// Timer intervals in milliseconds: the first check comes after one minute, and every later one
// after two hours.
constexpr int kFirstCheckInterval = 60000;
constexpr int kLaterCheckInterval = 7200000;
// The warnings for the EtherCAT master listed after the ESI file is written;
// the message counts the rest.
constexpr std::size_t kWarningsShown = 5;
// A report that takes longer than this shows its progress, in milliseconds.
constexpr int kReportProgressDelay = 500;
// Index into the text table for the cancel button's label in the report progress dialog.
constexpr int kCancelText = 104;

// Top edge of step row `step`, counted from 1: step 1 sits at 112 and step 5 at 112 + 4 × 44 =
// 288, which also places the separator (339), the status line (348) and the window height (440).
int stepTop(int step)
{
    return kStepRowTop + (step - 1) * kStepSpacing;
}

} // namespace

MainWindow::MainWindow(AppState& state, Services services, const std::filesystem::path& workingFolder,
                       QWidget* parent)
    : QWidget(parent), m_state(state), m_services(std::move(services)), m_texts(state.Text_Table),
      m_reportProgressDelay(kReportProgressDelay)
{
    setObjectName(QStringLiteral("TFMavreloFirmWare"));
    m_versionCheck = new VersionCheck(m_services.versionServer, VersionCheck::kDefaultTimeout, this);
    // Widgets must exist before start-up so that switchUpdateTimer and the label texts have
    // targets; start-up must run before the translation, the timer switch and the dialogs, because
    // those read the options, the language and the folders it sets.
    layOutWindow();
    const Status started = runStartup(m_state, workingFolder);
    m_toolkitTranslation.apply(m_state.options.Language_Name);
    switchUpdateTimer();
    setWindowTitle(QString::fromLatin1(model::kWindowTitle));
    L_SW_Code->setText(QString::fromLatin1(model::kSoftwareCode));
    L_SW_Desc->setText(QString::fromLatin1(model::kSoftwareDescription));
    bindTexts();
    Set_Lang();
    createDialogs();
    // A start-up failure is reported only after the window and every dialog exist, so the program
    // still opens when a folder is missing.
    if (!started)
        m_services.messages.error(started.error());
}

MainWindow::~MainWindow() = default;

// Every step button is 170×36 with a 24-pixel icon and reports to Btn_Click, which tells the
// buttons apart by their sender.
QPushButton* MainWindow::stepButton(const char* name, int left, int top)
{
    auto* button = new QPushButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(left, top, 170, 36);
    button->setIconSize(QSize(24, 24));
    connect(button, &QPushButton::clicked, this, &MainWindow::Btn_Click);
    return button;
}

void MainWindow::layOutWindow()
{
    setWindowIcon(icons::icon(icons::Picture::Application, 64));
    auto label = [this](const char* name, int left, int top) {
        auto* created = new QLabel(this);
        created->setObjectName(QString::fromLatin1(name));
        // The project's name is shown as the user typed it, never as HTML.
        created->setTextFormat(Qt::PlainText);
        created->move(left, top);
        return created;
    };

    L_SW_Code = label("L_SW_Code", 16, 8);
    QFont codeFont = L_SW_Code->font();
    codeFont.setPointSize(20);
    codeFont.setBold(true);
    L_SW_Code->setFont(codeFont);
    L_SW_Code->setStyleSheet(QStringLiteral("color: rgb(128,128,128);"));
    L_SW_Code->setFixedWidth(400);

    L_SW_Desc = label("L_SW_Desc", 16, 42);
    QFont descFont = L_SW_Desc->font();
    descFont.setBold(true);
    L_SW_Desc->setFont(descFont);
    L_SW_Desc->setFixedWidth(480);

    L_Begin = label("L_Begin", 16, 84);
    L_Begin->setFixedWidth(62);

    m_configurationFrame = new QFrame(this);
    m_configurationFrame->setObjectName(QStringLiteral("Shape2"));
    m_configurationFrame->setFrameShape(QFrame::Box);
    m_configurationFrame->setGeometry(80, 70, 348, 36);
    L_Name_Conf = label("L_Name_Conf", 87, 75);
    L_Name_Conf_L2 = label("L_Name_Conf_L2", 87, 88);
    QFont nameFont = L_Name_Conf_L2->font();
    nameFont.setBold(true);
    L_Name_Conf_L2->setFont(nameFont);
    // Must follow the frame and the fonts set just above. It also gives both lines the 336-pixel
    // width that showActiveConfiguration elides against.
    placeConfigurationLines();

    auto iconButton = [this](const char* name, int left, icons::Picture picture) {
        auto* button = new QPushButton(this);
        button->setObjectName(QString::fromLatin1(name));
        button->setGeometry(left, 8, 50, 50);
        button->setIcon(icons::icon(picture));
        button->setIconSize(QSize(32, 32));
        connect(button, &QPushButton::clicked, this, &MainWindow::Btn_Click);
        return button;
    };
    Btn_Info = iconButton("Btn_Info", 516, icons::Picture::Information);
    Btn_Opz = iconButton("Btn_Opz", 574, icons::Picture::Options);
    Btn_Close = iconButton("Btn_Close", 632, icons::Picture::Close);

    // Steps 1..5 map to L_Step indices 0..4; each label sits 16 pixels below its row's top.
    for (int step = 1; step <= 5; ++step) {
        const QByteArray name = "L_Step_" + QByteArray::number(step);
        L_Step[step - 1] = label(name.constData(), 16, stepTop(step) + 16);
        L_Step[step - 1]->setFixedWidth(62);
    }

    Btn_New = stepButton("Btn_New", kFirstButtonLeft, stepTop(1));
    Btn_Open = stepButton("Btn_Open", kSecondButtonLeft, stepTop(1));
    Btn_Prm_Gen = stepButton("Btn_Prm_Gen", kFirstButtonLeft, stepTop(2));
    Btn_EtherCAT_Set_Group = stepButton("Btn_EtherCAT_Set_Group", kFirstButtonLeft, stepTop(3));
    Btn_EtherCAT_Set_Access = stepButton("Btn_EtherCAT_Set_Access", kSecondButtonLeft, stepTop(3));
    Btn_EtherCAT_ESI_File = stepButton("Btn_EtherCAT_ESI_File", kFirstButtonLeft, stepTop(4));
    Btn_Report = stepButton("Btn_Report", kSecondButtonLeft, stepTop(4));
    Btn_CreateBin = stepButton("Btn_CreateBin", kFirstButtonLeft, stepTop(5));
    Btn_New->setIcon(icons::icon(icons::Picture::NewProject));
    Btn_Open->setIcon(icons::icon(icons::Picture::OpenProject));
    Btn_Prm_Gen->setIcon(icons::icon(icons::Picture::Communication));
    Btn_EtherCAT_Set_Group->setIcon(icons::icon(icons::Picture::Groups));
    Btn_EtherCAT_Set_Access->setIcon(icons::icon(icons::Picture::Variables));
    Btn_EtherCAT_ESI_File->setIcon(icons::icon(icons::Picture::EsiFile));
    Btn_Report->setIcon(icons::icon(icons::Picture::Report));
    Btn_CreateBin->setIcon(icons::icon(icons::Picture::UpdateDevice));
    // bindTexts binds no text to this button, so this caption stays the same in every language.
    Btn_EtherCAT_ESI_File->setText(QStringLiteral("EtherCAT ESI File"));

    m_stepSeparator = new QFrame(this);
    m_stepSeparator->setObjectName(QStringLiteral("Shape1"));
    m_stepSeparator->setFrameShape(QFrame::HLine);
    // The separator lies at 288 + 51 = 339 and is 674 pixels wide, leaving 10 pixels on each side
    // of the 694-pixel window.
    m_stepSeparator->setGeometry(10, stepTop(5) + 51, 674, 1);

    L_Varnic = label("L_Varnic", 565, stepTop(5) + 16);
    L_Varnic->setTextFormat(Qt::RichText);
    // The address is HTML-escaped because the label renders rich text. The href is a fixed word,
    // and a click opens homePageUrl rather than the link target.
    L_Varnic->setText(QStringLiteral("<a href=\"home\">%1</a>")
                          .arg(QString::fromStdString(maker::displayAddress()).toHtmlEscaped()));
    L_Varnic->setCursor(Qt::PointingHandCursor);
    // A web address longer than the room right of 565 ends at the right margin.
    L_Varnic->adjustSize();
    // With a label 150 pixels wide, the left edge becomes min(565, 694 − 10 − 150) = 534; with a
    // label 100 pixels wide, it stays at 565.
    L_Varnic->move(std::min(565, kClientWidth - 10 - L_Varnic->width()), L_Varnic->y());
    connect(L_Varnic, &QLabel::linkActivated, this, [this] { m_services.openUrl(maker::homePageUrl()); });

    // Up to two lines between the software code and the icon buttons; one
    // line sits on the line of top 19.
    LL_Update = label("LL_Update", 208, 8);
    LL_Update->setTextFormat(Qt::RichText);
    // The fixed 300×34 box keeps a wrapped notice inside the space between the software code and
    // the icon buttons.
    LL_Update->setFixedSize(300, 34);
    LL_Update->setWordWrap(true);
    LL_Update->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    LL_Update->hide();
    connect(LL_Update, &QLabel::linkActivated, this, &MainWindow::LL_UpdateLinkClick);

    L_Status = new StatusLine(this);
    L_Status->setGeometry(16, stepTop(5) + 60, kClientWidth - 32, 20);

    Timer_Update = new QTimer(this);
    Timer_Update->setObjectName(QStringLiteral("Timer_Update"));
    // The first start uses the short interval; Timer_UpdateTimer switches it to the long one at
    // its first timeout.
    Timer_Update->setInterval(kFirstCheckInterval);
    connect(Timer_Update, &QTimer::timeout, this, &MainWindow::Timer_UpdateTimer);

    setFixedSize(kClientWidth, stepTop(5) + 152);
    offerCloseBoxOnly(*this);
}

// Binds widgets to text-table indices: text 0 to L_Begin and texts 1 to 5 to the step labels.
// Nothing is shown until Set_Lang calls apply, so this must run before the first Set_Lang.
void MainWindow::bindTexts()
{
    m_texts.text(L_Begin, 0);
    for (int step = 1; step <= 5; ++step)
        m_texts.text(L_Step[step - 1], step);
    m_texts.hint(Btn_Info, 12);
    m_texts.hint(Btn_Opz, 13);
    m_texts.hint(Btn_Close, 14);
    m_texts.text(Btn_New, 15);
    m_texts.text(Btn_Open, 16);
    m_texts.text(Btn_CreateBin, 17);
    m_texts.text(Btn_Prm_Gen, 20);
    m_texts.text(Btn_EtherCAT_Set_Access, 21);
    m_texts.hint(Btn_New, 22);
    m_texts.hint(Btn_Open, 23);
    m_texts.hint(Btn_Prm_Gen, 24);
    m_texts.hint(Btn_EtherCAT_Set_Access, 25);
    m_texts.hint(Btn_CreateBin, 26);
    m_texts.text(Btn_EtherCAT_Set_Group, 79);
    m_texts.hint(Btn_EtherCAT_Set_Group, 80);
    m_texts.text(Btn_Report, 81);
    m_texts.hint(Btn_Report, 82);
}

// Reapplies every bound text, then shows the configuration lines again, because a new language
// changes their text and length.
void MainWindow::Set_Lang()
{
    m_texts.apply();
    showActiveConfiguration();
}

// Collects every text index this window may show: the bound ones, its own messages, and those used
// by the start-up, report and device image code.
std::vector<int> MainWindow::textIndices() const
{
    std::vector<int> indices = m_texts.indices();
    appendTextIndices(indices,
                      {TextId::NoConfigurationOpened, TextId::UseStepOne, TextId::OpenedConfiguration,
                       TextId::ProjectNotValid, TextId::NewVersionAvailable, TextId::SettingsNotSaved,
                       TextId::OverwriteFileQuestion, TextId::FileWritten});
    appendTextIndices(indices, startupTexts());
    appendTextIndices(indices, reportTexts());
    appendTextIndices(indices, deviceImageTexts());
    return indices;
}

void MainWindow::placeConfigurationLines()
{
    // Each line is as tall as its font, so accents above capitals ("Ü") and
    // descenders show whole. The second line keeps its place; the first moves
    // up as far as the frame allows when a taller font would reach into it.
    constexpr int kWidth = 336;
    constexpr int kSecondTop = 88;
    const QRect frame = m_configurationFrame->geometry();
    const int firstHeight = L_Name_Conf->fontMetrics().height();
    const int secondHeight = L_Name_Conf_L2->fontMetrics().height();
    // With the frame at top 70 and a frame width of 1, a 13-pixel font gives min(75, 88 − 13) = 75
    // and a 16-pixel font gives 72. A 20-pixel font would give 68, so the frame's inner edge, 71,
    // is used instead.
    const int firstTop =
        std::max(frame.top() + m_configurationFrame->frameWidth(), std::min(75, kSecondTop - firstHeight));
    for (QLabel* line : {L_Name_Conf, L_Name_Conf_L2})
        line->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    L_Name_Conf->setGeometry(87, firstTop, kWidth, firstHeight);
    L_Name_Conf_L2->setGeometry(87, kSecondTop, kWidth, secondHeight);
}

void MainWindow::showActiveConfiguration()
{
    // A report needs a project; the other steps say so when clicked.
    Btn_Report->setEnabled(m_state.project.isOpen());
    // A line longer than the frame ends in "…" and shows whole as its tool tip.
    const auto showLine = [](QLabel* line, const QString& text) {
        // Elides against the label's content width, which placeConfigurationLines sets. The tool
        // tip is cleared when the text fits, so an earlier long name leaves no stale tip.
        const QString shown =
            line->fontMetrics().elidedText(text, Qt::ElideRight, line->contentsRect().width());
        line->setText(shown);
        line->setToolTip(shown == text ? QString() : text);
    };
    if (m_state.project.isOpen()) {
        showLine(L_Name_Conf, m_texts.textOf(TextId::OpenedConfiguration));
        // The name is read as UTF-8 from the project's std::string.
        showLine(L_Name_Conf_L2, QString::fromStdString(m_state.project.Project_Name));
    } else {
        showLine(L_Name_Conf, m_texts.textOf(TextId::NoConfigurationOpened));
        showLine(L_Name_Conf_L2, m_texts.textOf(TextId::UseStepOne));
    }
}

void MainWindow::switchUpdateTimer()
{
    // A running countdown goes on: only switching the check on starts one.
    if (!m_state.options.Enable_Internet || !m_state.options.Enable_Update)
        Timer_Update->stop();
    else if (!Timer_Update->isActive())
        Timer_Update->start();
}

// Each dialog is parented to this window, so Qt deletes it with the window. The dialogs are handed
// the same project, text table and folders from the shared state.
void MainWindow::createDialogs()
{
    const TextTable& texts = m_state.Text_Table;
    const ProgramFolders& folders = m_state.folders;
    OpenProject& project = m_state.project;
    m_newProjectDialog = new NewProjectDialog(texts, project, folders.Projects_Dir, m_services, this);
    m_openProjectDialog = new OpenProjectDialog(texts, project, folders.Projects_Dir, this);
    m_aboutDialog = new AboutDialog(m_services, this);
    // The options dialog gets a callback that loads the chosen language into the shared text table
    // and then relabels every window.
    m_optionsDialog = new OptionsDialog(
        texts, m_state.options, folders.Language_Dir, m_services, *m_versionCheck,
        [this](std::string languageName) {
            loadLanguage(m_state.Text_Table, m_state.folders.Language_Dir, languageName);
            Change_Language();
        },
        this);
    m_communicationDialog = new CommunicationDialog(texts, project, m_services, this);
    m_variableEditor =
        new VariableEditor(texts, m_state.rowClipboard, project, m_state.options.tables, m_services, this);
    m_updateDialog = new DeviceUpdateDialog(texts, m_state.update, folders, project, m_services,
                                            makeIcmpEchoClient, makeProcessRunner(), this);
    m_groupEditor =
        new GroupEditor(texts, m_state.rowClipboard, project, m_state.options.tables, m_services, this);
    // Change_Language relabels the windows in this order, beginning with the main window itself.
    m_languageWindows = {this,           m_newProjectDialog,    m_openProjectDialog, m_optionsDialog,
                         m_updateDialog, m_communicationDialog, m_variableEditor,    m_groupEditor};
}

void MainWindow::Change_Language()
{
    // Qt's own strings follow the language the options dialog reports as in use.
    m_toolkitTranslation.apply(m_optionsDialog->Language_In_Use);
    for (LanguageAware* window : m_languageWindows)
        window->Set_Lang();
}

// Fitting the dialog before centring it keeps a dialog larger than the available area from being
// centred past the screen's edges. exec blocks in a nested event loop until the dialog closes and
// returns its result code.
int MainWindow::showModal(QDialog& dialog)
{
    fitIntoArea(dialog, screen()->availableGeometry());
    centreOnScreen(dialog, *screen());
    return dialog.exec();
}

// Only an accepted dialog refreshes the configuration lines; a cancelled one leaves them as they
// were.
void MainWindow::Create_New_Project()
{
    if (showModal(*m_newProjectDialog) == QDialog::Accepted)
        showActiveConfiguration();
}

void MainWindow::Open_Project()
{
    if (showModal(*m_openProjectDialog) != QDialog::Accepted)
        return;
    // The name chosen in the accepted dialog selects the project under Projects_Dir; the
    // configuration lines are refreshed afterwards.
    openProjectNamed(m_state.project, m_state.folders.Projects_Dir, m_openProjectDialog->Name_Conf);
    showActiveConfiguration();
}

void MainWindow::Update_Device()
{
    // The images are written before the update dialog opens, whatever the
    // user then does in it; a failed compile or write opens no dialog.
    const QString separator = QLocale::system().decimalPoint();
    if (const Status written = compileAndWriteDeviceImages(
            m_state.project.files, m_state.project.Project_Path, separator.toStdString(), m_state.Text_Table);
        !written) {
        m_services.messages.error(written.error());
        return;
    }
    m_updateDialog->Form_Type = 1;
    showModal(*m_updateDialog);
}

void MainWindow::generateEsiFile()
{
    // Suggests the project name with ".xml" in the project folder. An empty result ends the step
    // without a message.
    const auto target = askFileToWrite(m_services.messages,
                                       {m_state.project.Project_Path, "EtherCAT ESI File (*.xml)|*.xml",
                                        "xml", m_state.project.Project_Name + ".xml"},
                                       m_state.text(TextId::OverwriteFileQuestion));
    if (!target)
        return;
    if (const Status written = generateEsi(m_state.project.files, *target); !written) {
        m_services.messages.error(written.error());
        return;
    }
    showWritten(*target);
    // The file is written as it is; what a master may not take is said once.
    if (const auto esi = readProjectEsiDescription(m_state.project.files); esi) {
        if (const auto warnings = esiWarnings(esi.value()); !warnings.empty())
            m_services.messages.warning(warningsMessage(warnings, m_state.Text_Table, kWarningsShown));
    }
}

// make_preferred works on a copy, so the shown path uses the platform's separators (backslashes on
// Windows) and the caller's path is left unchanged.
void MainWindow::showWritten(const std::filesystem::path& file)
{
    L_Status->showMessage(m_texts.textOf(TextId::FileWritten) +
                          QString::fromStdString(utf8FromPath(std::filesystem::path(file).make_preferred())));
}

void MainWindow::writeReport()
{
    const auto target =
        askFileToWrite(m_services.messages,
                       {m_state.project.Project_Path, "HTML Report (*.html)|*.html|PDF Report (*.pdf)|*.pdf",
                        "html", m_state.project.Project_Name + "_report.pdf"},
                       m_state.text(TextId::OverwriteFileQuestion));
    if (!target)
        return;
    // Shown only when the report takes a while; Cancel leaves no file.
    QProgressDialog progress(QString::fromStdString(m_state.text(TextId::ReportWriting)),
                             QString::fromStdString(m_state.Text_Table[kCancelText]), 0, 100, this);
    progress.setObjectName(QStringLiteral("ReportProgress"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(m_reportProgressDelay);
    // With auto reset off, reaching 100 keeps the cancelled flag instead of clearing it. With auto
    // close off, the dialog stays until it is closed below, so wasCanceled can still be read after
    // the writer returns.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    // The writer calls this with a percentage from 0 to 100. setValue on a window-modal dialog
    // processes events, so a Cancel click is seen, and a false return asks the writer to stop.
    const auto going = [&progress](int percent) {
        progress.setValue(percent);
        return !progress.wasCanceled();
    };
    const Status written = writeProjectReport(m_state.project.files, m_state.project.Project_Name,
                                              m_state.Text_Table, *target, std::time(nullptr), going);
    // Cancellation is read before the close. A cancelled report returns without any message, even
    // when the writer reported an error.
    const bool stopped = progress.wasCanceled();
    progress.close();
    if (stopped)
        return;
    if (!written) {
        m_services.messages.error(written.error());
        return;
    }
    showWritten(*target);
}

// sender() tells which button fired. Information, options, close, new and open work without a
// project. The open-project check comes before every later branch, so each of those steps shows an
// error while no project is open.
void MainWindow::Btn_Click()
{
    QObject* button = sender();
    if (button == Btn_New) {
        Create_New_Project();
    } else if (button == Btn_Open) {
        Open_Project();
    } else if (button == Btn_Close) {
        close();
    } else if (button == Btn_Info) {
        showModal(*m_aboutDialog);
    } else if (button == Btn_Opz) {
        if (showModal(*m_optionsDialog) == QDialog::Accepted) {
            // Settings are written only when the options dialog is accepted. A failed write shows
            // the settings-not-saved text followed by the reason, and the timer is still switched
            // for the new options.
            if (const Status saved = writeSettings(m_state); !saved)
                m_services.messages.error(m_state.text(TextId::SettingsNotSaved) + saved.error());
            switchUpdateTimer();
        }
    } else if (!m_state.project.isOpen()) {
        m_services.messages.error(m_state.text(TextId::ProjectNotValid));
    } else if (button == Btn_Prm_Gen) {
        showModal(*m_communicationDialog);
    } else if (button == Btn_EtherCAT_Set_Access) {
        showModal(*m_variableEditor);
    } else if (button == Btn_EtherCAT_Set_Group) {
        showModal(*m_groupEditor);
    } else if (button == Btn_EtherCAT_ESI_File) {
        generateEsiFile();
    } else if (button == Btn_Report) {
        writeReport();
    } else if (button == Btn_CreateBin) {
        Update_Device();
    }
}

void MainWindow::Timer_UpdateTimer()
{
    // Stopping first keeps a second check from starting while the server is being asked. The long
    // interval set next takes effect when switchUpdateTimer restarts the timer in the callback.
    Timer_Update->stop();
    Timer_Update->setInterval(kLaterCheckInterval);
    m_versionCheck->Check_Version(this, [this](bool newer) {
        if (newer)
            LL_Update->setText(newVersionLink(m_texts.textOf(TextId::NewVersionAvailable)));
        // A later check that finds no newer version hides the notice again.
        LL_Update->setVisible(newer);
        // The options may have been switched off while the server was asked.
        switchUpdateTimer();
    });
}

void MainWindow::LL_UpdateLinkClick(const QString& link)
{
    // The link is the href in the text built by newVersionLink, and it is handed to the URL opener
    // unchanged.
    m_services.openUrl(link.toStdString());
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // A settings file that cannot be written never keeps the program open.
    static_cast<void>(writeSettings(m_state));
    // The close always goes ahead, and the settings are written on every close, including one
    // started by Btn_Close.
    event->accept();
}

} // namespace cfq

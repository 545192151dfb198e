#pragma once

#include "i18n/LanguageAware.h"
#include "i18n/gui/TextBindings.h"
#include "i18n/gui/ToolkitTranslation.h"
#include "widgets/Services.h"

#include <QWidget>
#include <filesystem>
#include <vector>

class QDialog;
class QFrame;
class QLabel;
class QPushButton;
class QTimer;

namespace cfq {

struct AppState;
class AboutDialog;
class DeviceUpdateDialog;
class NewProjectDialog;
class OpenProjectDialog;
class OptionsDialog;
class VersionCheck;
class CommunicationDialog;
class VariableEditor;
class GroupEditor;
class StatusLine;

// TFMavreloFirmWare, the main window: the model's code and description, the
// active configuration and the five numbered steps.
class MainWindow : public QWidget, public LanguageAware
{
    Q_OBJECT

  public:
    // Runs the start-up sequence on workingFolder, then creates every dialog.
    MainWindow(AppState& state, Services services, const std::filesystem::path& workingFolder,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    void Set_Lang() override;
    std::vector<int> textIndices() const override;
    // Applies the current text table to every window, in a fixed order.
    void Change_Language();

    void Create_New_Project();
    void Open_Project();
    void Update_Device();
    // Step 4: asks for the target file and writes the ESI file there.
    void generateEsiFile();
    // Asks for the target file and writes the open project's report there;
    // a report that takes longer than the progress delay shows its progress
    // and can be cancelled.
    void writeReport();
    void setReportProgressDelay(int milliseconds) { m_reportProgressDelay = milliseconds; }

    // The windows in the order of Change_Language.
    const std::vector<LanguageAware*>& languageWindows() const { return m_languageWindows; }

    QTimer* Timer_Update;

  public slots:
    void Btn_Click();
    void Timer_UpdateTimer();
    void LL_UpdateLinkClick(const QString& link);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void layOutWindow();
    void bindTexts();
    void createDialogs();
    void placeConfigurationLines();
    void showActiveConfiguration();
    void switchUpdateTimer();
    // Names a file just written in the status line.
    void showWritten(const std::filesystem::path& file);
    // Shows a dialog modally in the middle of the screen; its result.
    int showModal(QDialog& dialog);
    QPushButton* stepButton(const char* name, int left, int top);

    AppState& m_state;
    Services m_services;
    TextBindings m_texts;
    ToolkitTranslation m_toolkitTranslation;
    std::vector<LanguageAware*> m_languageWindows;

    QLabel* L_SW_Code;
    QLabel* L_SW_Desc;
    QLabel* L_Begin;
    QFrame* m_configurationFrame;
    QLabel* L_Name_Conf;
    QLabel* L_Name_Conf_L2;
    QPushButton* Btn_Info;
    QPushButton* Btn_Opz;
    QPushButton* Btn_Close;
    QLabel* L_Step[5];
    QPushButton* Btn_New;
    QPushButton* Btn_Open;
    QPushButton* Btn_Prm_Gen;
    QPushButton* Btn_EtherCAT_Set_Group;
    QPushButton* Btn_EtherCAT_Set_Access;
    QPushButton* Btn_EtherCAT_ESI_File;
    QPushButton* Btn_Report;
    QPushButton* Btn_CreateBin;
    QFrame* m_stepSeparator;
    QLabel* L_Varnic;
    QLabel* LL_Update;
    // Names the file the ESI step or Report… wrote, for a few seconds.
    StatusLine* L_Status;
    int m_reportProgressDelay;

    NewProjectDialog* m_newProjectDialog = nullptr;
    OpenProjectDialog* m_openProjectDialog = nullptr;
    AboutDialog* m_aboutDialog = nullptr;
    OptionsDialog* m_optionsDialog = nullptr;
    VersionCheck* m_versionCheck = nullptr;
    CommunicationDialog* m_communicationDialog = nullptr;
    DeviceUpdateDialog* m_updateDialog = nullptr;
    VariableEditor* m_variableEditor = nullptr;
    GroupEditor* m_groupEditor = nullptr;
};

} // namespace cfq

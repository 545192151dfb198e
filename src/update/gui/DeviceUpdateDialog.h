#pragma once

#include "base/Result.h"
#include "files/ProgramFolders.h"
#include "i18n/LanguageAware.h"
#include "i18n/TextTable.h"
#include "i18n/gui/TextBindings.h"
#include "platform/IcmpEcho.h"
#include "platform/ProcessRunner.h"
#include "projects/OpenProject.h"
#include "update/UpdateChoices.h"
#include "update/UpdaterJob.h"
#include "widgets/AddressFieldChain.h"
#include "widgets/Services.h"

#include <QDialog>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace cfq {

class TitlePanel;

// TFBoot, the update dialog: the device's IP address, what to update and
// whether to read it back. Update checks that the device answers echo requests, writes
// the updater job file and runs the updater, waiting for its end.
class DeviceUpdateDialog : public QDialog, public LanguageAware
{
    Q_OBJECT

  public:
    // pingFactory makes the echo client the dialog keeps for the whole run;
    // processes starts the updater.
    // The dialog keeps the user's choices in `choices`, writes the job file
    // into Exe_Dir for the open project and starts the updater of programDir.
    DeviceUpdateDialog(const TextTable& textTable, UpdateChoices& choices, const ProgramFolders& folders,
                       const OpenProject& project, Services services,
                       const IcmpEchoClientFactory& pingFactory, std::unique_ptr<ProcessRunner> processes,
                       QWidget* parent);
    ~DeviceUpdateDialog() override;

    void Set_Lang() override;
    std::vector<int> textIndices() const override;

    // Whether the device at the typed address answers echo requests.
    bool Send_Ping();
    // Writes the job file from the dialog's current state.
    Status Compile_XML_Parameter_New_Boot();
    // Starts a program and waits for its end, at most the updater wait limit;
    // meanwhile the windows are painted but take no input.
    void Start_Program(const std::filesystem::path& program, const std::string& commandLine, bool hidden);

    // How long Start_Program waits (150 s; tests shorten it).
    void setUpdaterWaitLimit(std::chrono::milliseconds limit) { m_updaterWaitLimit = limit; }

    // The form in which the dialog is shown; 1 is the update over Ethernet.
    int Form_Type = 0;
    // Outcome of the latest echo request: 0 none, 1 answered, 2 no answer.
    int ping_res = 0;

    QLineEdit* E_IP1 = nullptr;
    QLineEdit* E_IP2 = nullptr;
    QLineEdit* E_IP3 = nullptr;
    QLineEdit* E_IP4 = nullptr;
    QComboBox* CB_Update_Options = nullptr;
    QCheckBox* CB_Update_Option_Read_Back = nullptr;
    QPushButton* Btn_Cancel = nullptr;
    QPushButton* Btn_Update = nullptr;

  public slots:
    void FormShow();
    void Btn_UpdateClick();
    void PingReply(int bytesReceived);

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void layOutPanels();
    // The client area: 449 wide, as high as the four panels together.
    void fitToPanels();
    void bindTexts();
    // A full stop in an address field moves to the next field and is never
    // typed; true when the key was taken.
    bool KeyPress(QLineEdit* field, const QKeyEvent* key);
    // What an update is started with, read from the fields once, before the
    // reachability check.
    struct UpdateChoice
    {
        std::string address;
        int option;
        bool readBack;
    };
    UpdateChoice currentChoice() const;
    std::string typedAddress() const;
    // The reachability check of an address; it stops early when the dialog
    // is closed meanwhile.
    bool checkReachable(const std::string& address);
    // Echo requests until two answers came, about 5 s passed or the check
    // was cancelled; true when the latest request was answered.
    bool echoCheck(const std::string& address);
    UpdaterJob jobOf(const UpdateChoice& choice) const;
    Status writeJob(const UpdateChoice& choice);
    void startUpdate(const UpdateChoice& choice);

    const TextTable& m_textTable;
    UpdateChoices& m_update;
    const ProgramFolders& m_folders;
    const OpenProject& m_project;
    Services m_services;
    TextBindings m_texts;
    std::unique_ptr<IcmpEchoClient> Ping;
    std::unique_ptr<ProcessRunner> m_processes;
    std::chrono::milliseconds m_updaterWaitLimit{150000};
    // A check runs, and the user closed the dialog (Cancel, Escape or the
    // close box) while it ran.
    bool m_checking = false;
    bool m_checkCancelled = false;

    AddressFieldChain m_addressFields;

    TitlePanel* P_Title = nullptr;
    QFrame* P_IP_Address = nullptr;
    QFrame* P_Options = nullptr;
    QFrame* P_Button = nullptr;
    QLabel* L_IP_Address = nullptr;
    QLabel* L_Update_Option = nullptr;
};

} // namespace cfq

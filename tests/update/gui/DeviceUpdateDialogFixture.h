#pragma once

#include "DeviceUpdateFakes.h"
#include "files/ProgramFolders.h"
#include "i18n/TextTable.h"
#include "model/ModelIdentity.h"
#include "projects/OpenProject.h"
#include "support/RecordingMessages.h"
#include "support/TempDir.h"
#include "update/gui/DeviceUpdateDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <vector>

namespace cfq::test {

// An update dialog over a fresh program folder with an open project, a
// fake echo client and a process runner of the test's choice.
struct DeviceUpdateDialogFixture
{
    explicit DeviceUpdateDialogFixture(const IcmpEchoClientFactory& ping,
                                       std::unique_ptr<ProcessRunner> runner = nullptr)
    {
        textTable.resetToEnglish();
        folders.Exe_Dir = folder.path();
        folders.programDir = folder / "programs";
        folders.Master_Dir = folder / "MASTER";
        project.Project_Path = folder / "PROJECTS" / "Line4";
        choices.Device_IP_Address = model::kDefaultDeviceAddress;
        // The files an update transfers: present unless a test takes one away.
        for (const std::filesystem::path& file : transferredFiles())
            writeFile(file, "image");
        if (!runner)
            runner = std::make_unique<RecordingRunner>(runs);
        dialog = std::make_unique<DeviceUpdateDialog>(textTable, choices, folders, project,
                                                      Services{messages, [](const std::string&) {}}, ping,
                                                      std::move(runner), nullptr);
    }

    void typeAddress(const char* a, const char* b, const char* c, const char* d)
    {
        dialog->E_IP1->setText(QString::fromLatin1(a));
        dialog->E_IP2->setText(QString::fromLatin1(b));
        dialog->E_IP3->setText(QString::fromLatin1(c));
        dialog->E_IP4->setText(QString::fromLatin1(d));
    }

    std::filesystem::path jobFile() const { return folder / "Ethernet_Update.xml"; }
    // The firmware image, bank1.bin and bank2.bin.
    std::vector<std::filesystem::path> transferredFiles() const
    {
        const std::filesystem::path bin = project.Project_Path / "bin";
        return {folders.Master_Dir / "SimQ4410.sim", bin / "bank1.bin", bin / "bank2.bin"};
    }

    TempDir folder;
    // What the main window hands the dialog.
    TextTable textTable;
    UpdateChoices choices;
    ProgramFolders folders;
    OpenProject project;
    RecordingMessages messages;
    std::shared_ptr<RunnerLog> runs = std::make_shared<RunnerLog>();
    std::unique_ptr<DeviceUpdateDialog> dialog;
};

} // namespace cfq::test

#pragma once

#include "ethercat/gui/VariableEditor.h"
#include "gridkit/RowClipboard.h"
#include "gridkit/TableOptions.h"
#include "gridkit/gui/StringGridWidget.h"
#include "i18n/TextTable.h"
#include "projects/OpenProject.h"
#include "support/GuiTestSupport.h"
#include "support/RecordingMessages.h"
#include "support/TempDir.h"

#include <QObject>
#include <QTest>
#include <memory>
#include <string>

// The variable editor on a temporary project folder, for the editor's Qt
// tests: a test class derives from it, calls createEditor() in init() and
// destroyEditor() in cleanup().
namespace cfq::test {

// The data columns of the Slave To Master grid.
namespace columns {
constexpr int kEnable = 1;
constexpr int kType = 2;
constexpr int kLength = 3;
constexpr int kName = 4;
constexpr int kInitValue = 5;
constexpr int kPosition = 6;
constexpr int kStartBit = 7;
constexpr int kGroup = 8;
} // namespace columns

// A variable document with these rows in either direction.
inline std::string variableDocument(const std::string& slaveToMaster, const std::string& masterToSlave = {})
{
    return "<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master>" + slaveToMaster +
           "</EtherCAT_Slave_To_Master><EtherCAT_Master_To_Slave>" + masterToSlave +
           "</EtherCAT_Master_To_Slave></EtherCAT_Slave_Variables></EtherCAT_Slave>";
}

// One row of a variable document.
inline std::string row(const std::string& type, const std::string& length, const std::string& name,
                       const std::string& initValue = {}, const char* enable = "Y")
{
    return "<row Enable=\"" + std::string(enable) + "\" Type=\"" + type + "\" Length=\"" + length +
           "\" Name=\"" + name + "\" InitValue=\"" + initValue + "\"/>";
}

class VariableEditorFixture : public QObject
{
  protected:
    // A fresh folder and the built-in texts, then the editor, shown.
    void createEditor()
    {
        m_dir = std::make_unique<TempDir>();
        m_textTable = {};
        m_rowClipboard = {};
        m_project = {};
        m_tableOptions = {};
        m_textTable.resetToEnglish();
        m_project.Project_Path = m_dir->path();
        m_project.files.variables = *m_dir / "EtherCAT_Slave.xml";
        m_project.files.groups = *m_dir / "EtherCAT_Slave_Group.xml";
        m_messages.takeShown();
        m_dialog = std::make_unique<VariableEditor>(m_textTable, m_rowClipboard, m_project, m_tableOptions,
                                                    Services{m_messages, {}}, nullptr);
        m_stm = child<StringGridWidget>(m_dialog.get(), "ASG_SlaveMaster");
        m_mts = child<StringGridWidget>(m_dialog.get(), "ASG_MasterSlave");
        QVERIFY(m_stm && m_mts);
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    }

    void destroyEditor()
    {
        m_dialog.reset();
        m_dir.reset();
    }

    // Writes the variable document and opens the editor anew on it.
    void open(const std::string& document)
    {
        writeFile(m_project.files.variables, document);
        m_dialog->hide();
        m_dialog->show();
    }

    std::unique_ptr<TempDir> m_dir;
    // What the main window hands the editor.
    TextTable m_textTable;
    RowClipboard m_rowClipboard;
    OpenProject m_project;
    TableOptions m_tableOptions;
    RecordingMessages m_messages;
    std::unique_ptr<VariableEditor> m_dialog;
    StringGridWidget* m_stm = nullptr;
    StringGridWidget* m_mts = nullptr;
};

} // namespace cfq::test

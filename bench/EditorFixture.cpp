/*
 * Builds the project folder that the window benchmarks open, and the fixture that shows the
 * variable editor on it. projectFolder writes a variables document whose two directions are filled
 * by the caller's filler, and a group document with kMaxGroups groups of 16 per direction.
 * OpenEditor resets the texts to English, points the project at that folder and sets the project
 * files before showing the dialog. Only after the dialog has been shown and the pending events
 * have run does it take the slave-to-master grid.
 */
#include "EditorFixture.h"

#include "ethercat/GroupDocument.h"
#include "ethercat/MemoryVariableTable.h"
#include "ethercat/VariableDocument.h"
#include "ethercat/VariableTypes.h"
#include "projects/Projects.h"

#include <QApplication>
#include <filesystem>
#include <string>

namespace cfq::bench {
namespace {

// A project folder holding full documents of both kinds.
std::filesystem::path projectFolder(const char* name, Filler fillTables)
{
    // The folder has a fixed name under the temporary directory, so every run reuses it;
    // create_directories does not fail when the folder already exists.
    const auto path = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(path);
    MemoryVariableTable slaveToMaster;
    MemoryVariableTable masterToSlave;
    // Both directions get the same filler, so they hold identical rows.
    fillTables(slaveToMaster);
    fillTables(masterToSlave);
    (void)saveVariables(path / "EtherCAT_Slave.xml", slaveToMaster, masterToSlave);
    GroupLists groups;
    for (int group = 1; group <= kMaxGroups; ++group) {
        // Each group row holds a name, its variable count and an empty third field, the same shape
        // PlacementBench uses.
        groups.slaveToMaster.push_back({"Group_" + std::to_string(group), "16", ""});
        groups.masterToSlave.push_back({"Group_" + std::to_string(group), "16", ""});
    }
    (void)saveGroupLists(path / "EtherCAT_Slave_Group.xml", groups);
    return path;
}

} // namespace

void fillEveryType(VariableTable& table)
{
    for (int index = 0; index < kVariableRows; ++index) {
        // The type is the row index modulo the number of types, so the list starts over once every
        // type has been used.
        const VarType& type = kVarTypes[static_cast<std::size_t>(index) % kVarTypes.size()];
        table.setCell(index, VarField::Type, type.name);
        // Types with an editable length take "4"; every other type takes its own fixed length
        // text.
        table.setCell(index, VarField::Length, type.lengthEditable ? "4" : type.lengthText);
        // Names count from 1 while rows count from 0, so row 0 is Variable_1.
        table.setCell(index, VarField::Name, "Variable_" + std::to_string(index + 1));
    }
}

void fillLargest(VariableTable& table)
{
    for (int index = 0; index < kVariableRows; ++index) {
        table.setCell(index, VarField::Type, kStringType);
        table.setCell(index, VarField::Length, "255");
        table.setCell(index, VarField::Name, "Text_" + std::to_string(index + 1));
    }
}

OpenEditor::OpenEditor(const char* folder, Filler fillTables)
{
    state.Text_Table.resetToEnglish();
    state.project.Project_Path = projectFolder(folder, fillTables);
    setProjectFiles(state.project);
    dialog.show();
    // Lets the show and any queued work finish, so it is not counted in the first timed iteration.
    QApplication::processEvents();
    grid = dialog.ASG_SlaveMaster;
}

} // namespace cfq::bench

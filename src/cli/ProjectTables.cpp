/*
 * Loads, edits and saves a project's variable tables for the command-line commands.
 * loadProjectTables fills the groups and then both directions, and openProjectTables adds the
 * folder check. saveVariableTables validates and writes; saveImportedTable replaces one
 * direction's rows before saving. All share an OpenedProject whose tables must be loaded before
 * either save function runs.
 */
#include "cli/ProjectTables.h"

#include "cli/ProjectArgument.h"
#include "ethercat/Placement.h"
#include "ethercat/VariableDocument.h"
#include "ethercat/VariableValidation.h"
#include "platform/PathText.h"

namespace cfq::cli {

Status loadProjectTables(const ProjectFiles& project, ProjectTables& tables)
{
    auto groups = loadGroupLists(project.groups);
    if (!groups)
        return Status::failure(groups.error());
    // The groups are stored before the variables load, since loadVariables receives a snapshot of
    // them to assign each variable's group; a group failure leaves the tables untouched.
    tables.groups = std::move(groups).value();
    return loadVariables(project.variables, {tables.slaveToMaster, tables.masterToSlave},
                         toGroupSnapshot(tables.groups));
}

Status openProjectTables(const std::string& folder, const TextTable& texts, OpenedProject& opened)
{
    // openProjectArgument does not require any project document, so a folder without them is not
    // refused here.
    auto project = openProjectArgument(folder, texts);
    if (!project)
        return Status::failure(project.error());
    opened.project = std::move(project).value();
    return loadProjectTables(opened.project.files, opened.tables);
}

ExitCode saveVariableTables(const OpenedProject& opened, CliIo& io)
{
    const ProjectTables& tables = opened.tables;
    // Saved only when both tables pass the checks of the editor's OK.
    if (const auto failure = checkVariableTables(tables.slaveToMaster, tables.masterToSlave))
        return io.dataError(failure->message(io.texts));
    const std::filesystem::path& document = opened.project.files.variables;
    if (const Status saved = saveVariables(document, tables.slaveToMaster, tables.masterToSlave); !saved)
        return io.dataError(saved.error());
    io.out << utf8FromPath(document) << '\n';
    return kSuccess;
}

ExitCode saveImportedTable(OpenedProject& opened, Direction direction,
                           const std::vector<ImportedVariable>& variables, CliIo& io)
{
    ProjectTables& tables = opened.tables;
    VariableTable& table = tableOf(tables, direction);
    const GroupSnapshot groups = toGroupSnapshot(tables.groups);
    // The order matters: the imported rows replace the table first, then the group column is
    // filled from this direction's group list, then positions and start bits are computed from the
    // final rows.
    applyImportedVariables(table, variables);
    fillGroupColumn(table, direction == Direction::SlaveToMaster ? groups.Group_StoM : groups.Group_MtoS);
    placeVariables(table);
    return saveVariableTables(opened, io);
}

} // namespace cfq::cli

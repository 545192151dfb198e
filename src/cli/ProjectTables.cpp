#include "cli/ProjectTables.h"

#include "cli/ProjectArgument.h"
#include "ethercat/Placement.h"
#include "ethercat/VariableDocument.h"
#include "ethercat/VariableValidation.h"

namespace cfq::cli {

Status loadProjectTables(const AppState& project, ProjectTables& tables)
{
    auto groups = loadGroupLists(project.EtherCAT_Slave_Group_File);
    if (!groups)
        return Status::failure(groups.error());
    tables.groups = std::move(groups).value();
    return Load_Variables(project.EtherCAT_Slave_File, {tables.slaveToMaster, tables.masterToSlave},
                          toGroupSnapshot(tables.groups));
}

Status openProjectTables(const std::string& folder, const TextTable& texts, OpenedProject& opened)
{
    auto state = openProjectArgument(folder, texts);
    if (!state)
        return Status::failure(state.error());
    opened.state = std::move(state).value();
    return loadProjectTables(opened.state, opened.tables);
}

ExitCode saveVariableTables(const OpenedProject& opened, CliIo& io)
{
    const ProjectTables& tables = opened.tables;
    // Saved only when both tables pass the checks of the editor's OK.
    if (const auto failure = Controllo_dati(tables.slaveToMaster, tables.masterToSlave))
        return io.dataError(failure->message(io.texts));
    const std::filesystem::path& document = opened.state.EtherCAT_Slave_File;
    if (const Status saved = Save_Variables(document, tables.slaveToMaster, tables.masterToSlave); !saved)
        return io.dataError(saved.error());
    io.out << document.string() << '\n';
    return kSuccess;
}


ExitCode saveImportedTable(OpenedProject& opened, bool slaveToMaster, const std::vector<ImportedVariable>& variables,
                           CliIo& io)
{
    ProjectTables& tables = opened.tables;
    VariableTable& table = tableOf(tables, slaveToMaster);
    const GroupSnapshot groups = toGroupSnapshot(tables.groups);
    applyImportedVariables(table, variables);
    Show_Group(table, slaveToMaster ? groups.Group_StoM : groups.Group_MtoS);
    Calc_Position_Bit(table);
    return saveVariableTables(opened, io);
}

} // namespace cfq::cli

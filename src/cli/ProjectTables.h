#pragma once

#include "base/Result.h"
#include "cli/CliCommand.h"
#include "cli/ProjectArgument.h"
#include "ethercat/Direction.h"
#include "ethercat/GroupDocument.h"
#include "ethercat/MemoryVariableTable.h"
#include "ethercat/VariableCsv.h"

namespace cfq::cli {

// The group lists and both variable tables of a project, read as the
// variable editor reads them when it opens: groups first, then the variable
// document, then group assignment and placement.
struct ProjectTables
{
    GroupLists groups;
    MemoryVariableTable slaveToMaster;
    MemoryVariableTable masterToSlave;
};

// The table of one direction.
inline MemoryVariableTable& tableOf(ProjectTables& tables, Direction direction)
{
    return direction == Direction::SlaveToMaster ? tables.slaveToMaster : tables.masterToSlave;
}

// Fails naming the document and the parser's message when one is not
// well-formed.
Status loadProjectTables(const ProjectFiles& project, ProjectTables& tables);

// The project folder named on the command line, open, with its tables.
struct OpenedProject
{
    ProjectArgument project;
    ProjectTables tables;
};

// Opens the folder as openProjectArgument does and loads its tables; fails
// with the error of either.
Status openProjectTables(const std::string& folder, const TextTable& texts, OpenedProject& opened);

// Saves both variable tables to the project's variable document, as the
// variable editor's OK does: only when both pass its validation (otherwise
// the first failure is reported and the document is left as it was). Prints
// the document's path.
ExitCode saveVariableTables(const OpenedProject& opened, CliIo& io);

// Replaces the table of one direction by imported variables, as the variable
// editor's imports do, assigns its groups, places it and saves both tables
// as saveVariableTables does.
ExitCode saveImportedTable(OpenedProject& opened, Direction direction,
                           const std::vector<ImportedVariable>& variables, CliIo& io);

} // namespace cfq::cli

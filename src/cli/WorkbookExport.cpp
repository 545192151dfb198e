/*
 * Does the work of export-xlsx inside the workbook program. It checks the direction word, loads
 * the project's tables and writes the chosen direction's table with writeVariableWorkbook. On
 * success it prints the output path as typed.
 */
#include "cli/DirectionArgument.h"
#include "cli/ProjectTables.h"
#include "cli/WorkbookCommands.h"
#include "ethercat/VariableWorkbook.h"
#include "platform/PathText.h"

namespace cfq::cli {

ExitCode exportWorkbook(const std::vector<std::string>& arguments, CliIo& io)
{
    const auto direction = directionArgument(arguments[1]);
    if (!direction)
        return usageError(io.err, wrongDirection(arguments[1]), "export-xlsx");
    OpenedProject opened;
    if (const Status loaded = openProjectTables(arguments[0], io.texts, opened); !loaded)
        return io.dataError(loaded.error());
    if (const Status written = writeVariableWorkbook(
            pathFromUtf8(arguments[2]), tableOf(opened.tables, *direction), *direction, io.texts);
        !written)
        return io.dataError(written.error());
    io.out << arguments[2] << '\n';
    return kSuccess;
}

} // namespace cfq::cli

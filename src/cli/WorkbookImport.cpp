/*
 * Does the work of import-xlsx inside the workbook program, along the import-csv path. It checks
 * the direction and loads the tables, then reads the workbook with a size limit.
 * readVariableWorkbook yields the same CsvImport result as the CSV reader, and saveImportedTable
 * places, validates and saves.
 */
#include "cli/DirectionArgument.h"
#include "cli/ProjectTables.h"
#include "cli/WorkbookCommands.h"
#include "ethercat/VariableWorkbook.h"
#include "platform/AtomicFile.h"
#include "platform/PathText.h"

namespace cfq::cli {

ExitCode importWorkbook(const std::vector<std::string>& arguments, CliIo& io)
{
    const auto direction = directionArgument(arguments[1]);
    if (!direction)
        return usageError(io.err, wrongDirection(arguments[1]), "import-xlsx");
    OpenedProject opened;
    if (const Status loaded = openProjectTables(arguments[0], io.texts, opened); !loaded)
        return io.dataError(loaded.error());
    // kLargestWorkbookFile bounds the read; the project is already loaded, so its errors come
    // before any error of the workbook file.
    const auto bytes = readWholeFile(pathFromUtf8(arguments[2]), kLargestWorkbookFile);
    if (!bytes)
        return io.dataError(bytes.error());
    const CsvImport imported = readVariableWorkbook(bytes.value(), *direction);
    if (imported.failure)
        return io.dataError(arguments[2] + ": " + imported.failure->message(io.texts));
    return saveImportedTable(opened, *direction, imported.variables, io);
}

} // namespace cfq::cli

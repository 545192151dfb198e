/*
 * Writes one direction's variable table to a CSV file. The direction word is checked first, then
 * the project's tables are loaded through openProjectTables. The text from writeVariableCsv is
 * written atomically to the third argument, whose path is printed.
 */
#include "cli/CommandTable.h"
#include "cli/DirectionArgument.h"
#include "cli/ProjectTables.h"
#include "ethercat/VariableCsv.h"
#include "platform/AtomicFile.h"
#include "platform/PathText.h"

namespace cfq::cli {
namespace {

ExitCode runExportCsv(const std::vector<std::string>& arguments, CliIo& io)
{
    // The direction is checked before anything is read, so a wrong word gives a usage error naming
    // export-csv even when the project folder is bad.
    const auto direction = directionArgument(arguments[1]);
    if (!direction)
        return usageError(io.err, wrongDirection(arguments[1]), "export-csv");
    OpenedProject opened;
    if (const Status loaded = openProjectTables(arguments[0], io.texts, opened); !loaded)
        return io.dataError(loaded.error());
    const VariableTable& table = tableOf(opened.tables, *direction);
    // writeFileAtomically receives the whole CSV text at once; on failure its message becomes the
    // data error and nothing is printed.
    if (const Status written =
            writeFileAtomically(pathFromUtf8(arguments[2]), writeVariableCsv(table, *direction));
        !written)
        return io.dataError(written.error());
    io.out << arguments[2] << '\n';
    return kSuccess;
}

} // namespace

const CliCommand& exportCsvCommand()
{
    static const CliCommand command{
        "export-csv", "PROJECT_DIR DIRECTION OUT.csv", "Write one direction's variable table as a CSV file.",
        "Loads the variable tables of PROJECT_DIR as the variable editor does when it opens and writes\n"
        "the table of DIRECTION (s2m: Slave To Master, m2s: Master To Slave) to OUT.csv, as the\n"
        "editor's Export CSV button does: UTF-8 with a byte-order mark, \";\" between fields, the header\n"
        "line Enable;Type;Length;Name;InitValue;Mnemonic (no InitValue for m2s) followed by the computed\n"
        "Position;StartBit;Group. An existing OUT.csv is replaced. Prints the path of the file.",
        runExportCsv};
    return command;
}

} // namespace cfq::cli

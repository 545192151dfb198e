/*
 * Replaces one direction's variable table by a CSV file. After the direction word and the
 * project's tables pass, the file is read with kLargestCsvFile as limit and parsed by
 * readVariableCsv. The result goes to saveImportedTable, which places, validates and saves. Any
 * failure before that save leaves the variable document unwritten.
 */
#include "cli/CommandTable.h"
#include "cli/DirectionArgument.h"
#include "cli/ProjectTables.h"
#include "ethercat/VariableCsv.h"
#include "platform/AtomicFile.h"
#include "platform/PathText.h"

namespace cfq::cli {
namespace {

ExitCode runImportCsv(const std::vector<std::string>& arguments, CliIo& io)
{
    const auto direction = directionArgument(arguments[1]);
    if (!direction)
        return usageError(io.err, wrongDirection(arguments[1]), "import-csv");
    OpenedProject opened;
    if (const Status loaded = openProjectTables(arguments[0], io.texts, opened); !loaded)
        return io.dataError(loaded.error());
    // The project is loaded before the CSV is read, so a broken project document is reported even
    // when the CSV file is missing.
    const auto bytes = readWholeFile(pathFromUtf8(arguments[2]), kLargestCsvFile);
    if (!bytes)
        return io.dataError(bytes.error());
    const CsvImport imported = readVariableCsv(bytes.value(), *direction);
    // The parser's message is prefixed with the CSV path as typed, e.g. "in.csv: " followed by the
    // message in the tool's texts.
    if (imported.failure)
        return io.dataError(arguments[2] + ": " + imported.failure->message(io.texts));

    // Only the chosen direction's table is replaced; the other table is saved back as it was
    // loaded.
    return saveImportedTable(opened, *direction, imported.variables, io);
}

} // namespace

const CliCommand& importCsvCommand()
{
    static const CliCommand command{
        "import-csv", "PROJECT_DIR DIRECTION IN.csv", "Replace one direction's variable table by a CSV file.",
        "Reads IN.csv as the variable editor's Import CSV button does and replaces the table of\n"
        "DIRECTION (s2m: Slave To Master, m2s: Master To Slave) of PROJECT_DIR with its variables; then\n"
        "assigns groups, recomputes positions and start bits, runs the editor's OK validation and saves\n"
        "EtherCAT_Slave.xml. The file needs a header line naming the columns (Type and Name at least;\n"
        "Enable, Length, InitValue and Mnemonic as well; Position, StartBit and Group are ignored) with\n"
        "a tab, \";\" or \",\" between fields. An Array's InitValue that a spreadsheet turned into a number\n"
        "(\"0\" for \"00000000\") is refused. Nothing is saved when the file or the validation fails; the\n"
        "error names the line of the file. Prints the path of the saved document.",
        runImportCsv};
    return command;
}

} // namespace cfq::cli

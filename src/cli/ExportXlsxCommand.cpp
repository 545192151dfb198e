/*
 * Defines the export-xlsx command, whose work runs in the workbook program. The arguments are
 * forwarded unchanged behind the command name. That program builds its table from this same
 * CliCommand with run replaced by exportWorkbook.
 */
#include "cli/CommandTable.h"
#include "cli/CompanionProgram.h"

namespace cfq::cli {
namespace {

ExitCode runExportXlsx(const std::vector<std::string>& arguments, CliIo& io)
{
    // The command name goes first so the workbook program's runCli can pick the command; the
    // user's arguments follow in their order.
    std::vector<std::string> command{"export-xlsx"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return runInCompanionProgram(kWorkbookProgram, command, io);
}

} // namespace

const CliCommand& exportXlsxCommand()
{
    static const CliCommand command{
        "export-xlsx", "PROJECT_DIR DIRECTION OUT.xlsx",
        "Write one direction's variable table as an Excel workbook.",
        "Loads the variable tables of PROJECT_DIR as the variable editor does when it opens and writes\n"
        "the table of DIRECTION (s2m: Slave To Master, m2s: Master To Slave) to OUT.xlsx, as the\n"
        "editor's Export XLSX button does: one worksheet with the columns of export-csv, a bold and\n"
        "frozen header row; Enable, Type, Name, InitValue, Mnemonic and Group as text cells, so that\n"
        "leading zeros and hexadecimal values survive a spreadsheet, Length, Position and StartBit as\n"
        "numbers. An existing OUT.xlsx is replaced. Prints the path of the file.",
        runExportXlsx};
    return command;
}

} // namespace cfq::cli

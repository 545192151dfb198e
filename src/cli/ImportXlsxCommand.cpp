/*
 * Defines the import-xlsx command and forwards it to the workbook program, as export-xlsx does.
 * That program replaces run by importWorkbook, so runImportXlsx only builds the argument list and
 * returns what runInCompanionProgram returns.
 */
#include "cli/CommandTable.h"
#include "cli/CompanionProgram.h"

namespace cfq::cli {
namespace {

ExitCode runImportXlsx(const std::vector<std::string>& arguments, CliIo& io)
{
    // "import-xlsx" comes first, then PROJECT_DIR, DIRECTION and IN.xlsx as given; the direction
    // word is checked only in the workbook program.
    std::vector<std::string> command{"import-xlsx"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return runInCompanionProgram(kWorkbookProgram, command, io);
}

} // namespace

const CliCommand& importXlsxCommand()
{
    static const CliCommand command{
        "import-xlsx", "PROJECT_DIR DIRECTION IN.xlsx",
        "Replace one direction's variable table by an Excel workbook.",
        "Reads the first worksheet of IN.xlsx as the variable editor's Import XLSX button does and\n"
        "replaces the table of DIRECTION (s2m: Slave To Master, m2s: Master To Slave) of PROJECT_DIR\n"
        "with its variables, with the rules of import-csv: the first row naming the columns, rows\n"
        "named by their number in the sheet. Cells hold texts, numbers or booleans; a formula, a date\n"
        "or an error value is refused naming its cell. Then assigns groups, recomputes positions and\n"
        "start bits, runs the editor's OK validation and saves EtherCAT_Slave.xml. Nothing is saved\n"
        "when the workbook or the validation fails. Prints the path of the saved document.",
        runImportXlsx};
    return command;
}

} // namespace cfq::cli

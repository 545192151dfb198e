/*
 * Defines the report command and hands its arguments unchanged to the report program via
 * runInCompanionProgram. Unlike the workbook commands, no command name is put in front, so that
 * program receives only PROJECT_DIR and the output path.
 */
#include "cli/CommandTable.h"
#include "cli/CompanionProgram.h"

namespace cfq::cli {
namespace {

ExitCode runReport(const std::vector<std::string>& arguments, CliIo& io)
{
    return runInCompanionProgram(kReportProgram, arguments, io);
}

} // namespace

const CliCommand& reportCommand()
{
    static const CliCommand command{
        "report", "PROJECT_DIR OUT.html|OUT.pdf", "Write the configuration report of a project.",
        "Writes the report of PROJECT_DIR that the configurator's Report... button writes: the project\n"
        "name and the date, the communication parameters, both variable tables, the groups with their\n"
        "variable counts, both process-data maps as pictures and the identity the ESI file declares\n"
        "(vendor id, product code, revision, sync managers). OUT.pdf gets an A4 PDF, any other name a\n"
        "self-contained HTML document. The texts are the configurator's built-in English ones. An\n"
        "existing file is replaced. Prints the path of the file.",
        runReport};
    return command;
}

} // namespace cfq::cli

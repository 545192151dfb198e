// cfq4410-workbook export-xlsx|import-xlsx ARGUMENTS...: the command-line
// tool's workbook commands, which the tool runs in this program in its place,
// so that only this program loads the workbook libraries.

#include "cli/Cli.h"
#include "cli/CommandTable.h"
#include "cli/WorkbookCommands.h"
#include "platform/CommandLine.h"

#include <array>
#include <iostream>

int main(int argc, char** argv)
{
    using namespace cfq::cli;
    std::array<CliCommand, 2> commands = {exportXlsxCommand(), importXlsxCommand()};
    commands[0].run = exportWorkbook;
    commands[1].run = importWorkbook;
    return runCli(cfq::programArguments(argc, argv), std::cout, std::cerr, commands);
}

/*
 * Lists the tool's ten commands once, copied on the first call into a static array whose order is
 * the order the help lists them in.
 */
#include "cli/CommandTable.h"

#include <array>

namespace cfq::cli {

std::span<const CliCommand> commandTable()
{
    static const std::array<CliCommand, 10> commands = {
        compileCommand(),   esiCommand(),       placeCommand(),      checkCommand(),      dumpCommand(),
        exportCsvCommand(), importCsvCommand(), exportXlsxCommand(), importXlsxCommand(), reportCommand()};
    return commands;
}

} // namespace cfq::cli

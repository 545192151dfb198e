#include "cli/CommandTable.h"

#include <array>

namespace cfq::cli {

std::span<const CliCommand> commandTable()
{
    static const std::array<CliCommand, 9> commands = {
        compileCommand(),   esiCommand(),       placeCommand(),      checkCommand(),     dumpCommand(),
        exportCsvCommand(), importCsvCommand(), exportXlsxCommand(), importXlsxCommand()};
    return commands;
}

} // namespace cfq::cli

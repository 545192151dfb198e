/*
 * Writes a project's ESI file for the esi command. The folder is opened with openProjectArgument,
 * which only requires an existing folder, and generateEsi then writes to the second argument. The
 * path is echoed on success.
 */
#include "cli/CommandTable.h"
#include "cli/ProjectArgument.h"
#include "esi/EsiFile.h"
#include "platform/PathText.h"

namespace cfq::cli {
namespace {

ExitCode runEsi(const std::vector<std::string>& arguments, CliIo& io)
{
    const auto project = openProjectArgument(arguments[0], io.texts);
    if (!project)
        return io.dataError(project.error());
    if (const Status written = generateEsi(project.value().files, pathFromUtf8(arguments[1])); !written)
        return io.dataError(written.error());
    // The argument is printed as typed, not the converted filesystem path.
    io.out << arguments[1] << '\n';
    return kSuccess;
}

} // namespace

const CliCommand& esiCommand()
{
    static const CliCommand command{
        "esi", "PROJECT_DIR OUT.xml", "Write the EtherCAT ESI file of a project.",
        "Generates the EtherCAT slave description (EtherCATInfo) from ParGen.xml and EtherCAT_Slave.xml\n"
        "of PROJECT_DIR, exactly as step 4 of the configurator does, and writes it to OUT.xml. An\n"
        "existing OUT.xml is overwritten without asking. Nothing is written when a document is not\n"
        "well-formed. Prints the path of the file.",
        runEsi};
    return command;
}

} // namespace cfq::cli

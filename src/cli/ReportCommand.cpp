#include "cli/CommandTable.h"
#include "platform/ExeDir.h"
#include "platform/ProcessReplace.h"

#include <array>

namespace cfq::cli {
namespace {

// The report program draws the maps and lays out the PDF with Qt; it is a
// program of its own so that the tool's other commands start without
// loading Qt. It lies beside the tool in a build, and in lib/cfq4410 beside
// the tool's bin folder when installed.
constexpr const char* kReportProgram = "cfq4410-report";

std::filesystem::path reportProgram()
{
    const std::filesystem::path folder = executableFolder();
    const std::array<std::filesystem::path, 2> places = {
        folder / kReportProgram, folder.parent_path() / "lib" / "cfq4410" / kReportProgram};
    for (const std::filesystem::path& place : places) {
        std::error_code error;
        if (std::filesystem::is_regular_file(place, error))
            return place;
    }
    return places.back();
}

ExitCode runReport(const std::vector<std::string>& arguments, CliIo& io)
{
    io.out.flush();
    io.err.flush();
    return io.dataError(replaceProcessWith(reportProgram(), arguments));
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

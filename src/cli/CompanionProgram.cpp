/*
 * Starts a helper program in place of the tool. It looks for the program beside the tool first,
 * then in the installed libexec/cfq4410 folder, and returns an error code only when the program
 * cannot be started.
 */
#include "cli/CompanionProgram.h"

#include "platform/ExeDir.h"
#include "platform/ProcessReplace.h"
#include "platform/ProcessRunner.h"

#include <array>
#include <filesystem>

namespace cfq::cli {
namespace {

std::filesystem::path companionProgram(const char* name)
{
    const std::string program = name + std::string(kExecutableSuffix);
    const std::filesystem::path folder = executableFolder();
    const std::array<std::filesystem::path, 2> places = {folder / program, folder.parent_path() / "libexec" /
                                                                               "cfq4410" / program};
    for (const std::filesystem::path& place : places) {
        std::error_code error;
        if (std::filesystem::is_regular_file(place, error))
            return place;
    }
    // When neither file exists, the installed place is returned, so the start is attempted on that
    // path.
    return places.back();
}

} // namespace

ExitCode runInCompanionProgram(const char* program, const std::vector<std::string>& arguments, CliIo& io)
{
    // Output is flushed first because replacing the process drops anything still buffered in these
    // streams.
    io.out.flush();
    io.err.flush();
    return io.dataError(replaceProcessWith(companionProgram(program), arguments));
}

} // namespace cfq::cli

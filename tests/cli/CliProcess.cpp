#include "CliProcess.h"

#include "platform/PathText.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace cfq::cli::test {
namespace {

// A Windows program writes its lines with "\r\n" to a file: the tests read
// lines alike on every system.
std::string unixLines(std::string text)
{
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
        text.erase(at, 1);
    return text;
}

} // namespace

CliRun runCliProcess(const std::vector<std::string>& arguments, const std::filesystem::path& scratch)
{
    // Files of their own for every run: under Wine a companion program that
    // inherited the last run's handles may still hold them open for a moment
    // after the tool has ended, and the file could then not be opened anew.
    static int runs = 0;
    ++runs;
    const std::filesystem::path outFile = scratch / ("stdout-" + std::to_string(runs) + ".txt");
    const std::filesystem::path errFile = scratch / ("stderr-" + std::to_string(runs) + ".txt");
    CliRun run;
    run.exitCode = cfq::test::runProgram(pathFromUtf8(CFQ_CLI_PATH), arguments, outFile, errFile);
    run.out = unixLines(cfq::test::readFile(outFile));
    run.err = unixLines(cfq::test::readFile(errFile));
    return run;
}

} // namespace cfq::cli::test

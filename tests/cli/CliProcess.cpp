#include "CliProcess.h"

#include "platform/PathText.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace cfq::cli::test {

CliRun runCliProcess(const std::vector<std::string>& arguments, const std::filesystem::path& scratch)
{
    const std::filesystem::path outFile = scratch / "stdout.txt";
    const std::filesystem::path errFile = scratch / "stderr.txt";
    CliRun run;
    run.exitCode = cfq::test::runProgram(pathFromUtf8(CFQ_CLI_PATH), arguments, outFile, errFile);
    run.out = cfq::test::readFile(outFile);
    run.err = cfq::test::readFile(errFile);
    return run;
}

} // namespace cfq::cli::test

#include "platform/ProcessRunner.h"

#include "platform/PathText.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

// The system's runner starting a real program: the test child built beside
// the tests.
namespace cfq {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

std::filesystem::path child()
{
    return pathFromUtf8(CFQ_TEST_CHILD);
}

struct Wait
{
    ProcessRunner::Outcome outcome;
    Clock::duration took;
    int hookCalls = 0;
};

Wait startAndWait(const std::filesystem::path& program, const std::string& parameter, milliseconds limit)
{
    Wait wait{};
    const Clock::time_point start = Clock::now();
    wait.outcome =
        makeProcessRunner()->startAndWait(program, parameter, true, limit, [&] { ++wait.hookCalls; });
    wait.took = Clock::now() - start;
    return wait;
}

TEST(ProcessRunner, AProgramThatEndsIsWaitedForWhateverItsExitCode)
{
    // 259 is the code Windows reports for a process still running: a program
    // that ends with it has ended all the same.
    for (const char* parameter : {"exit:0", "exit:3", "exit:259"}) {
        const Wait wait = startAndWait(child(), parameter, milliseconds(20000));
        EXPECT_EQ(wait.outcome, ProcessRunner::Outcome::Ended) << parameter;
        EXPECT_LT(wait.took, milliseconds(10000)) << parameter;
    }
}

TEST(ProcessRunner, TheWaitEndsAtTheLimitAndLetsTheCallerWorkMeanwhile)
{
    const Wait wait = startAndWait(child(), "sleep:3000", milliseconds(300));
    EXPECT_EQ(wait.outcome, ProcessRunner::Outcome::StillRunning);
    EXPECT_GE(wait.took, milliseconds(300));
    EXPECT_LT(wait.took, milliseconds(2500));
    EXPECT_GE(wait.hookCalls, 5) << "the caller's work runs between the 10 ms pauses";
}

TEST(ProcessRunner, AMissingProgramIsNotStarted)
{
    test::TempDir dir;
    const Wait wait =
        startAndWait(dir / ("Ethernet_Update" + std::string(kExecutableSuffix)), "", milliseconds(500));
    EXPECT_EQ(wait.outcome, ProcessRunner::Outcome::NotStarted);
}

// On Windows the runner holds the event "HandleCed" while it waits, so the
// updater can open and signal it; a signal ends one pause, not the wait.
TEST(ProcessRunner, TheUpdaterEventExistsWhileTheRunnerWaitsAndASignalDoesNotEndTheWait)
{
    test::TempDir dir;
    const std::filesystem::path report = dir / "event.txt";
    const Wait wait = startAndWait(child(), "signal:" + utf8FromPath(report), milliseconds(20000));
    EXPECT_EQ(wait.outcome, ProcessRunner::Outcome::Ended);
    EXPECT_GE(wait.took, milliseconds(300)) << "the wait went on until the program ended";
#ifdef _WIN32
    EXPECT_EQ(test::readFile(report), "signalled");
#else
    EXPECT_EQ(test::readFile(report), "no event");
#endif
}

} // namespace
} // namespace cfq

#include "app/AppSettings.h"
#include "app/AppState.h"
#include "app/Startup.h"
#include "files/SharedData.h"
#include "i18n/Language.h"
#include "platform/ExeDir.h"
#include "projects/Projects.h"
#include "support/TempDir.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// A program folder the user cannot write: the configurator moves into the
// per-user data folder. Run as a user without privileges, which only POSIX
// systems let a test become (Windows' access lists are not checked by Wine).
namespace cfq {
namespace {

// The user the unprivileged part of the test runs as, when the test runs as
// the superuser (who may write into any folder).
constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

// In a child process without privileges: the program folder cannot be
// written, so the configurator works in $XDG_DATA_HOME/cfq4410, which it
// creates and seeds from the program folder. Returns what failed, empty when
// all went well.
std::string startWithoutWritableProgramFolder(const std::filesystem::path& programDir,
                                              const std::filesystem::path& dataHome)
{
    if (::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(kNoGroup) != 0 || ::setuid(kNobody) != 0))
        return "cannot drop privileges";
    ::setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    const std::filesystem::path working = workingFolderFor(programDir);
    if (working != dataHome / "cfq4410")
        return "working folder " + working.string();
    if (const Status seeded = seedWorkingFolder(shippedFolderFor(programDir), working, 1001); !seeded)
        return seeded.error();
    AppState state;
    if (const Status started = runStartup(state, working); !started)
        return started.error();
    state.options.Language_Name = "Italiano";
    loadLanguage(state.Text_Table, state.folders.Language_Dir, state.options.Language_Name);
    if (state.Text_Table[0] != "Inizio")
        return "the shipped language is missing";
    if (createProject(state.project, state.folders.Projects_Dir, "Line 1"))
        return "no project can be created";
    if (const Status saved = writeSettings(state); !saved)
        return saved.error();
    return {};
}

TEST(Startup, ANonWritableProgramFolderWorksInThePerUserFolderItCreates)
{
    test::TempDir dir;
    const std::filesystem::path programDir = dir / "bin";
    const std::filesystem::path dataHome = dir / "home" / "data";
    test::writeFile(programDir / "LANGUAGE" / "Italiano.lng", "STR0 = Inizio\n");
    std::filesystem::create_directories(dataHome);
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(programDir.c_str(), 0555), 0);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(dataHome.c_str(), kNobody, kNoGroup), 0);
    }

    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(report[0]);
        const std::string failure = startWithoutWritableProgramFolder(programDir, dataHome);
        ssize_t ignored = ::write(report[1], failure.data(), failure.size());
        (void)ignored;
        ::_exit(failure.empty() ? 0 : 1);
    }
    ::close(report[1]);
    std::string failure;
    char buffer[256];
    for (ssize_t got; (got = ::read(report[0], buffer, sizeof buffer)) > 0;)
        failure.append(buffer, static_cast<std::size_t>(got));
    ::close(report[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::chmod(programDir.c_str(), 0755);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << failure;

    const std::filesystem::path working = dataHome / "cfq4410";
    for (const char* made : {"MASTER", "PROJECTS/Line 1/bin", "LANGUAGE/Italiano.lng", "Mavrel.xml"})
        EXPECT_TRUE(std::filesystem::exists(working / made)) << made;
    EXPECT_FALSE(std::filesystem::exists(programDir / "Mavrel.xml"));
}

} // namespace
} // namespace cfq

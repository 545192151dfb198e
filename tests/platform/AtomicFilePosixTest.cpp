/*
 * Checks writeFileAtomically on POSIX. A replaced file keeps its permission bits, and a new one
 * gets them from the umask. Links are written through and left standing, and pipes, sockets and
 * link loops are refused with nothing left behind. It also adds POSIX cases to the BoundedRead
 * suite, whose test body is in the shared atomic file tests. Each test works in its own TempDir.
 */
#include "BoundedReadCase.h"
#include "platform/AtomicFile.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// What the save keeps of a POSIX file (its mode, its symbolic links) and the
// files only POSIX systems have at a document's place.
namespace cfq {
namespace {

namespace fs = std::filesystem;

using test::BoundedRead;
using test::ReadCase;
using test::readFile;
using test::regularFile;
using test::TempDir;
using test::writeFile;

// Returns the permission, setuid, setgid and sticky bits without the file type bits. A failed stat
// is reported and then yields 0 from the zeroed record.
mode_t modeOf(const fs::path& file)
{
    struct stat status
    {
    };
    EXPECT_EQ(::stat(file.c_str(), &status), 0) << file;
    return status.st_mode & 07777;
}

// Sets the process's umask for the life of the object.
class UmaskScope
{
  public:
    // umask returns the mask it replaces, and the destructor puts it back so later tests in the
    // process run under the old mask.
    explicit UmaskScope(mode_t mask) : m_old(::umask(mask)) {}
    ~UmaskScope() { ::umask(m_old); }

  private:
    mode_t m_old;
};

struct ModeCase
{
    const char* name;
    int existingMode; // -1: no file yet
    // The umask in force during the save, and the mode the saved file must have.
    mode_t umask;
    mode_t expected;
};

class SavedMode : public testing::TestWithParam<ModeCase>
{
};

TEST_P(SavedMode, IsTheReplacedFilesOrTheUmasksForANewFile)
{
    const ModeCase& mode = GetParam();
    TempDir dir;
    const fs::path file = dir / "ParGen.xml";
    // The old file is written before the umask changes, and chmod sets its mode exactly, whatever
    // the umask.
    if (mode.existingMode >= 0) {
        writeFile(file, "old");
        ASSERT_EQ(::chmod(file.c_str(), static_cast<mode_t>(mode.existingMode)), 0);
    }
    const UmaskScope mask(mode.umask);
    ASSERT_TRUE(writeFileAtomically(file, "new").ok());
    EXPECT_EQ(readFile(file), "new");
    // A new file's expected mode is 0666 with the umask bits cleared: 022 gives 0644, 077 gives
    // 0600 and 002 gives 0664. A replaced file keeps its own mode under any umask.
    EXPECT_EQ(modeOf(file), mode.expected);
}

std::string describe(const ModeCase& c)
{
    return c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, SavedMode,
                         testing::Values(ModeCase{"private_document_stays_private", 0600, 022, 0600},
                                         ModeCase{"group_readable_stays", 0640, 077, 0640},
                                         ModeCase{"read_only_for_others_kept", 0444, 022, 0444},
                                         ModeCase{"new_file_under_umask_077", -1, 077, 0600},
                                         ModeCase{"new_file_under_umask_022", -1, 022, 0644},
                                         ModeCase{"new_file_under_umask_002", -1, 002, 0664}),
                         cfq::test::DescribedCase());

TEST(AtomicSave, WritesThroughSymbolicLinksSoTheyStay)
{
    TempDir dir;
    const fs::path real = dir / "store" / "EtherCAT_Slave.xml";
    writeFile(real, "old");
    ::chmod(real.c_str(), 0600);
    fs::create_directories(dir / "project");
    const fs::path relativeLink = dir / "project" / "EtherCAT_Slave.xml";
    // The relative target is resolved from the project folder, so the chain runs from other.xml
    // through project/EtherCAT_Slave.xml to store/EtherCAT_Slave.xml.
    fs::create_symlink("../store/EtherCAT_Slave.xml", relativeLink);
    const fs::path linkToLink = dir / "other.xml";
    fs::create_symlink(relativeLink, linkToLink);

    ASSERT_TRUE(writeFileAtomically(linkToLink, "new").ok());
    EXPECT_TRUE(fs::is_symlink(linkToLink));
    EXPECT_TRUE(fs::is_symlink(relativeLink));
    EXPECT_EQ(readFile(real), "new");
    // The real file keeps its 0600, and both links remain links.
    EXPECT_EQ(modeOf(real), 0600u);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "project"), fs::directory_iterator()), 1)
        << "no temporary file is left beside the link";
}

TEST(AtomicSave, ADanglingLinkGetsItsFileAndALoopIsRefused)
{
    TempDir dir;
    const fs::path link = dir / "ParGen.xml";
    // The link points at a file that does not exist yet. The save creates that file and keeps the
    // link.
    fs::create_symlink("stored.xml", link);
    ASSERT_TRUE(writeFileAtomically(link, "new").ok());
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readFile(dir / "stored.xml"), "new");

    fs::create_symlink("loop-b", dir / "loop-a");
    fs::create_symlink("loop-a", dir / "loop-b");
    // Two links pointing at each other cannot be resolved, and the error names the path that was
    // asked for.
    const Status looped = writeFileAtomically(dir / "loop-a", "new");
    ASSERT_FALSE(looped.ok());
    EXPECT_NE(looped.error().find("loop-a"), std::string::npos) << looped.error();
}

// A listening socket of the local domain at a path.
void bindSocket(const fs::path& file)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = file.string();
    // The zeroed address keeps room for the terminating zero, which copy does not write.
    ASSERT_LT(path.size(), sizeof address.sun_path);
    path.copy(address.sun_path, path.size());
    // Binding creates the socket file, which stays in the folder after the descriptor is closed.
    EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

// A save replaces a regular file only: a pipe, a socket (directly or at the
// end of a link) stays what it was, and no temporary file is left.
TEST(AtomicSave, ReplacesNothingButARegularFile)
{
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    bindSocket(dir / "socket");
    fs::create_symlink("pipe", dir / "link-to-pipe");
    for (const char* name : {"pipe", "socket", "link-to-pipe"}) {
        const Status written = writeFileAtomically(dir / name, "new");
        ASSERT_FALSE(written.ok()) << name;
        // The link's error names the link path, not the pipe it points to.
        EXPECT_EQ(written.error(), "Cannot write \"" + (dir / name).string() + "\": not a regular file");
    }
    EXPECT_TRUE(fs::is_fifo(dir / "pipe"));
    EXPECT_TRUE(fs::is_socket(dir / "socket"));
    EXPECT_TRUE(fs::is_symlink(dir / "link-to-pipe"));
    // Only the three entries made above remain.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 3);
}

// A pipe with no writer and a link to an endless device must be refused as not regular files,
// while a link to a regular file is read through.
INSTANTIATE_TEST_SUITE_P(PosixCases, BoundedRead,
                         testing::Values(ReadCase{"pipe_without_writer",
                                                  [](const fs::path& f) {
                                                      ::mkfifo((f / "ParGen.xml").c_str(), 0600);
                                                      return f / "ParGen.xml";
                                                  },
                                                  "not a regular file", false},
                                         ReadCase{"link_to_an_endless_device",
                                                  [](const fs::path& f) {
                                                      fs::create_symlink("/dev/zero", f / "bank2.bin");
                                                      return f / "bank2.bin";
                                                  },
                                                  "not a regular file", false},
                                         ReadCase{"link_to_a_regular_file",
                                                  [](const fs::path& f) {
                                                      // The link points at the file that regularFile
                                                      // makes, so reading the link gives that file's
                                                      // content.
                                                      regularFile(f, "linked");
                                                      fs::create_symlink(f / "file", f / "link");
                                                      return f / "link";
                                                  },
                                                  "linked", true}),
                         cfq::test::DescribedCase());

} // namespace
} // namespace cfq

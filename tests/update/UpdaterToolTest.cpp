/*
 * Runs the built updater tool as a child process, against a device simulator or against UDP
 * sockets on loopback that the test controls. It checks what reaches device memory, what the
 * updater prints and its exit code. UpdateFolder lays out a program folder with random firmware
 * and bank images and a job file, and the updater finds the job and the boot port through
 * CFQ_JOB_FILE and CFQ_BOOT_PORT. A refused job must exit 1 before any transfer, and an update the
 * device does not answer exits 2. runUpdaterWhile polls the child while the test plays its peers.
 * The last tests cover DeviceLink progress reports and the simulator's dump bounds.
 */
#include "BootLink.h"
#include "DeviceLink.h"
#include "deviceimage/DeviceMemory.h"
#include "files/Xml.h"
#include "support/CaseNames.h"
#include "support/DeviceSimulator.h"
#include "support/TempDir.h"
#include "update/UpdaterJob.h"

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <optional>
#include <random>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace cfq {
namespace {

using Edit = std::function<void(pugi::xml_node root)>;

// A fixed seed makes each file's content repeatable, and different seeds keep the three files
// distinct, so bytes placed at the wrong address show up.
std::string randomBytes(std::size_t size, unsigned seed)
{
    std::mt19937 generator(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(generator() & 0xFF);
    return bytes;
}

// A program folder with a project's images, a firmware file and a job file
// for a device on loopback.
struct UpdateFolder
{
    UpdateFolder()
    {
        test::writeFile(folder / "MASTER" / "SimQ4410.sim", firmware);
        test::writeFile(folder / "PROJECTS" / "Line4" / "bin" / "bank1.bin", bank1);
        test::writeFile(folder / "PROJECTS" / "Line4" / "bin" / "bank2.bin", bank2);
    }

    void writeJob(int option, const Edit& edit = nullptr)
    {
        // Read back is on in every job written here; a test that needs it off edits it out.
        const UpdaterJob job{"127.0.0.1", option, true, folder / "MASTER", folder / "PROJECTS" / "Line4"};
        xml::Document document = buildUpdaterJob(job);
        if (edit)
            edit(document->child("Ethernet_Update"));
        // Saved where updaterJobFile puts it, the same path runUpdater hands the updater.
        ASSERT_TRUE(xml::save(*document, updaterJobFile(folder.path())).ok());
    }

    // The updater's exit code. It runs without a display, so it reports on
    // the console and no window waits for a user; its output and error go
    // where redirect sends them, and settings ("NAME=value ...") are added to
    // its environment.
    int runUpdater(std::uint16_t port, const std::string& redirect = ">/dev/null 2>&1",
                   const std::string& settings = "") const
    {
        // env -u strips the display variables the test process inherited, so the updater reports
        // on the console. Settings come after the -u options so a test can set them again, and
        // paths are single-quoted for the shell.
        const std::string command =
            "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u CFQ_UPDATER_CONSOLE " + settings +
            " CFQ_JOB_FILE='" + updaterJobFile(folder.path()).string() +
            "' CFQ_BOOT_PORT=" + std::to_string(port) + " '" +
            (test::toolsFolder() / "Ethernet_Update").string() + "' " + redirect;
        const int status = std::system(command.c_str());
        // A run ended by a signal counts as -1.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    test::TempDir folder;
    std::string firmware = randomBytes(3000, 1);
    std::string bank1 = randomBytes(2048, 2);
    // bank2 is 16968 bytes, the count the expected console line shows.
    std::string bank2 = randomBytes(16557 + 411, 3);
};

TEST(StandInUpdater, PlacesEveryFileOfTheJobAtItsStartAddress)
{
    UpdateFolder update;
    update.writeJob(0);
    const test::DeviceSimulator device(update.folder / "device.img");

    ASSERT_EQ(update.runUpdater(device.port()), 0);

    // The firmware lands at 0x8000, the start address of its operation.
    EXPECT_EQ(device.memory(0x8000, update.firmware.size()), update.firmware);
    EXPECT_EQ(device.memory(device::kParameterImageAddress, update.bank1.size()), update.bank1);
    EXPECT_EQ(device.memory(device::kProcessDataBase, update.bank2.size()), update.bank2);
    // Four bytes right after bank2 still read 0xFF, so the updater wrote no more than the file's
    // length.
    EXPECT_EQ(device.memory(device::kProcessDataBase + update.bank2.size(), 4), "\xFF\xFF\xFF\xFF")
        << "memory past the image stays erased";
}

TEST(StandInUpdater, ReportsOnTheConsoleWithoutADisplayOrWhenSwitchedToIt)
{
    UpdateFolder update;
    update.writeJob(0);
    const test::DeviceSimulator device(update.folder / "device.img");
    const std::string prefix = "Ethernet_Update: " + update.folder.path().string();
    // Expects one line per file, in job order, with its byte count and start address in hex
    // without leading zeros ("0x07000" in the job prints as 0x7000). A done line follows, and
    // nothing goes to error output.
    const std::string expected = prefix + "/MASTER/SimQ4410.sim (3000 bytes) to 0x8000\n" + prefix +
                                 "/PROJECTS/Line4/bin/bank1.bin (2048 bytes) to 0x7000\n" + prefix +
                                 "/PROJECTS/Line4/bin/bank2.bin (16968 bytes) to 0x80000\n"
                                 "Ethernet_Update: done\n";

    // The first run has no display variables set; the second has a usable offscreen platform but
    // the console switch on. Both must print the same.
    for (const char* settings : {"", "QT_QPA_PLATFORM=offscreen CFQ_UPDATER_CONSOLE=1"}) {
        const std::string out = (update.folder / "out.txt").string();
        const std::string err = (update.folder / "err.txt").string();
        ASSERT_EQ(update.runUpdater(device.port(), ">'" + out + "' 2>'" + err + "'", settings), 0)
            << settings;
        EXPECT_EQ(test::readFile(out), expected) << settings;
        EXPECT_EQ(test::readFile(err), "") << settings;
    }
}

struct RefusedJob
{
    const char* name;
    Edit edit;
};

class StandInUpdaterRefuses : public testing::TestWithParam<RefusedJob>
{
};

TEST_P(StandInUpdaterRefuses, AJobItCannotRelyOnAndSendsNothing)
{
    UpdateFolder update;
    update.writeJob(0, GetParam().edit);
    const test::DeviceSimulator device(update.folder / "device.img");

    const std::string out = (update.folder / "out.txt").string();
    const std::string err = (update.folder / "err.txt").string();
    // Exit code 1 marks a refused job. The simulator's image file must stay absent, since a
    // completed transfer would have written it.
    EXPECT_EQ(update.runUpdater(device.port(), ">'" + out + "' 2>'" + err + "'"), 1);
    EXPECT_EQ(test::readFile(out), "");
    EXPECT_EQ(test::readFile(err).rfind("Ethernet_Update: ", 0), 0u) << test::readFile(err);
    EXPECT_FALSE(std::filesystem::exists(update.folder / "device.img")) << "the device received a transfer";
}

void setText(pugi::xml_node element, const char* text)
{
    element.text().set(text);
}

std::string describe(const RefusedJob& c)
{
    return c.name;
}

// Each case breaks one thing the updater checks: a missing or out-of-range boot port, another
// version, no operations, a read-back value that is not a flag, a start address that is not a hex
// number, a missing file name or file, a device address off loopback, or another root name.
INSTANTIATE_TEST_SUITE_P(
    Table, StandInUpdaterRefuses,
    testing::Values(
        RefusedJob{"NoBootPort", [](pugi::xml_node root) { root.remove_child("Boot_Port"); }},
        RefusedJob{"PortOutOfRange", [](pugi::xml_node root) { setText(root.child("Boot_Port"), "70000"); }},
        RefusedJob{"OtherVersion", [](pugi::xml_node root) { setText(root.child("Version"), "2000"); }},
        RefusedJob{"NoOperations", [](pugi::xml_node root) { root.remove_child("Operations"); }},
        RefusedJob{"ReadBackNoFlag",
                   [](pugi::xml_node root) {
                       // Edits the last operation, so the check must reach past the first one.
                       setText(root.child("Operations").last_child().child("Ope_Read_Back"), "yes");
                   }},
        RefusedJob{"StartAddressNoNumber",
                   [](pugi::xml_node root) {
                       setText(root.child("Operations").first_child().child("Ope_Start_Address"), "0x80z");
                   }},
        RefusedJob{
            "NoFileName",
            [](pugi::xml_node root) { root.child("Operations").last_child().remove_child("Ope_FileName"); }},
        RefusedJob{"MissingFirmwareFile",
                   [](pugi::xml_node root) {
                       pugi::xml_node file = root.child("Operations").first_child().child("Ope_FileName");
                       // Appending ".missing" keeps a well-formed path that names no existing
                       // file.
                       setText(file, (std::string(file.text().get()) + ".missing").c_str());
                   }},
        RefusedJob{"DeviceOffLoopback",
                   [](pugi::xml_node root) { setText(root.child("IP_Address_Dev"), "192.168.2.205"); }},
        RefusedJob{"OtherRoot", [](pugi::xml_node root) { root.set_name("Other_Update"); }}),
    cfq::test::DescribedCase());

TEST(StandInUpdater, ReportsADeviceThatDoesNotAnswer)
{
    UpdateFolder update;
    update.writeJob(2);
    // A port that takes datagrams and never answers.
    const int silent = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&address), size), 0);
    ASSERT_EQ(::getsockname(silent, reinterpret_cast<sockaddr*>(&address), &size), 0);

    const std::string err = (update.folder / "err.txt").string();
    // Exit code 2, and the message names bank1.bin, the first file option 2 sends.
    EXPECT_EQ(update.runUpdater(ntohs(address.sin_port), ">/dev/null 2>'" + err + "'"), 2);
    EXPECT_EQ(test::readFile(err),
              "Ethernet_Update: " + (update.folder / "PROJECTS" / "Line4" / "bin" / "bank1.bin").string() +
                  ": the device does not answer\n");
    ::close(silent);
}

TEST(StandInUpdater, ServesEveryAddressTheReachabilityCheckAccepts)
{
    UpdateFolder update;
    // A zero-padded dotted form that still denotes the loopback address.
    update.writeJob(2, [](pugi::xml_node root) { setText(root.child("IP_Address_Dev"), "127.000.000.001"); });
    const test::DeviceSimulator device(update.folder / "device.img");

    ASSERT_EQ(update.runUpdater(device.port()), 0);
    EXPECT_EQ(device.memory(device::kParameterImageAddress, update.bank1.size()), update.bank1);
}

// A UDP socket on loopback with which the test plays a peer of the updater.
class PeerSocket
{
  public:
    // Non-blocking, so takeRequest returns at once when nothing waits. m_port stays 0 if bind or
    // getsockname fails.
    PeerSocket() : m_socket(::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (::bind(m_socket, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
            ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &size) == 0)
            m_port = ntohs(address.sin_port);
    }
    ~PeerSocket() { ::close(m_socket); }
    PeerSocket(const PeerSocket&) = delete;
    PeerSocket& operator=(const PeerSocket&) = delete;

    std::uint16_t port() const { return m_port; }

    // The next request that came in, and who sent it.
    std::optional<std::pair<cfqtools::Request, sockaddr_in>> takeRequest()
    {
        char bytes[2048];
        sockaddr_in from{};
        socklen_t size = sizeof from;
        const ssize_t got =
            ::recvfrom(m_socket, bytes, sizeof bytes, 0, reinterpret_cast<sockaddr*>(&from), &size);
        // With nothing pending the call fails, which ends a caller's draining loop. A datagram
        // that does not decode also ends it, and any later datagrams wait for the next call.
        if (got <= 0)
            return std::nullopt;
        const auto request = cfqtools::decodeRequest(std::string_view(bytes, static_cast<std::size_t>(got)));
        if (!request)
            return std::nullopt;
        return std::make_pair(*request, from);
    }

    void sendTo(const sockaddr_in& to, const std::string& bytes)
    {
        ::sendto(m_socket, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    }

  private:
    int m_socket;
    std::uint16_t m_port = 0;
};

// Runs the updater against the device port while the test plays its peers
// (every 5 ms); the exit code, or -1 when it did not end within the bound.
// It reports on the console, or in its window on the Qt platform given.
int runUpdaterWhile(const UpdateFolder& update, std::uint16_t port, const std::function<void()>& playPeers,
                    const char* windowPlatform = nullptr)
{
    // Uses fork instead of system so the parent can poll and play peers while the updater runs.
    const pid_t child = ::fork();
    if (child == 0) {
        // The child discards its output and error.
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDOUT_FILENO);
        ::dup2(quiet, STDERR_FILENO);
        // Clears the same variables as runUpdater's env -u, before any window platform is set
        // again.
        for (const char* display : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "CFQ_UPDATER_CONSOLE"})
            ::unsetenv(display);
        if (windowPlatform)
            ::setenv("QT_QPA_PLATFORM", windowPlatform, 1);
        ::setenv("CFQ_JOB_FILE", updaterJobFile(update.folder.path()).c_str(), 1);
        ::setenv("CFQ_BOOT_PORT", std::to_string(port).c_str(), 1);
        // If execl fails, _exit(127) ends the child without running the parent's exit handlers or
        // test teardown.
        const std::string updater = (test::toolsFolder() / "Ethernet_Update").string();
        ::execl(updater.c_str(), updater.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // After 30 seconds the child is killed and reaped, and the run reports -1.
    const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the child is still running.
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > bound) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return -1;
        }
        playPeers();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(StandInUpdater, TakesNoReplyFromAnotherPeerThanTheDevice)
{
    UpdateFolder update;
    // Without read back, forged answers alone could end the update in "done".
    update.writeJob(2, [](pugi::xml_node root) {
        for (pugi::xml_node operation : root.child("Operations").children())
            setText(operation.child("Ope_Read_Back"), "0");
    });
    PeerSocket device; // takes the requests and never answers
    PeerSocket forger;
    // Counts the forged replies sent.
    int forged = 0;
    const int exitCode = runUpdaterWhile(update, device.port(), [&] {
        while (auto request = device.takeRequest()) {
            // The reply copies the request's command and sequence, so it differs from a real
            // answer only in the sending port.
            const cfqtools::Reply ok{
                request->first.command, request->first.sequence, cfqtools::Answer::Ok, {}};
            forger.sendTo(request->second, cfqtools::encode(ok));
            ++forged;
        }
    });
    // A count above zero proves that requests reached the device port and forged replies went out.
    EXPECT_GT(forged, 0);
    EXPECT_EQ(exitCode, 2) << "forged answers from another port were taken";
}

TEST(StandInUpdater, AStreamOfJunkFromTheDeviceCannotKeepItWaiting)
{
    UpdateFolder update;
    update.writeJob(2);
    PeerSocket device;
    std::optional<sockaddr_in> updater;
    const int exitCode = runUpdaterWhile(update, device.port(), [&] {
        // Remembers the updater's address from its requests. Once the address is known, three junk
        // datagrams go out every 5 ms round.
        while (auto request = device.takeRequest())
            updater = request->second;
        if (updater) {
            for (int i = 0; i < 3; ++i)
                device.sendTo(*updater, "junk that is no answer");
        }
    });
    // It must give up with 2 within the bound; -1 would mean the junk kept it waiting.
    EXPECT_EQ(exitCode, 2) << "the updater waited past its deadlines";
}

TEST(StandInUpdater, ShowsTheUpdateInItsWindowForAMomentAndEndsByItselfWhenDone)
{
    UpdateFolder update;
    update.writeJob(0);
    const test::DeviceSimulator device(update.folder / "device.img");

    const auto start = std::chrono::steady_clock::now();
    // The offscreen platform gives the updater a window without a display.
    ASSERT_EQ(runUpdaterWhile(
                  update, device.port(), [] {}, "offscreen"),
              0);
    // Passes only if the run took at least 1.5 s.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500))
        << "the window did not show the done update";
    EXPECT_EQ(device.memory(device::kProcessDataBase, update.bank2.size()), update.bank2);
}

TEST(DeviceLinkProgress, TellsTheBytesWrittenAndThenReadBackAfterEachChunk)
{
    test::TempDir dir;
    const test::DeviceSimulator device(dir / "device.img");
    cfqtools::DeviceLink link(htonl(INADDR_LOOPBACK), device.port());
    // Two full chunks plus 100 bytes, so each stage reports three times.
    const std::string image = randomBytes(2 * cfqtools::kChunkSize + 100, 4);

    using Stage = cfqtools::DeviceLink::Stage;
    std::vector<std::pair<Stage, std::size_t>> told;
    ASSERT_TRUE(link.writeImage(0x10000, image, true,
                                [&told](Stage stage, std::size_t done) { told.emplace_back(stage, done); }));
    const std::size_t chunk = cfqtools::kChunkSize;
    // Counts are cumulative within a stage: the last chunk adds 100, and reading back starts again
    // from one chunk.
    const std::vector<std::pair<Stage, std::size_t>> expected{
        {Stage::Writing, chunk},     {Stage::Writing, 2 * chunk},     {Stage::Writing, 2 * chunk + 100},
        {Stage::ReadingBack, chunk}, {Stage::ReadingBack, 2 * chunk}, {Stage::ReadingBack, 2 * chunk + 100}};
    EXPECT_EQ(told, expected);
}

TEST(DeviceSimulatorDump, RefusesARegionOutsideTheMemoryWhateverItsNumbers)
{
    test::TempDir dir;
    const std::string devsim = (test::toolsFolder() / "cfq4410-devsim").string();
    // Huge values where offset plus length would overflow, and offsets the memory does not hold,
    // must each exit 1 and leave no output file.
    for (const char* region : {"9223372036854775807 2", "1048575 9223372036854775807", "1048576 1", "-1 1"}) {
        const std::string command = "'" + devsim + "' --dump '" + (dir / "device.img").string() + "' " +
                                    region + " '" + (dir / "out.bin").string() + "' >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << region;
        EXPECT_FALSE(std::filesystem::exists(dir / "out.bin")) << region;
    }
}

} // namespace
} // namespace cfq

#include "SimulatedDevice.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

// The simulated device's boot loader: what a Finish does to its image file.
namespace cfqtools {
namespace {

namespace fs = std::filesystem;

Request request(Command command, std::uint32_t address, std::uint32_t length, std::string data = {})
{
    Request made;
    made.command = command;
    made.address = address;
    made.length = length;
    made.data = std::move(data);
    return made;
}

Request finish(std::uint32_t address, const std::string& bytes)
{
    Request made = request(Command::Finish, address, static_cast<std::uint32_t>(bytes.size()));
    made.checksum = crc32(bytes);
    return made;
}

// A Finish from any peer without an open transfer is refused, however often
// it comes, and never rewrites the image.
TEST(SimulatedDevice, WritesItsImageOnlyForTheTransferItOpened)
{
    cfq::test::TempDir dir;
    const fs::path image = dir / "device.img";
    SimulatedDevice device(image);
    const std::string erased(4, '\xFF');
    for (int datagram = 0; datagram < 200; ++datagram) {
        EXPECT_EQ(device.handle(finish(0, {})).answer, Answer::NoTransfer);
        EXPECT_EQ(device.handle(finish(0x80000, erased)).answer, Answer::NoTransfer);
    }
    EXPECT_FALSE(fs::exists(image));

    EXPECT_EQ(device.handle(request(Command::Begin, 0x80000, 4)).answer, Answer::Ok);
    EXPECT_EQ(device.handle(finish(0x80004, erased)).answer, Answer::BadRequest);
    EXPECT_EQ(device.handle(request(Command::Write, 0x80000, 4, "ABCD")).answer, Answer::Ok);
    EXPECT_EQ(device.handle(finish(0x80000, "ABCD")).answer, Answer::Ok);
    ASSERT_TRUE(fs::exists(image));
    EXPECT_EQ(cfq::test::readFile(image).substr(0x80000, 4), "ABCD");

    // Its answer lost, the updater repeats the Finish: answered again, the
    // image written once.
    fs::remove(image);
    EXPECT_EQ(device.handle(finish(0x80000, "ABCD")).answer, Answer::Ok);
    EXPECT_EQ(device.handle(finish(0, {})).answer, Answer::NoTransfer);
    EXPECT_FALSE(fs::exists(image));
}

} // namespace
} // namespace cfqtools

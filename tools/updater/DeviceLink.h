#pragma once

#include "BootLink.h"
#include "LoopbackUdp.h"

#include <cstddef>
#include <functional>
#include <string>

namespace cfqtools {

// The updater's side of the link: one request at a time, sent again until
// its answer comes or the tries are used up. The socket is connected to the
// device, so datagrams from anyone else never reach it, and each try has a
// deadline that no stream of other datagrams can put off.
class DeviceLink
{
  public:
    enum class Stage
    {
        Writing,
        ReadingBack,
    };
    // Told after each chunk the stage and its count of bytes done so far.
    using Progress = std::function<void(Stage stage, std::size_t done)>;

    DeviceLink(std::uint32_t deviceAddress, std::uint16_t port);

    // Places the bytes at the device address and closes the transfer with
    // its checksum; with readBack, reads them back and compares.
    bool writeImage(std::uint32_t address, const std::string& bytes, bool readBack,
                    const Progress& progress = nullptr);
    bool goToApplication();

    // What went wrong, for the updater's report.
    const std::string& failure() const { return m_failure; }

  private:
    std::optional<Reply> exchange(Request request);
    bool expectOk(Request request);
    bool readBackMatches(std::uint32_t address, const std::string& bytes, const Progress& progress);

    UdpSocket m_socket;
    UdpSocket::Peer m_device;
    bool m_connected = false;
    std::uint32_t m_sequence = 0;
    std::string m_failure;
};

} // namespace cfqtools

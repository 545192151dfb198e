#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace cfqtools {

// A UDP socket on IPv4 for the stand-in programs. Each system has its source:
// LoopbackUdpPosix.cpp, LoopbackUdpWindows.cpp.
class UdpSocket
{
  public:
    struct Peer
    {
        std::uint32_t address = 0; // network order
        std::uint16_t port = 0;    // host order
    };
    struct Datagram
    {
        std::string bytes;
        Peer from;
    };

    UdpSocket();
    ~UdpSocket();
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    bool isOpen() const { return m_socket != kNoSocket; }
    // Binds to 127.0.0.1 and the port (0: any free port); the port bound.
    std::optional<std::uint16_t> bindLoopback(std::uint16_t port);
    // Binds to 127.0.0.1 at a free port and connects to the peer: from then
    // on only the peer's datagrams are received.
    bool connectLoopback(const Peer& peer);
    bool sendTo(const Peer& peer, const std::string& bytes);
    // Sends to the connected peer.
    bool send(const std::string& bytes);
    // The next datagram, or nothing when none came within the time-out.
    std::optional<Datagram> receive(std::chrono::milliseconds timeout);

  private:
    // A descriptor on POSIX systems, a SOCKET handle on Windows.
    static constexpr std::intptr_t kNoSocket = -1;
    std::intptr_t m_socket = kNoSocket;
};

// The address of a dotted IPv4 text in network order, only for the loopback
// network 127.0.0.0/8: the stand-ins never talk to anything else. The text is
// read as the configurator's reachability check reads it (leading zeros
// allowed), so that every address the check accepts is served.
std::optional<std::uint32_t> loopbackAddress(const std::string& dotted);

} // namespace cfqtools

/*
 * POSIX version of UdpSocket: the constructor opens an IPv4 datagram socket and the destructor
 * closes it. bindLoopback and connectLoopback fix the local and peer addresses, send and sendTo
 * succeed only when the whole datagram goes out, and receive polls with a time-out before reading
 * one datagram. loopbackAddress turns dotted text into a network-order loopback address.
 */
#include "LoopbackUdp.h"
#include "base/Ipv4Text.h"

#include <arpa/inet.h>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace cfqtools {
namespace {

// Larger than any IPv4 UDP payload, so recvfrom never cuts a datagram short.
constexpr std::size_t kLargestDatagram = 65536;

// The handle is stored as intptr_t to fit Windows SOCKET handles; on POSIX it is narrowed back to
// an int descriptor.
int fd(std::intptr_t socket)
{
    return static_cast<int>(socket);
}

sockaddr_in socketAddress(const UdpSocket::Peer& peer)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // The peer address is already in network order; only the port needs htons.
    address.sin_addr.s_addr = peer.address;
    address.sin_port = htons(peer.port);
    return address;
}

} // namespace

// SOCK_CLOEXEC keeps the descriptor out of programs started by exec. If socket fails, it returns
// -1, which equals kNoSocket, so isOpen reports false.
UdpSocket::UdpSocket() : m_socket(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {}

UdpSocket::~UdpSocket()
{
    if (isOpen())
        ::close(fd(m_socket));
}

std::optional<std::uint16_t> UdpSocket::bindLoopback(std::uint16_t port)
{
    // With port 0 the kernel picks a port, and getsockname reads back which one.
    sockaddr_in address = socketAddress({htonl(INADDR_LOOPBACK), port});
    if (::bind(fd(m_socket), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return std::nullopt;
    socklen_t size = sizeof address;
    if (::getsockname(fd(m_socket), reinterpret_cast<sockaddr*>(&address), &size) != 0)
        return std::nullopt;
    return ntohs(address.sin_port);
}

bool UdpSocket::connectLoopback(const Peer& peer)
{
    // Binding first puts the local end on loopback at a free port before connect fixes the peer.
    if (!bindLoopback(0))
        return false;
    const sockaddr_in address = socketAddress(peer);
    return ::connect(fd(m_socket), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

bool UdpSocket::send(const std::string& bytes)
{
    // A partial send counts as a failure.
    return ::send(fd(m_socket), bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size());
}

bool UdpSocket::sendTo(const Peer& peer, const std::string& bytes)
{
    const sockaddr_in address = socketAddress(peer);
    return ::sendto(fd(m_socket), bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&address),
                    sizeof address) == static_cast<ssize_t>(bytes.size());
}

std::optional<UdpSocket::Datagram> UdpSocket::receive(std::chrono::milliseconds timeout)
{
    pollfd ready{fd(m_socket), POLLIN, 0};
    // poll gives 0 on time-out and -1 on error, and both yield nothing; the time-out is narrowed
    // to int milliseconds.
    if (::poll(&ready, 1, static_cast<int>(timeout.count())) <= 0)
        return std::nullopt;
    std::string buffer(kLargestDatagram, '\0');
    sockaddr_in from{};
    socklen_t fromSize = sizeof from;
    const ssize_t received = ::recvfrom(fd(m_socket), buffer.data(), buffer.size(), 0,
                                        reinterpret_cast<sockaddr*>(&from), &fromSize);
    if (received < 0)
        return std::nullopt;
    // The buffer is trimmed to the bytes received, so a zero-length datagram gives empty bytes.
    buffer.resize(static_cast<std::size_t>(received));
    return Datagram{std::move(buffer), {from.sin_addr.s_addr, ntohs(from.sin_port)}};
}

std::optional<std::uint32_t> loopbackAddress(const std::string& dotted)
{
    const auto octets = cfq::parseIpv4Address(dotted);
    // Only addresses whose first octet is 127 are accepted.
    if (!octets || (*octets)[0] != 127)
        return std::nullopt;
    std::uint32_t address = 0;
    std::memcpy(&address, octets->data(), sizeof address); // network order: first octet first
    return address;
}

} // namespace cfqtools

/*
 * Wraps a Winsock UDP socket for traffic on the loopback address. The updater binds to a free
 * loopback port and connects to the device; the simulator binds to a known port and answers
 * whoever sent each request. Winsock is started before the first socket is made. Addresses travel
 * inside Peer in network order. receive waits with WSAPoll before reading, so a timeout gives
 * nothing instead of blocking.
 */
#include "LoopbackUdp.h"
#include "base/Ipv4Text.h"

#include <cstring>
#include <winsock2.h>

namespace cfqtools {
namespace {

// Larger than any UDP payload over IPv4, so recvfrom never cuts a datagram short.
constexpr std::size_t kLargestDatagram = 65536;

SOCKET fd(std::intptr_t socket)
{
    return static_cast<SOCKET>(socket);
}

// Winsock is started once for the program's whole run.
struct Winsock
{
    Winsock()
    {
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
    }
    ~Winsock() { WSACleanup(); }
};

void startWinsock()
{
    // A function-local static is built on the first call only, and its destructor runs WSACleanup
    // at program exit.
    static const Winsock winsock;
}

sockaddr_in socketAddress(const UdpSocket::Peer& peer)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // peer.address is already in network order and is stored as it is; only the port is converted.
    address.sin_addr.s_addr = peer.address;
    address.sin_port = htons(peer.port);
    return address;
}

} // namespace

UdpSocket::UdpSocket()
{
    startWinsock();
    // When the socket cannot be opened, m_socket keeps its initial value.
    const SOCKET opened = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (opened != INVALID_SOCKET)
        m_socket = static_cast<std::intptr_t>(opened);
}

UdpSocket::~UdpSocket()
{
    if (isOpen())
        ::closesocket(fd(m_socket));
}

std::optional<std::uint16_t> UdpSocket::bindLoopback(std::uint16_t port)
{
    // Port 0 lets the system pick a free port; getsockname then reads back the port actually
    // bound, which is what the caller uses or prints.
    sockaddr_in address = socketAddress({htonl(INADDR_LOOPBACK), port});
    if (::bind(fd(m_socket), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return std::nullopt;
    int size = sizeof address;
    if (::getsockname(fd(m_socket), reinterpret_cast<sockaddr*>(&address), &size) != 0)
        return std::nullopt;
    return ntohs(address.sin_port);
}

bool UdpSocket::connectLoopback(const Peer& peer)
{
    // Binding first keeps the local end on 127.0.0.1. After connect, the socket takes datagrams
    // from the peer only, and send needs no address.
    if (!bindLoopback(0))
        return false;
    const sockaddr_in address = socketAddress(peer);
    return ::connect(fd(m_socket), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

bool UdpSocket::send(const std::string& bytes)
{
    // A datagram goes out whole or not at all, so success means the count sent equals the size.
    return ::send(fd(m_socket), bytes.data(), static_cast<int>(bytes.size()), 0) ==
           static_cast<int>(bytes.size());
}

bool UdpSocket::sendTo(const Peer& peer, const std::string& bytes)
{
    const sockaddr_in address = socketAddress(peer);
    return ::sendto(fd(m_socket), bytes.data(), static_cast<int>(bytes.size()), 0,
                    reinterpret_cast<const sockaddr*>(&address),
                    sizeof address) == static_cast<int>(bytes.size());
}

std::optional<UdpSocket::Datagram> UdpSocket::receive(std::chrono::milliseconds timeout)
{
    WSAPOLLFD ready{fd(m_socket), POLLRDNORM, 0};
    // A negative timeout waits without end, as the simulator's loop asks for. A result of zero
    // (the timeout) and an error both give nothing.
    if (::WSAPoll(&ready, 1, static_cast<INT>(timeout.count())) <= 0)
        return std::nullopt;
    std::string buffer(kLargestDatagram, '\0');
    sockaddr_in from{};
    int fromSize = sizeof from;
    const int received = ::recvfrom(fd(m_socket), buffer.data(), static_cast<int>(buffer.size()), 0,
                                    reinterpret_cast<sockaddr*>(&from), &fromSize);
    if (received < 0)
        return std::nullopt;
    buffer.resize(static_cast<std::size_t>(received));
    // The sender stays in network order, so it can be handed straight to sendTo for the reply.
    return Datagram{std::move(buffer), {from.sin_addr.s_addr, ntohs(from.sin_port)}};
}

std::optional<std::uint32_t> loopbackAddress(const std::string& dotted)
{
    const auto octets = cfq::parseIpv4Address(dotted);
    if (!octets || (*octets)[0] != 127)
        return std::nullopt;
    std::uint32_t address = 0;
    std::memcpy(&address, octets->data(), sizeof address); // network order: first octet first
    return address;
}

} // namespace cfqtools

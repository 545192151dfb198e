/*
 * Simulates the device's boot loader. handle passes each decoded request to its Begin, Write,
 * Finish, Read or GoToApp step, and echoes the command and sequence in the reply so the updater
 * can match it. Begin opens a transfer region, Write fills it in chunks, and Finish checks the
 * region's CRC-32 and saves the whole memory to the image file. The transfer fields carry this
 * state between calls.
 */
#include "SimulatedDevice.h"

#include "platform/AtomicFile.h"

#include <algorithm>
#include <iostream>

namespace cfqtools {

SimulatedDevice::SimulatedDevice(std::filesystem::path imageFile)
    : m_imageFile(std::move(imageFile)), m_memory(kMemorySize, '\xFF')
{
    // Memory starts erased. A stored image replaces only the first bytes, at most kMemorySize of
    // them, so a short file leaves the rest 0xFF.
    if (auto stored = cfq::readWholeFile(m_imageFile, kMemorySize))
        m_memory.replace(0, std::min(stored.value().size(), kMemorySize), stored.value(), 0, kMemorySize);
}

bool SimulatedDevice::inMemory(std::uint32_t address, std::size_t length) const
{
    // Written as a subtraction so that address + length cannot overflow. With 1 MiB of memory,
    // address 0xFFFF0 takes lengths up to 16, and an address past the end is refused before the
    // subtraction runs.
    return address <= kMemorySize && length <= kMemorySize - address;
}

Reply SimulatedDevice::handle(const Request& request)
{
    Reply reply{request.command, request.sequence, Answer::Ok, {}};
    switch (request.command) {
    case Command::Begin:
        reply.answer = begin(request);
        break;
    case Command::Write:
        reply.answer = write(request);
        break;
    case Command::Finish:
        reply.answer = finish(request);
        break;
    case Command::Read:
        // Reads are limited to one chunk as well as to the memory.
        if (request.length > kChunkSize || !inMemory(request.address, request.length))
            reply.answer = Answer::OutOfRange;
        else
            reply.data = m_memory.substr(request.address, request.length);
        break;
    case Command::GoToApp:
        std::cout << "devsim: application started" << std::endl;
        break;
    }
    return reply;
}

Answer SimulatedDevice::begin(const Request& request)
{
    if (!inMemory(request.address, request.length))
        return Answer::OutOfRange;
    // A new Begin replaces any transfer still open and forgets the finished one.
    m_transferOpen = true;
    m_transferFinished = false;
    m_transferAddress = request.address;
    m_transferLength = request.length;
    return Answer::Ok;
}

Answer SimulatedDevice::write(const Request& request)
{
    if (!m_transferOpen)
        return Answer::NoTransfer;
    // The chunk must lie inside the region Begin opened, which Begin already checked against
    // memory. For a region at 0x1000 of length 0x200, 0x100 bytes at 0x1100 end exactly at its end
    // and are accepted; one more byte is refused.
    if (request.data.size() > kChunkSize || request.address < m_transferAddress ||
        request.address - m_transferAddress + request.data.size() > m_transferLength)
        return Answer::OutOfRange;
    m_memory.replace(request.address, request.data.size(), request.data);
    return Answer::Ok;
}

Answer SimulatedDevice::finish(const Request& request)
{
    // Only the transfer that Begin opened is finished, and its image written
    // once: a repeated Finish (its first answer lost) finds the transfer
    // closed and is answered again, the image left as it is.
    const bool sameTransfer = request.address == m_transferAddress && request.length == m_transferLength;
    if (!m_transferOpen && !(sameTransfer && m_transferFinished))
        return Answer::NoTransfer;
    if (!sameTransfer)
        return Answer::BadRequest;
    // The checksum is checked on a repeated Finish too, so Ok comes back only for the same
    // contents.
    if (crc32(std::string_view(m_memory).substr(request.address, request.length)) != request.checksum)
        return Answer::ChecksumMismatch;
    // A repeated Finish stops here, before the image is written again.
    if (!m_transferOpen)
        return Answer::Ok;
    // Closed before the save, so a failed save still ends the transfer, and a later Write gets
    // NoTransfer.
    m_transferOpen = false;
    m_transferFinished = true;
    if (const cfq::Status saved = cfq::writeFileAtomically(m_imageFile, m_memory); !saved) {
        std::cerr << "devsim: " << saved.error() << '\n';
        return Answer::BadRequest;
    }
    std::cout << "devsim: " << request.length << " bytes at 0x" << std::hex << request.address << std::dec
              << std::endl;
    return Answer::Ok;
}

} // namespace cfqtools

/*
 * POSIX side of the atomic save and of whole-file reading, on plain descriptors. stageFile follows
 * the target's links, refuses what is no regular file, creates an exclusive temporary, gives it
 * the old file's mode, writes the bytes and starts their disk write. The StagedFile then holds the
 * descriptor until flush closes it, and the name until commit renames it.
 */
#include "platform/AtomicFile.h"
#include "platform/AtomicFileParts.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cfq {
namespace {

namespace fs = std::filesystem;
using atomic_file::cannotRead;
using atomic_file::cannotWrite;

bool writeAll(int fd, std::string_view bytes)
{
    // write may take fewer bytes than asked, so the loop drops what was written and goes on; a
    // call cut short by a signal is retried.
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

struct OpenedTemporary
{
    int fd = -1;
    fs::path path;
};

// A new file beside the target. Created with 0666, so that the umask gives a
// new document its usual mode.
Result<OpenedTemporary> createTemporary(const fs::path& target)
{
    for (int attempt = 0; attempt < atomic_file::kTemporaryNameTries; ++attempt) {
        fs::path path = atomic_file::temporaryNameFor(target);
        // O_EXCL fails with EEXIST on a name already taken, so only that error draws a new name;
        // O_CLOEXEC keeps the descriptor from programs this one starts.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
            return OpenedTemporary{fd, std::move(path)};
        if (errno != EEXIST)
            return Result<OpenedTemporary>::failure(std::strerror(errno));
    }
    return Result<OpenedTemporary>::failure(std::strerror(EEXIST));
}

} // namespace

StagedFile::~StagedFile()
{
    // Acts only when flush was never reached or commit never happened: the descriptor is closed
    // and the temporary deleted.
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_temporary.empty())
        ::unlink(m_temporary.c_str());
}

Status StagedFile::flush()
{
    if (m_fd < 0)
        return {};
    const bool synced = ::fsync(m_fd) == 0;
    // Saved before close, which may overwrite errno; the fsync error is reported first, else that
    // of close.
    const int syncError = errno;
    const bool closed = ::close(m_fd) == 0;
    m_fd = -1;
    if (!synced || !closed)
        return Status::failure(cannotWrite(m_target, std::strerror(synced ? errno : syncError)));
    return {};
}

Status StagedFile::commit()
{
    // The temporary sits in the target's folder, so rename replaces the target in one step.
    if (::rename(m_temporary.c_str(), m_target.c_str()) != 0)
        return Status::failure(cannotWrite(m_target, std::strerror(errno)));
    m_temporary.clear();
    return {};
}

Result<StagedFile> stageFile(const fs::path& target, std::string_view bytes)
{
    const Result<fs::path> destination = atomic_file::endOfLinks(target);
    if (!destination)
        return Result<StagedFile>::failure(cannotWrite(target, destination.error()));
    if (const auto refused = atomic_file::whyNotReplaceable(destination.value()))
        return Result<StagedFile>::failure(cannotWrite(target, *refused));
    Result<OpenedTemporary> created = createTemporary(destination.value());
    if (!created)
        return Result<StagedFile>::failure(cannotWrite(target, created.error()));
    const int fd = created.value().fd;
    // Made at once, so that every failure below deletes the temporary.
    StagedFile staged(std::move(created.value().path), destination.value(), fd);

    struct stat replaced
    {
    };
    // destination is already the end of the links; when no file is there, the new one keeps 0666
    // less the umask.
    const bool keepMode = ::stat(destination.value().c_str(), &replaced) == 0;
    // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file type; errno
    // then comes from whichever of fchmod or write failed.
    const bool written = (!keepMode || ::fchmod(fd, replaced.st_mode & 07777) == 0) && writeAll(fd, bytes);
    if (!written)
        return Result<StagedFile>::failure(cannotWrite(target, std::strerror(errno)));
    // Start the disk write now, so that the flushes of files staged together
    // overlap; the flush before the rename waits for it and reports errors.
    ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    return staged;
}

Result<std::string> readWholeFile(const fs::path& source, std::uintmax_t maxBytes)
{
    // Not blocking, so that a pipe at the file's place is refused instead of
    // waiting for a writer.
    const int fd = ::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return Result<std::string>::failure(cannotRead(source, std::strerror(errno)));
    struct Closer
    {
        int descriptor;
        ~Closer() { ::close(descriptor); }
    } closer{fd};

    struct stat status
    {
    };
    if (::fstat(fd, &status) != 0)
        return Result<std::string>::failure(cannotRead(source, std::strerror(errno)));
    if (!S_ISREG(status.st_mode))
        return Result<std::string>::failure(cannotRead(source, atomic_file::kNotARegularFile));
    const auto tooLarge = [&] {
        return Result<std::string>::failure(
            cannotRead(source, "larger than " + std::to_string(maxBytes) + " bytes"));
    };
    if (static_cast<std::uintmax_t>(status.st_size) > maxBytes)
        return tooLarge();

    std::string content;
    content.reserve(static_cast<std::size_t>(status.st_size));
    // The size may have changed since fstat: the limit holds for what is read.
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return Result<std::string>::failure(cannotRead(source, std::strerror(errno)));
        if (got == 0)
            return content;
        // content.size() never exceeds maxBytes here, so the subtraction cannot wrap. With a limit
        // of 100 and 90 bytes read, a chunk of 20 fails, while one of 10 makes exactly 100 and is
        // kept.
        if (static_cast<std::uintmax_t>(got) > maxBytes - content.size())
            return tooLarge();
        content.append(chunk, static_cast<std::size_t>(got));
    }
}

} // namespace cfq

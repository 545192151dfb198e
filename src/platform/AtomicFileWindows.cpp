/*
 * Windows side of the atomic save and of whole-file reading, on C runtime descriptors, with Win32
 * calls where the runtime has none. Staging follows links and refuses what is no regular file as
 * on POSIX, but keeps no old mode and starts no early disk write. flush goes through
 * FlushFileBuffers on the descriptor's handle, and commit through MoveFileExW.
 */
#include "platform/AtomicFile.h"
#include "platform/AtomicFileParts.h"
#include "platform/WindowsText.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

namespace cfq {
namespace {

namespace fs = std::filesystem;
using atomic_file::cannotRead;
using atomic_file::cannotWrite;

// The C runtime's writes take at most this many bytes at once.
constexpr std::size_t kLargestWrite = 1u << 30;

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        // _write takes an unsigned int count, so the bytes go in slices of at most 1 GiB: 3.5 GiB
        // take four calls. A short write leaves the rest for the next pass.
        const unsigned int chunk = static_cast<unsigned int>(std::min(bytes.size(), kLargestWrite));
        const int written = ::_write(fd, bytes.data(), chunk);
        if (written < 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

struct OpenedTemporary
{
    int fd = -1;
    fs::path path;
};

// A new file beside the target, not inherited by programs started later (an
// updater must not hold a document open).
Result<OpenedTemporary> createTemporary(const fs::path& target)
{
    for (int attempt = 0; attempt < atomic_file::kTemporaryNameTries; ++attempt) {
        fs::path path = atomic_file::temporaryNameFor(target);
        // _O_EXCL fails with EEXIST on a taken name, which draws a new one; _O_BINARY writes the
        // bytes without newline translation; _S_IWRITE leaves the file not read-only.
        const int fd = ::_wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                                _S_IREAD | _S_IWRITE);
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
    // The descriptor is closed before the temporary is deleted; a commit cleared the name, so a
    // renamed file stays.
    if (m_fd >= 0)
        ::_close(m_fd);
    if (!m_temporary.empty())
        DeleteFileW(m_temporary.c_str());
}

Status StagedFile::flush()
{
    if (m_fd < 0)
        return {};
    // FlushFileBuffers works on the Win32 handle beneath the runtime's descriptor; the descriptor
    // still owns it, so only _close releases it.
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(m_fd));
    const bool flushed = FlushFileBuffers(handle) != 0;
    // Taken before _close, whose failure could replace the last error.
    const std::string flushError = flushed ? std::string() : windows::lastErrorText();
    const bool closed = ::_close(m_fd) == 0;
    // Cleared even on failure, so the destructor does not close it a second time.
    m_fd = -1;
    if (!flushed)
        return Status::failure(cannotWrite(m_target, flushError));
    if (!closed)
        return Status::failure(cannotWrite(m_target, std::strerror(errno)));
    return {};
}

// The rename reaches the disk before it returns, and replaces the old file
// in one step: a reader sees the old file or the new one.
Status StagedFile::commit()
{
    // MOVEFILE_REPLACE_EXISTING lets the rename overwrite the old target; without it an existing
    // document would make the save fail.
    if (!MoveFileExW(m_temporary.c_str(), m_target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return Status::failure(cannotWrite(m_target, windows::lastErrorText()));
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
    // Owned at once, so a failed write below deletes the temporary.
    StagedFile staged(std::move(created.value().path), destination.value(), fd);
    if (!writeAll(fd, bytes))
        return Result<StagedFile>::failure(cannotWrite(target, std::strerror(errno)));
    return staged;
}

Result<std::string> readWholeFile(const fs::path& source, std::uintmax_t maxBytes)
{
    const int fd = ::_wopen(source.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (fd < 0) {
        // A folder cannot be opened as a file here: say what it is.
        std::error_code error;
        // _wopen fails on a folder with EACCES, and the folder test turns that into the same
        // reason POSIX gives; any other failure keeps its own text.
        const bool folder = errno == EACCES && fs::is_directory(source, error);
        return Result<std::string>::failure(
            cannotRead(source, folder ? atomic_file::kNotARegularFile : std::strerror(errno)));
    }
    struct Closer
    {
        int descriptor;
        ~Closer() { ::_close(descriptor); }
    } closer{fd};

    struct _stat64 status
    {
    };
    if (::_fstat64(fd, &status) != 0)
        return Result<std::string>::failure(cannotRead(source, std::strerror(errno)));
    if ((status.st_mode & _S_IFMT) != _S_IFREG)
        return Result<std::string>::failure(cannotRead(source, atomic_file::kNotARegularFile));
    const auto tooLarge = [&] {
        return Result<std::string>::failure(
            cannotRead(source, "larger than " + std::to_string(maxBytes) + " bytes"));
    };
    if (static_cast<std::uintmax_t>(status.st_size) > maxBytes)
        return tooLarge();

    std::string content;
    content.reserve(static_cast<std::size_t>(status.st_size));
    // The size may have changed since the look: the limit holds for what is read.
    char chunk[65536];
    for (;;) {
        const int got = ::_read(fd, chunk, sizeof chunk);
        if (got < 0)
            return Result<std::string>::failure(cannotRead(source, std::strerror(errno)));
        if (got == 0)
            return content;
        // content.size() stays at most maxBytes, so the subtraction cannot wrap. A chunk that
        // would pass the limit fails the read, and one that reaches it exactly is kept.
        if (static_cast<std::uintmax_t>(got) > maxBytes - content.size())
            return tooLarge();
        content.append(chunk, static_cast<std::size_t>(got));
    }
}

} // namespace cfq

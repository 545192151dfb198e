/*
 * Shared steps of the atomic save and of the writer of files that belong together.
 * writeFilesTogether runs three passes: it stages every file into a temporary beside its target,
 * flushes each, then renames each over its target. A StagedFile owns its temporary until commit
 * clears the name, and one dropped before that deletes it.
 */
#include "platform/AtomicFile.h"

#include "platform/AtomicFileParts.h"
#include "platform/PathText.h"

#include <cerrno>
#include <cstring>
#include <random>
#include <utility>

namespace cfq {

namespace fs = std::filesystem;

namespace atomic_file {
namespace {

// A chain of symbolic links longer than this is a loop.
constexpr int kMostLinks = 40;

std::string randomSuffix()
{
    // sizeof counts the trailing null, so the largest index drawn is sizeof - 2, which is the last
    // letter.
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // Seeded once per thread from the system's random source, so each thread draws from its own
    // generator.
    thread_local std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string suffix(6, ' ');
    for (char& c : suffix)
        c = kLetters[pick(generator)];
    return suffix;
}

} // namespace

std::string cannotWrite(const fs::path& target, const std::string& what)
{
    return "Cannot write \"" + utf8FromPath(target) + "\": " + what;
}

std::string cannotRead(const fs::path& source, const std::string& what)
{
    return "Cannot read \"" + utf8FromPath(source) + "\": " + what;
}

Result<fs::path> endOfLinks(fs::path path)
{
    // Each hop follows one link, and a relative link is read against the link's own folder: /a/doc
    // linking to real/doc leads to /a/real/doc.
    for (int hop = 0; hop < kMostLinks; ++hop) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(path, error)))
            return path;
        const fs::path next = fs::read_symlink(path, error);
        if (error)
            return Result<fs::path>::failure(error.message());
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return Result<fs::path>::failure(std::strerror(ELOOP));
}

std::optional<std::string> whyNotReplaceable(const fs::path& destination)
{
    std::error_code error;
    const fs::file_status status = fs::status(destination, error);
    // Tested before the error, so a missing destination (a new file) is allowed whatever the error
    // holds.
    if (status.type() == fs::file_type::not_found)
        return std::nullopt;
    if (error)
        return error.message();
    if (!fs::is_regular_file(status))
        return kNotARegularFile;
    return std::nullopt;
}

fs::path temporaryNameFor(const fs::path& target)
{
    // plan.cfq with no folder gives ./.plan.cfq.Ab3xYz, and docs/plan.cfq gives
    // docs/.plan.cfq.Ab3xYz, in the target's own folder.
    const fs::path folder = target.has_parent_path() ? target.parent_path() : ".";
    fs::path name(".");
    name += target.filename();
    name += "." + randomSuffix();
    return folder / name;
}

} // namespace atomic_file

StagedFile::StagedFile(fs::path temporary, fs::path target, int fd)
    : m_temporary(std::move(temporary)), m_target(std::move(target)), m_fd(fd)
{
}

StagedFile::StagedFile(StagedFile&& other) noexcept
    : m_temporary(std::exchange(other.m_temporary, {})), m_target(std::move(other.m_target)),
      m_fd(std::exchange(other.m_fd, -1))
{
}

Status writeFileAtomically(const fs::path& target, std::string_view bytes)
{
    return writeFilesTogether({{target, bytes}});
}

Status writeFilesTogether(const std::vector<FileContent>& files, const FileStager& stage)
{
    std::vector<StagedFile> staged;
    staged.reserve(files.size());
    for (const FileContent& file : files) {
        Result<StagedFile> written = stage(file.target, file.bytes);
        // Returning drops staged, whose destructors delete the temporaries already written, so no
        // target changes.
        if (!written)
            return Status::failure(written.error());
        staged.push_back(std::move(written).value());
    }
    for (StagedFile& file : staged) {
        if (Status flushed = file.flush(); !flushed)
            return flushed;
    }
    for (StagedFile& file : staged) {
        if (Status committed = file.commit(); !committed)
            return committed;
    }
    return {};
}

} // namespace cfq

#pragma once

#include "base/Result.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

namespace cfq {

// A file written completely under a temporary name beside its target, its
// bytes on their way to the disk, waiting to be flushed and put in place.
// Destroyed without commit, it removes the temporary file and leaves the
// target as it was.
class StagedFile
{
  public:
    StagedFile(std::filesystem::path temporary, std::filesystem::path target, int fd = -1);
    StagedFile(StagedFile&& other) noexcept;
    StagedFile& operator=(StagedFile&&) = delete;
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;
    ~StagedFile();

    // Waits until the temporary file's bytes are on the disk and closes it.
    Status flush();
    // Renames the temporary file over the target.
    Status commit();

    const std::filesystem::path& temporary() const { return m_temporary; }

  private:
    std::filesystem::path m_temporary;
    std::filesystem::path m_target;
    int m_fd = -1;
};

// Writes the bytes to a temporary file in the target's folder. The file takes
// the mode of the file it will replace (a new file 0666 less the umask); a
// target that is a symbolic link is replaced at the end of its links, so the
// links stay. The error names the target.
Result<StagedFile> stageFile(const std::filesystem::path& target, std::string_view bytes);

// Writes the bytes to a temporary file and renames it over the target, so the
// target is either the old file or the whole new one. On failure the old
// file is untouched and the error names the target.
Status writeFileAtomically(const std::filesystem::path& target, std::string_view bytes);

struct FileContent
{
    std::filesystem::path target;
    std::string_view bytes;
};

// How files are staged; tests stand in for the disk.
using FileStager = std::function<Result<StagedFile>(const std::filesystem::path&, std::string_view)>;

// Files that belong together: every one is staged and flushed before the
// first is put in place, so a failed write replaces none of them. The disk
// writes of all of them run at once, so the wait for the disk is about that
// of one file.
Status writeFilesTogether(const std::vector<FileContent>& files, const FileStager& stage = stageFile);

// Reads a whole regular file of at most maxBytes bytes. Fails, naming the
// file, when it cannot be opened or read, is no regular file (a device, a
// pipe) or is larger.
Result<std::string> readWholeFile(const std::filesystem::path& source, std::uintmax_t maxBytes);

} // namespace cfq

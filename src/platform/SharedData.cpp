/*
 * Seeds a user's working folder from the shared data installed beside the program. The LANGUAGE
 * and PROJECTS folders are copied entry by entry, entries the working folder already has are
 * skipped, and a missing folder is copied whole. Files are read with the XML document size limit
 * and written atomically. The first failure stops the copy and is returned.
 */
#include "platform/SharedData.h"

#include "platform/AtomicFile.h"
#include "platform/Xml.h"

#include <system_error>

namespace cfq {
namespace {

namespace fs = std::filesystem;

constexpr const char* kShareFolder = "share";
constexpr const char* kProgramName = "cfq4410";
constexpr const char* kLanguageFolder = "LANGUAGE";
constexpr const char* kProjectsFolder = "PROJECTS";

Status createFolder(const fs::path& folder)
{
    std::error_code error;
    fs::create_directories(folder, error);
    if (error)
        return Status::failure("Cannot create \"" + folder.string() + "\": " + error.message());
    return Status{};
}

Status copyFile(const fs::path& source, const fs::path& target)
{
    const auto bytes = readWholeFile(source, xml::kLargestDocument);
    if (!bytes)
        return Status::failure(bytes.error());
    return writeFileAtomically(target, bytes.value());
}

// A whole folder, for a project the user does not have yet.
Status copyFolder(const fs::path& source, const fs::path& target)
{
    if (Status created = createFolder(target); !created)
        return created;
    std::error_code error;
    // Iteration errors land in error and end the loop; they are reported after it.
    for (const fs::directory_entry& entry : fs::directory_iterator(source, error)) {
        const fs::path to = target / entry.path().filename();
        Status copied = entry.is_directory() ? copyFolder(entry.path(), to) : copyFile(entry.path(), to);
        if (!copied)
            return copied;
    }
    if (error)
        return Status::failure("Cannot read \"" + source.string() + "\": " + error.message());
    return Status{};
}

// Each entry of `source` that `target` lacks; folders whole.
Status copyMissingEntries(const fs::path& source, const fs::path& target)
{
    std::error_code error;
    // A shared folder that is missing or unreadable is no error, since there is then nothing to
    // seed.
    if (!fs::is_directory(source, error))
        return Status{};
    if (Status created = createFolder(target); !created)
        return created;
    for (const fs::directory_entry& entry : fs::directory_iterator(source, error)) {
        const fs::path to = target / entry.path().filename();
        // An existing entry is kept as it is, even a file where the shared entry is a folder, so
        // working entries are never overwritten.
        if (fs::exists(to, error))
            continue;
        Status copied = entry.is_directory() ? copyFolder(entry.path(), to) : copyFile(entry.path(), to);
        if (!copied)
            return copied;
    }
    if (error)
        return Status::failure("Cannot read \"" + source.string() + "\": " + error.message());
    return Status{};
}

} // namespace

fs::path sharedDataFolderFor(const fs::path& executableDir)
{
    // For example, /opt/cfq/bin gives /opt/cfq/share/cfq4410.
    return executableDir.parent_path() / kShareFolder / kProgramName;
}

Status seedWorkingFolder(const fs::path& shared, const fs::path& working)
{
    // Languages are seeded before projects, and a failure here leaves PROJECTS untouched.
    if (Status languages = copyMissingEntries(shared / kLanguageFolder, working / kLanguageFolder); !languages)
        return languages;
    return copyMissingEntries(shared / kProjectsFolder, working / kProjectsFolder);
}

} // namespace cfq

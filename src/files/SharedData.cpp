/*
 * Copies the shipped LANGUAGE and PROJECTS trees from the shared data folder into the working
 * folder when the release number rises. A manifest in the working folder records each shipped path
 * and its checksum. seedWorkingFolder reads the earlier manifest and walks the shipped folders,
 * and seedFile or seedFolder decides each entry and notes it in a fresh manifest. That manifest is
 * written only after every entry succeeded. The earlier entries let a later release tell a file
 * the user changed or deleted from one still as shipped.
 */
#include "files/SharedData.h"

#include "base/WholeNumber.h"
#include "files/Xml.h"
#include "platform/AtomicFile.h"
#include "platform/PathText.h"

#include <cstdio>
#include <map>
#include <optional>
#include <sstream>
#include <system_error>

namespace cfq {
namespace {

namespace fs = std::filesystem;

constexpr const char* kShareFolder = "share";
constexpr const char* kProgramName = "cfq4410";
// Only these top folders of the shared folder are walked.
constexpr const char* kSeededFolders[] = {"LANGUAGE", "PROJECTS"};
constexpr const char* kManifestFile = ".shipped";
constexpr const char* kReleaseKey = "release";
// The checksum written for a shipped folder (an example project's empty bin).
constexpr const char* kFolderMark = "folder";

// What the working folder was seeded with: the release, and for every path
// relative to the working folder the checksum of the file as shipped.
struct Manifest
{
    // Stays 0 when no release line is present or its number cannot be read.
    int release = 0;
    // Keyed by relative path in generic form, mapped to the checksum or kFolderMark.
    std::map<std::string, std::string> shipped;
};

// FNV-1a, 64 bits, as 16 hexadecimal digits: enough to tell a file the user
// changed from the one shipped.
std::string checksumOf(std::string_view bytes)
{
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (const char byte : bytes) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= 0x100000001b3u;
    }
    char text[17];
    // Zero-padded to 16 digits; the buffer has one more byte for the terminator.
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

Result<std::string> fileChecksum(const fs::path& file)
{
    const auto bytes = readWholeFile(file, xml::kLargestDocument);
    if (!bytes)
        return Result<std::string>::failure(bytes.error());
    return checksumOf(bytes.value());
}

// Lines "release N", then "CHECKSUM PATH" per shipped file or folder.
std::optional<Manifest> readManifest(const fs::path& file)
{
    // A missing or unreadable manifest gives nullopt, which counts as first seeding.
    std::error_code error;
    if (!fs::exists(file, error))
        return std::nullopt;
    const auto bytes = readWholeFile(file, xml::kLargestDocument);
    if (!bytes)
        return std::nullopt;
    Manifest manifest;
    std::istringstream lines(bytes.value());
    for (std::string line; std::getline(lines, line);) {
        // Only the first blank splits the line, so a path may hold blanks. Lines with no blank are
        // skipped, and a repeated path keeps its last checksum.
        const std::size_t blank = line.find(' ');
        if (blank == std::string::npos)
            continue;
        const std::string key = line.substr(0, blank);
        const std::string rest = line.substr(blank + 1);
        if (key == kReleaseKey)
            manifest.release = readInt32Or(rest, 0);
        else
            manifest.shipped[rest] = key;
    }
    return manifest;
}

Status writeManifest(const fs::path& file, const Manifest& manifest)
{
    std::string text = std::string(kReleaseKey) + " " + std::to_string(manifest.release) + "\n";
    // The map writes its paths in sorted order.
    for (const auto& [path, checksum] : manifest.shipped)
        text.append(checksum).append(" ").append(path).append("\n");
    return writeFileAtomically(file, text);
}

Status createFolders(const fs::path& folder)
{
    std::error_code error;
    fs::create_directories(folder, error);
    if (error)
        return Status::failure("Cannot create \"" + utf8FromPath(folder) + "\": " + error.message());
    return {};
}

// Brings one shipped file into the working folder by the rules above and
// notes it in the new manifest.
Status seedFile(const fs::path& source, const fs::path& target, const std::string& relative,
                const std::optional<Manifest>& earlier, Manifest& seeded)
{
    const auto bytes = readWholeFile(source, xml::kLargestDocument);
    if (!bytes)
        return Status::failure(bytes.error());
    const std::string shippedSum = checksumOf(bytes.value());
    // Decision table. If the target matches the shipped bytes, it is recorded. If it matches the
    // earlier manifest's checksum, it is replaced. Any other existing target, or a missing target
    // the earlier manifest knew, is left as the user has it. A missing target the manifest did not
    // know is written.
    const bool known = earlier && earlier->shipped.contains(relative);
    // What the user did with the file stays: an earlier entry keeps telling
    // a deleted or changed file at the next release.
    const auto keepTheUsers = [&]() -> Status {
        if (known)
            seeded.shipped[relative] = earlier->shipped.at(relative);
        return {};
    };
    std::error_code error;
    // symlink_status makes a dangling link count as existing. Its checksum then fails, so the link
    // is left alone.
    if (fs::exists(fs::symlink_status(target, error))) {
        const Result<std::string> currentSum = fileChecksum(target);
        if (currentSum && currentSum.value() == shippedSum) {
            seeded.shipped[relative] = shippedSum;
            return {};
        }
        // For example, the earlier manifest says A and the file still hashes to A while the
        // release ships B: the user never touched it, so B is written.
        const bool untouched = currentSum && known && earlier->shipped.at(relative) == currentSum.value();
        if (!untouched)
            return keepTheUsers();
    } else if (known) {
        return keepTheUsers();
    }
    if (Status folder = createFolders(target.parent_path()); !folder)
        return folder;
    if (Status written = writeFileAtomically(target, bytes.value()); !written)
        return written;
    seeded.shipped[relative] = shippedSum;
    return {};
}

// A shipped folder (the example project's empty bin) is created once, like
// a file.
Status seedFolder(const fs::path& target, const std::string& relative, const std::optional<Manifest>& earlier,
                  Manifest& seeded)
{
    const bool known = earlier && earlier->shipped.contains(relative);
    std::error_code error;
    // A folder is created only when it is both unknown and absent; a folder the user deleted after
    // an earlier seeding stays deleted.
    if (!known && !fs::exists(target, error)) {
        if (Status created = createFolders(target); !created)
            return created;
    }
    seeded.shipped[relative] = kFolderMark;
    return {};
}

Status seedEntries(const fs::path& shared, const fs::path& working, const std::optional<Manifest>& earlier,
                   Manifest& seeded)
{
    for (const char* folder : kSeededFolders) {
        std::error_code error;
        if (!fs::is_directory(shared / folder, error))
            continue;
        // The walk stops at the first iterator error, which is reported after the loop.
        for (fs::recursive_directory_iterator it(shared / folder, error), end; !error && it != end;
             it.increment(error)) {
            // The generic form gives the same manifest key on every platform.
            const std::string relative =
                utf8FromPath(it->path().lexically_relative(shared).generic_string<char8_t>());
            std::error_code typeError;
            Status done = it->is_directory(typeError)
                              ? seedFolder(working / relative, relative, earlier, seeded)
                              : seedFile(it->path(), working / relative, relative, earlier, seeded);
            // The first failing entry ends seeding before the manifest is written, so the next
            // start tries again.
            if (!done)
                return done;
        }
        if (error)
            return Status::failure("Cannot read \"" + utf8FromPath(shared / folder) +
                                   "\": " + error.message());
    }
    return {};
}

} // namespace

fs::path sharedDataFolderFor(const fs::path& executableDir)
{
    // For example, an executable folder /opt/app/bin gives /opt/app/share/cfq4410.
    return executableDir.parent_path() / kShareFolder / kProgramName;
}

fs::path shippedFolderFor(const fs::path& executableDir)
{
    std::error_code error;
    const fs::path shared = sharedDataFolderFor(executableDir);
    // When no shared folder exists, the executable's own folder is used.
    return fs::is_directory(shared, error) ? shared : executableDir;
}

Status seedWorkingFolder(const fs::path& shared, const fs::path& working, int release)
{
    std::error_code error;
    // Without a shared folder there is nothing to seed, which counts as success.
    if (!fs::is_directory(shared, error))
        return {};
    const fs::path manifestFile = working / kManifestFile;
    const std::optional<Manifest> earlier = readManifest(manifestFile);
    // The same or an older release skips seeding, so it runs once per release and never on a
    // downgrade.
    if (earlier && earlier->release >= release)
        return {};
    if (Status created = createFolders(working); !created)
        return created;
    Manifest seeded;
    seeded.release = release;
    if (Status done = seedEntries(shared, working, earlier, seeded); !done)
        return done;
    // The manifest is written last, and only when every entry succeeded.
    return writeManifest(manifestFile, seeded);
}

} // namespace cfq

/*
 * Moves a document that could not be read out of the way and saves over it only with the user's
 * consent. freeAsideName probes NAME.unreadable, then NAME.unreadable.2, .3 and so on, taking the
 * first free name; setAsideUnreadable renames the file to it. saveEditorDocument asks, sets the
 * file aside, runs the save and renames the old file back when the save fails.
 */
#include "files/UnreadableDocument.h"

#include "base/MessageService.h"
#include "platform/PathText.h"

#include <system_error>

namespace cfq {
namespace {

namespace fs = std::filesystem;

// symlink_status does not follow links, so a dangling link still counts as taken; any error from
// the status call reads as a free name.
bool isTaken(const fs::path& path)
{
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

fs::path freeAsideName(const fs::path& file)
{
    fs::path first = fs::path(file).concat(".unreadable");
    if (!isTaken(first))
        return first;
    for (int number = 2;; ++number) {
        fs::path numbered = fs::path(first).concat("." + std::to_string(number));
        if (!isTaken(numbered))
            return numbered;
    }
}

} // namespace

Result<fs::path> setAsideUnreadable(const fs::path& file)
{
    const fs::path aside = freeAsideName(file);
    std::error_code error;
    fs::rename(file, aside, error);
    if (error)
        return Result<fs::path>::failure("Cannot rename \"" + utf8FromPath(file) + "\": " + error.message());
    return aside;
}

bool saveEditorDocument(const fs::path& file, bool loadFailed, const std::function<Status()>& save,
                        MessageService& messages, const UnreadableTexts& texts)
{
    std::error_code error;
    // A document that failed to load but no longer sits at its path has nothing to protect, so the
    // save runs without the question.
    const bool replacesUnreadable = loadFailed && isTaken(file);
    if (replacesUnreadable && !messages.question(texts.replaceQuestion))
        return false;
    fs::path aside;
    if (replacesUnreadable) {
        const Result<fs::path> moved = setAsideUnreadable(file);
        if (!moved) {
            messages.error(moved.error());
            return false;
        }
        aside = moved.value();
    }
    if (const Status saved = save(); !saved) {
        if (!aside.empty())
            fs::rename(aside, file, error);
        messages.error(saved.error());
        return false;
    }
    if (!aside.empty())
        messages.warning(texts.keptAs + utf8FromPath(aside));
    return true;
}

} // namespace cfq

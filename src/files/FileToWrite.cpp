/*
 * Wraps the save-file dialog with an overwrite question.
 */
#include "files/FileToWrite.h"

namespace cfq {

std::optional<std::filesystem::path> askFileToWrite(MessageService& messages,
                                                    const MessageService::SaveRequest& request,
                                                    const std::string& replaceQuestion)
{
    auto target = messages.saveFileName(request);
    if (!target)
        return std::nullopt;
    std::error_code error;
    // An error from exists counts as no file, so the path is returned without a question.
    if (std::filesystem::exists(*target, error) && !messages.question(replaceQuestion))
        return std::nullopt;
    return target;
}

} // namespace cfq

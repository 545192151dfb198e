#pragma once

#include "base/MessageService.h"

namespace cfq {

// Asks for the file to write with a save-file dialog. A file that exists
// already is taken only when the user answers Yes to `replaceQuestion`;
// nothing when the user cancels or answers No.
std::optional<std::filesystem::path> askFileToWrite(MessageService& messages,
                                                    const MessageService::SaveRequest& request,
                                                    const std::string& replaceQuestion);

} // namespace cfq

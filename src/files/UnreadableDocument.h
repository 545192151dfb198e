#pragma once

#include "base/Result.h"

#include <filesystem>
#include <functional>
#include <string>

namespace cfq {

class MessageService;

// The texts an editor shows before it replaces a document that it could not
// read when it opened.
struct UnreadableTexts
{
    // The question whether to replace it (Yes/No).
    std::string replaceQuestion;
    // Followed by the path where the unreadable file was kept.
    std::string keptAs;
};

// Renames an unreadable document to NAME.unreadable beside it, or to
// NAME.unreadable.2, .3 … when that name is taken; gives the new path.
Result<std::filesystem::path> setAsideUnreadable(const std::filesystem::path& file);

// An editor's save on OK. When the document loaded (or did not exist), save
// runs and a failure is shown. When it could not be read, the user is asked
// first: on No nothing is written; on Yes the unreadable file is set aside,
// the document saved and the user told where the old file is (a failed save
// puts it back). True when the document was saved.
bool saveEditorDocument(const std::filesystem::path& file, bool loadFailed,
                        const std::function<Status()>& save, MessageService& messages,
                        const UnreadableTexts& texts);

} // namespace cfq

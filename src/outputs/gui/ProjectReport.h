#pragma once

#include "platform/Result.h"
#include "projects/ProjectFiles.h"

#include <ctime>
#include <filesystem>
#include <string>

namespace cfq {
class TextTable;
}

namespace cfq::outputs {

// Reads the project's documents and writes its configuration report to
// target, dated `moment`, in the language of the texts: a PDF when the name
// ends in ".pdf", else an HTML document. The file is never half-written;
// the error names a document that cannot be read or the target.
Status writeProjectReport(const ProjectFiles& files, const std::string& projectName, const TextTable& texts,
                          const std::filesystem::path& target, std::time_t moment);

} // namespace cfq::outputs

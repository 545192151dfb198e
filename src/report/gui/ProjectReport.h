#pragma once

#include "base/Result.h"
#include "projects/ProjectFiles.h"

#include <ctime>
#include <filesystem>
#include <functional>
#include <string>

namespace cfq {
class TextTable;
}

namespace cfq {

// Told how far the writing is, 0 to 100; false stops it, and then nothing
// is written.
using ReportProgress = std::function<bool(int percent)>;

// Reads the project's documents and writes its configuration report to
// target, dated `moment`, in the language of the texts: a PDF when the name
// ends in ".pdf", else an HTML document. The file is never half-written;
// the error names a document that cannot be read or the target. A report
// stopped through progress leaves the target as it was and fails with an
// empty error.
Status writeProjectReport(const ProjectFiles& files, const std::string& projectName, const TextTable& texts,
                          const std::filesystem::path& target, std::time_t moment,
                          const ReportProgress& progress = {});

} // namespace cfq

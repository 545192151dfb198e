#pragma once

#include "cli/CliCommand.h"

namespace cfq::cli {

// The programs that run a command in the tool's place because it needs
// libraries the other commands do not: Qt for the report, the workbook
// libraries for export-xlsx and import-xlsx. So the tool itself starts
// without loading them. They lie beside the tool in a build, and in
// libexec/cfq4410 beside the tool's bin folder when installed.
inline constexpr const char* kReportProgram = "cfq4410-report";
inline constexpr const char* kWorkbookProgram = "cfq4410-workbook";

// Runs the program in place of the tool with these arguments, so its output
// and exit code are the tool's; returns only when it cannot be started.
ExitCode runInCompanionProgram(const char* program, const std::vector<std::string>& arguments, CliIo& io);

} // namespace cfq::cli

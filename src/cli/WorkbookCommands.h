#pragma once

#include "cli/CliCommand.h"

// The work of export-xlsx and import-xlsx, done by the workbook program
// (WorkbookProgram.cpp), which alone loads the workbook libraries.
namespace cfq::cli {

ExitCode exportWorkbook(const std::vector<std::string>& arguments, CliIo& io);
ExitCode importWorkbook(const std::vector<std::string>& arguments, CliIo& io);

} // namespace cfq::cli

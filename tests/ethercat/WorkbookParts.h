#pragma once

#include <map>
#include <string>

namespace cfq::test {

// The parts of a zip archive by name.
using Parts = std::map<std::string, std::string>;

// A zip archive of the parts, as a workbook file holds them.
std::string zipOf(const Parts& parts);

// One part of a zip archive; empty when it is missing.
std::string partOf(const std::string& archive, const std::string& name);

// The smallest workbook a spreadsheet writes: one worksheet holding
// sheetData (the rows), shared strings and styles when given.
Parts minimalWorkbook(const std::string& sheetData, const std::string& sharedStrings = {},
                      const std::string& styles = {});

} // namespace cfq::test

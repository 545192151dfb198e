#include "WorkbookParts.h"
#include "ethercat/VariableCsv.h"
#include "ethercat/VariableWorkbook.h"
#include "i18n/TextTable.h"
#include "support/CaseNames.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

// Imports of hostile files as large as the size caps let in, each run in a
// child process whose peak resident memory is read from /proc before and
// after the import: whatever a file holds, an import keeps only what a table
// of 256 variables needs.
namespace cfq {
namespace {

// 100 MB, in the kibibytes /proc counts in.
constexpr long kMostGrowthKb = 100'000'000 / 1024;

// Under AddressSanitizer freed memory is held back and every allocation is
// shadowed, so the peak tells nothing of the import, and an unoptimised build
// takes minutes to read these files; the fuzzers run the readers under the
// sanitizers.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

long peakResidentKb()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:"))
            return std::stol(line.substr(line.find(':') + 1));
    }
    return -1;
}

// Starts the peak anew from what the process holds now, with the memory it
// freed given back, so that an import reusing it counts.
void resetPeak()
{
    ::malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

std::string outcomeOf(const CsvImport& imported)
{
    if (!imported.failure)
        return std::to_string(imported.variables.size()) + " variables";
    TextTable texts;
    texts.resetToEnglish();
    return imported.failure->message(texts);
}

// What an import gave in a child process: its failure's message or how many
// variables it read, and how far its peak resident memory rose.
struct ChildImport
{
    std::string outcome;
    long peakGrowthKb = 0;
};

ChildImport importInChild(const std::function<CsvImport()>& import)
{
    int ends[2];
    if (::pipe(ends) != 0)
        return {"no pipe", 0};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        resetPeak();
        const long before = peakResidentKb();
        const CsvImport imported = import();
        const long growth = peakResidentKb() - before;
        const std::string report = std::to_string(growth) + "\n" + outcomeOf(imported);
        const bool written =
            ::write(ends[1], report.data(), report.size()) == static_cast<ssize_t>(report.size());
        ::_exit(written ? 0 : 1);
    }
    ::close(ends[1]);
    std::string report;
    char buffer[4096];
    for (ssize_t got = 0; (got = ::read(ends[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<std::size_t>(got));
    ::close(ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    const std::size_t lineEnd = report.find('\n');
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || lineEnd == std::string::npos)
        return {"the child process failed", 0};
    return {report.substr(lineEnd + 1), std::stol(report.substr(0, lineEnd))};
}

struct HostileFile
{
    const char* what;
    bool workbook;
    std::function<std::string()> bytes;
    std::string outcome;
};

std::string describe(const HostileFile& file)
{
    return file.what;
}

class HostileImport : public testing::TestWithParam<HostileFile>
{
};

TEST_P(HostileImport, StaysWithinItsMemoryAndGivesTheOutcomeOfItsRules)
{
    if (kSanitized)
        GTEST_SKIP() << "peak memory tells nothing under AddressSanitizer";
    const std::string bytes = GetParam().bytes();
    ASSERT_LE(bytes.size(), GetParam().workbook ? kLargestWorkbookFile : kLargestCsvFile);
    const bool workbook = GetParam().workbook;
    const ChildImport result = importInChild([&] {
        return workbook ? readVariableWorkbook(bytes, Direction::MasterToSlave)
                        : readVariableCsv(bytes, Direction::MasterToSlave);
    });
    EXPECT_EQ(result.outcome, GetParam().outcome);
    EXPECT_LT(result.peakGrowthKb, kMostGrowthKb);
}

const std::string kCsvHeader = "Type;Name\n";

std::string csvFilledWith(char c)
{
    return kCsvHeader + std::string(kLargestCsvFile - kCsvHeader.size(), c);
}

const std::string kInlineHeader = "<row r=\"1\"><c t=\"inlineStr\"><is><t>Type</t></is></c>"
                                  "<c t=\"inlineStr\"><is><t>Name</t></is></c></row>";

std::string repeated(std::string_view text, std::size_t times)
{
    std::string result;
    result.reserve(text.size() * times);
    for (std::size_t at = 0; at < times; ++at)
        result += text;
    return result;
}

// A thousand rows of 16,000 empty cells.
std::string workbookOfEmptyCells()
{
    const std::string emptyRow = "<row>" + repeated("<c/>", 16000) + "</row>";
    return test::zipOf(test::minimalWorkbook(kInlineHeader + repeated(emptyRow, 1000)));
}

// 12.6 million empty shared strings, then the two a row shows.
std::string workbookOfEmptySharedStrings()
{
    constexpr std::size_t kEmpty = 12'600'000;
    const std::string shownRow = "<row r=\"2\"><c t=\"s\"><v>" + std::to_string(kEmpty) +
                                 "</v></c><c t=\"s\"><v>" + std::to_string(kEmpty + 1) + "</v></c></row>";
    return test::zipOf(test::minimalWorkbook(
        kInlineHeader + shownRow, repeated("<si/>", kEmpty) + "<si><t>Int8</t></si><si><t>Speed</t></si>"));
}

// A header of shared strings, then 999,999 rows of variables.
std::string workbookOfAMillionRows()
{
    const std::string variable = "<row><c t=\"s\"><v>0</v></c><c t=\"s\"><v>1</v></c></row>";
    return test::zipOf(test::minimalWorkbook("<row><c t=\"s\"><v>2</v></c><c t=\"s\"><v>3</v></c></row>" +
                                                 repeated(variable, 999'999),
                                             "<si><t>Int8</t></si><si><t>Speed</t></si><si><t>Type</t></si>"
                                             "<si><t>Name</t></si>"));
}

// One shared string of 60 MB shown by every cell of a row.
std::string workbookOfOneHugeSharedString()
{
    const std::string row = "<row r=\"2\">" + repeated("<c t=\"s\"><v>0</v></c>", 16384) + "</row>";
    return test::zipOf(
        test::minimalWorkbook(kInlineHeader + row, "<si><t>" + std::string(60'000'000, 'x') + "</t></si>"));
}

INSTANTIATE_TEST_SUITE_P(
    ImportMemory, HostileImport,
    testing::Values(
        HostileFile{"16 MiB of line breaks", false, [] { return csvFilledWith('\n'); }, "0 variables"},
        HostileFile{"16 MiB of separators", false, [] { return csvFilledWith(';'); }, "0 variables"},
        HostileFile{"16 MiB of separators in the header", false,
                    [] { return std::string(kLargestCsvFile - 10, ';') + "\nInt8;A\n"; },
                    "The CSV file was not imported. Line 1: the header line has no column Type"},
        HostileFile{"16 million empty cells", true, workbookOfEmptyCells, "0 variables"},
        HostileFile{"12.6 million empty shared strings", true, workbookOfEmptySharedStrings, "1 variables"},
        HostileFile{"a million rows", true, workbookOfAMillionRows,
                    "The workbook was not imported. Row 258: the file holds more than 256 variables"},
        HostileFile{
            "a 60 MB shared string in 16384 cells", true, workbookOfOneHugeSharedString,
            "The workbook was not imported. Row 2: a text longer than a cell holds (32767 characters) "
            "stands in cell A2"}),
    cfq::test::DescribedCase());

} // namespace
} // namespace cfq

// The configuration report of a maximal project, from its documents to the
// bytes of the file, as Report… and cfq4410-cli report write it: both
// directions 256 Strings of Length 255 (the largest process-data images, 65536
// bytes each) with 40-character names and mnemonics, 16 + 16 groups of 16;
// towards the master no initial values (argument 0) or initial values of the
// full Length (argument 255), which the report's table wraps over many more
// pages. A report should be written within 200 ms; the PDF, laid out page by
// page, within twice the time of the HTML document of the same report, which
// ReportPdfAgainstHtml measures side by side (counter pdfToHtml).
#include "ethercat/GroupDocument.h"
#include "ethercat/MemoryVariableTable.h"
#include "ethercat/VariableDocument.h"
#include "ethercat/VariableTypes.h"
#include "i18n/TextTable.h"
#include "params/ParameterDocument.h"
#include "report/gui/ProjectReport.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string fortyCharacters(const std::string& start)
{
    std::string text = start;
    text.resize(40, 'x');
    return text;
}

void fillLargest(cfq::VariableTable& table, const std::string& prefix, std::size_t initValueLength)
{
    for (int index = 0; index < cfq::kVariableRows; ++index) {
        const std::string number = std::to_string(1000 + index);
        table.setCell(index, cfq::VarField::Type, cfq::kStringType);
        table.setCell(index, cfq::VarField::Length, std::to_string(cfq::kMaxVarLength));
        table.setCell(index, cfq::VarField::Name, fortyCharacters(prefix + "_text_" + number + "_"));
        table.setCell(index, cfq::VarField::Mnemonic, "Mnemonic " + prefix + " " + number);
        table.setCell(index, cfq::VarField::InitValue, std::string(initValueLength, 'A' + index % 26));
    }
}

void check(const cfq::Status& written)
{
    if (!written)
        throw std::runtime_error(written.error());
}

void writeMaximalProject(const fs::path& folder, std::size_t initValueLength)
{
    cfq::CommunicationParameters parameters;
    parameters.Eth_Conn_Device_Name = "Maximal device";
    parameters.EtherCAT_Slave_Name = "Maximal";
    parameters.EtherCAT_Slave_Revision_Number = "4294967295";
    check(cfq::writeParGen(parameters, folder / "ParGen.xml"));

    cfq::MemoryVariableTable slaveToMaster;
    cfq::MemoryVariableTable masterToSlave;
    fillLargest(slaveToMaster, "S2M", initValueLength);
    fillLargest(masterToSlave, "M2S", 0);
    check(cfq::saveVariables(folder / "EtherCAT_Slave.xml", slaveToMaster, masterToSlave));

    cfq::GroupLists groups;
    for (int group = 1; group <= cfq::kMaxGroups; ++group) {
        const std::string number = std::to_string(group);
        groups.slaveToMaster.push_back({fortyCharacters("S2M_group_" + number + "_"), "16", "S2M " + number});
        groups.masterToSlave.push_back({fortyCharacters("M2S_group_" + number + "_"), "16", "M2S " + number});
    }
    check(cfq::saveGroupLists(folder / "EtherCAT_Slave_Group.xml", groups));
}

// The maximal project in a temporary folder for the whole run; the reports
// are written beside its documents.
class MaximalProject
{
  public:
    explicit MaximalProject(std::size_t initValueLength)
    {
        std::string pattern = (fs::temp_directory_path() / "cfq-bench-report-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a temporary folder");
        m_folder = pattern;
        writeMaximalProject(m_folder, initValueLength);
    }
    ~MaximalProject()
    {
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }
    MaximalProject(const MaximalProject&) = delete;
    MaximalProject& operator=(const MaximalProject&) = delete;

    const fs::path& folder() const { return m_folder; }

  private:
    fs::path m_folder;
};

void writeReport(benchmark::State& loop, const char* fileName)
{
    const MaximalProject project(static_cast<std::size_t>(loop.range(0)));
    cfq::TextTable texts;
    texts.resetToEnglish();
    const cfq::ProjectFiles documents = cfq::projectFiles(project.folder());
    const fs::path target = project.folder() / fileName;
    for (auto _ : loop) {
        if (const cfq::Status written = cfq::writeProjectReport(documents, "Maximal", texts, target, 0);
            !written)
            loop.SkipWithError(written.error().c_str());
    }
    loop.counters["bytes"] = static_cast<double>(fs::file_size(target));
}

void ReportHtmlOfMaximalProject(benchmark::State& loop)
{
    writeReport(loop, "Report.html");
}
BENCHMARK(ReportHtmlOfMaximalProject)
    ->ArgName("initValueLength")
    ->Arg(0)
    ->Arg(255)
    ->Unit(benchmark::kMillisecond);

void ReportPdfOfMaximalProject(benchmark::State& loop)
{
    writeReport(loop, "Report.pdf");
}
BENCHMARK(ReportPdfOfMaximalProject)
    ->ArgName("initValueLength")
    ->Arg(0)
    ->Arg(255)
    ->Unit(benchmark::kMillisecond);

// Both files of the same report one after the other in every iteration, so
// that a busy machine slows both alike: their times and the ratio.
void ReportPdfAgainstHtml(benchmark::State& loop)
{
    const MaximalProject project(static_cast<std::size_t>(loop.range(0)));
    cfq::TextTable texts;
    texts.resetToEnglish();
    const cfq::ProjectFiles documents = cfq::projectFiles(project.folder());
    using Clock = std::chrono::steady_clock;
    Clock::duration html{};
    Clock::duration pdf{};
    const auto timed = [&](const char* fileName, Clock::duration& total) {
        const Clock::time_point start = Clock::now();
        if (const cfq::Status written =
                cfq::writeProjectReport(documents, "Maximal", texts, project.folder() / fileName, 0);
            !written)
            loop.SkipWithError(written.error().c_str());
        total += Clock::now() - start;
    };
    for (auto _ : loop) {
        timed("Report.html", html);
        timed("Report.pdf", pdf);
    }
    const auto milliseconds = [&](Clock::duration total) {
        return std::chrono::duration<double, std::milli>(total).count() /
               static_cast<double>(loop.iterations());
    };
    loop.counters["htmlMs"] = milliseconds(html);
    loop.counters["pdfMs"] = milliseconds(pdf);
    loop.counters["pdfToHtml"] = milliseconds(pdf) / milliseconds(html);
}
BENCHMARK(ReportPdfAgainstHtml)
    ->ArgName("initValueLength")
    ->Arg(0)
    ->Arg(255)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

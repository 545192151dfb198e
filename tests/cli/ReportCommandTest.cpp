/*
 * Runs the report command on the example project and on bad command lines. The output format
 * follows the file name's extension whatever its case: Report.PDF must come out as a PDF.
 * report.html must be HTML holding the variable table and an embedded PNG image.
 */
#include "ExampleProjectFixture.h"

namespace cfq::cli::test {
namespace {

using cfq::test::readFile;

class ReportCommand : public ExampleProject
{
  protected:
    std::string path(const std::string& name) const { return (m_dir / name).string(); }
};

TEST_F(ReportCommand, WritesTheExampleProjectsReportAsHtmlAndAsPdf)
{
    for (const char* name : {"report.html", "Report.PDF"}) {
        SCOPED_TRACE(name);
        // The local variable is named run, so the fixture's method is reached through this.
        const CliRun run = this->run({"report", m_project.string(), path(name)});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, path(name) + "\n");
        // A successful report writes nothing to standard error.
        EXPECT_EQ(run.err, "");
    }
    const std::string html = readFile(m_dir / "report.html");
    EXPECT_TRUE(html.starts_with("<!DOCTYPE html>"));
    EXPECT_NE(html.find("<td class=\"text\">Gross_Weight</td>"), std::string::npos);
    EXPECT_NE(html.find("src=\"data:image/png;base64,"), std::string::npos);
    EXPECT_TRUE(readFile(m_dir / "Report.PDF").starts_with("%PDF-"));
}

TEST_F(ReportCommand, AMissingProjectOrAWrongCommandLineGivesItsExitCode)
{
    // A missing project gives exit code 1 and writes no report.
    const CliRun missing = run({"report", path("NoSuchProject"), path("report.html")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("Error! Project not Valid"), std::string::npos) << missing.err;
    EXPECT_FALSE(std::filesystem::exists(m_dir / "report.html"));

    // A valid project with an unwritable target also gives 1, and the error names the file.
    const CliRun unwritable = run({"report", m_project.string(), path("no/such/folder/report.html")});
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_NE(unwritable.err.find("report.html"), std::string::npos) << unwritable.err;

    // Without an output path the command line is wrong, which gives exit code 2.
    EXPECT_EQ(run({"report", m_project.string()}).exitCode, 2);
}

} // namespace
} // namespace cfq::cli::test

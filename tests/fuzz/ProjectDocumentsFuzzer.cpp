// The three project documents through the command-line tool's check, place,
// compile, dump and esi. An input holds the parameter document, the variable
// document and the group document, in this order, separated by lines of
// "=====". The outputs must agree with each other: compiled images pass the
// inspector, the ESI file and every saved document are well-formed.

#include "FuzzFolder.h"
#include "cli/Cli.h"
#include "cli/CommandTable.h"
#include "files/Xml.h"

#include <array>
#include <sstream>
#include <vector>

namespace {

using cfq::fuzz::require;

constexpr std::string_view kSeparator = "\n=====\n";
constexpr std::array<const char*, 3> kDocuments = {"ParGen.xml", "EtherCAT_Slave.xml",
                                                   "EtherCAT_Slave_Group.xml"};

int run(const std::vector<std::string>& arguments)
{
    std::ostringstream out;
    std::ostringstream err;
    return cfq::cli::runCli(arguments, out, err, cfq::cli::commandTable());
}

bool wellFormed(const std::filesystem::path& file)
{
    return cfq::xml::load(file).ok();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const cfq::fuzz::FuzzFolder folder;
    const std::filesystem::path project = folder.path() / "Project";
    std::error_code ignored;
    std::filesystem::remove_all(project, ignored);
    std::filesystem::create_directories(project / "bin");

    // Fewer parts than documents leave the last documents missing.
    std::string_view rest = cfq::fuzz::asText(data, size);
    for (const char* document : kDocuments) {
        if (rest.data() == nullptr)
            break;
        const std::size_t end = rest.find(kSeparator);
        cfq::fuzz::writeBytes(project / document, rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + kSeparator.size());
    }

    run({"check", project.string()});
    if (run({"compile", project.string()}) == 0) {
        require(run({"dump", (project / "bin" / "bank1.bin").string()}) == 0);
        require(run({"dump", (project / "bin" / "bank2.bin").string()}) == 0);
    }
    if (run({"esi", project.string(), (folder.path() / "esi.xml").string()}) == 0)
        require(wellFormed(folder.path() / "esi.xml"));
    if (run({"place", project.string()}) == 0)
        require(wellFormed(project / "EtherCAT_Slave.xml"));
    return 0;
}

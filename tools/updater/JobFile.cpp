/*
 * Reads an update job from an XML file whose root is Ethernet_Update: a version, the device
 * address, the boot port, and one Transfer per Operation element. A Checker reads each element and
 * records every problem instead of stopping at the first, so the caller gets all of them at once.
 * The job is returned only when no problem was found.
 */
#include "JobFile.h"

#include "base/WholeNumber.h"
#include "files/Xml.h"
#include "platform/PathText.h"

#include <optional>

namespace cfqtools {
namespace {

using cfq::xml::childElement;
using cfq::xml::childText;

// The version is compared as text.
constexpr const char* kVersion = "1000";

// Collects the problems while the elements are read.
class Checker
{
  public:
    std::string text(pugi::xml_node parent, const char* name, const std::string& where)
    {
        // A missing element reads as empty text, and its problem is already recorded.
        return present(parent, name, where).value_or(std::string());
    }

    std::int64_t number(pugi::xml_node parent, const char* name, const std::string& where, std::int64_t low,
                        std::int64_t high)
    {
        const auto value = present(parent, name, where);
        // A missing or out-of-range number gives 0 after its problem is recorded, so reading can
        // go on.
        if (!value)
            return 0;
        const auto read = cfq::readInt64(*value);
        // For example, Boot_Port "70000" or "abc" adds a problem naming the range 1 to 65535.
        if (!read || *read < low || *read > high) {
            problems.push_back(where + ": " + name + " \"" + *value + "\" is no number from " +
                               std::to_string(low) + " to " + std::to_string(high));
            return 0;
        }
        return *read;
    }

    bool flag(pugi::xml_node parent, const char* name, const std::string& where)
    {
        const auto value = present(parent, name, where);
        if (value && *value != "0" && *value != "1")
            problems.push_back(where + ": " + name + " \"" + *value + "\" is neither 0 nor 1");
        // Only "1" is true; a missing or invalid flag reads as false.
        return value == "1";
    }

    std::vector<std::string> problems;

  private:
    std::optional<std::string> present(pugi::xml_node parent, const char* name, const std::string& where)
    {
        auto value = childText(parent, name);
        if (!value)
            problems.push_back(where + ": element " + name + " is missing");
        return value;
    }
};

Transfer readTransfer(pugi::xml_node operation, const std::string& where, Checker& check)
{
    Transfer transfer;
    transfer.file = check.text(operation, "Ope_FileName", where);
    transfer.startAddress =
        static_cast<std::uint32_t>(check.number(operation, "Ope_Start_Address", where, 0, 0xFFFFFFFF));
    transfer.readBack = check.flag(operation, "Ope_Read_Back", where);
    transfer.goToAppAfter = check.flag(operation, "Ope_GoToApp_After", where);
    std::error_code error;
    // Checked only when the element exists, so a missing name is not reported twice. The
    // error_code form reports failure without throwing, and a directory is refused as well.
    if (childText(operation, "Ope_FileName") && !std::filesystem::is_regular_file(transfer.file, error))
        check.problems.push_back(where + ": file " + cfq::utf8FromPath(transfer.file) + " cannot be read");
    return transfer;
}

} // namespace

JobReading readUpdateJob(const std::filesystem::path& jobFile)
{
    auto loaded = cfq::xml::load(jobFile);
    if (!loaded)
        return std::vector<std::string>{"job file " + loaded.error()};
    const pugi::xml_node root = loaded.value()->document_element();
    if (std::string(root.name()) != "Ethernet_Update")
        return std::vector<std::string>{"job file: the root element is not Ethernet_Update"};

    Checker check;
    UpdateJob job;
    // A missing Version has already been recorded by text, so only a non-empty value is compared.
    if (const std::string version = check.text(root, "Version", "job");
        !version.empty() && version != kVersion)
        check.problems.push_back("job: Version " + version + " is not " + kVersion);
    job.deviceAddress = check.text(root, "IP_Address_Dev", "job");
    // The range 1 to 65535 keeps the cast to 16 bits lossless.
    job.bootPort = static_cast<std::uint16_t>(check.number(root, "Boot_Port", "job", 1, 65535));

    const pugi::xml_node operations = childElement(root, "Operations");
    int index = 0;
    // Operations are numbered from 1 in the messages, for example "operation 2: element
    // Ope_FileName is missing".
    for (pugi::xml_node operation = childElement(operations, "Operation"); operation;
         operation = operation.next_sibling("Operation"))
        job.transfers.push_back(readTransfer(operation, "operation " + std::to_string(++index), check));
    if (job.transfers.empty())
        check.problems.push_back("job: no Operation to do");

    // Any problem discards the partly read job.
    if (!check.problems.empty())
        return check.problems;
    return job;
}

} // namespace cfqtools

/*
 * Builds the XML job file that the updater program reads. operationsOf turns the chosen update
 * option into an ordered list of transfers: firmware first, then the parameter image, then the
 * process-data image. buildUpdaterJob writes fixed header values and one Operation element per
 * transfer. jobFiles and unreadableJobFile walk the same list, so the files checked are exactly
 * the files the job names.
 */
#include "update/UpdaterJob.h"

#include "deviceimage/DeviceMemory.h"
#include "platform/PathText.h"

#include <cstdio>
#include <fstream>
#include <system_error>
#include <vector>

namespace cfq {
namespace {

constexpr const char* kJobFileName = "Ethernet_Update.xml";
constexpr const char* kBootPort = "2008";
constexpr const char* kBootPortSecondary = "2007";
constexpr const char* kFirmwareFileName = "SimQ4410.sim";
constexpr const char* kFirmwareAddress = "0x8000";

// One transfer of the job: which file goes where in the device, and what the
// device does around it.
struct Operation
{
    std::filesystem::path file;
    std::string startAddress;
    const char* bankType;
    const char* writeCss;
    const char* goToAppAfter;
};

// Formats an address as "0x" and at least five upper-case hex digits: 4096 gives "0x01000".
// Sixteen bytes hold the longest 32-bit result.
std::string deviceAddressText(std::uint32_t address)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%05X", static_cast<unsigned>(address));
    return text;
}

// Paths in the job file use the platform's own separator.
std::string pathText(std::filesystem::path path)
{
    return utf8FromPath(path.make_preferred());
}

std::vector<Operation> operationsOf(const UpdaterJob& job)
{
    // Option 0 takes both parts, 1 firmware only and 2 configuration only. Any other value gives
    // no operations, so the job then names no files.
    const bool firmware = job.Update_Option == 0 || job.Update_Option == 1;
    const bool configuration = job.Update_Option == 0 || job.Update_Option == 2;
    const std::filesystem::path bin = job.Project_Path / device::kImageFolder;

    std::vector<Operation> operations;
    // The firmware transfer sends the device to its application afterwards only when no
    // configuration transfer follows. Among the configuration transfers only the last, the process
    // data, does so. In every option the device therefore switches once, after its final transfer.
    if (firmware)
        operations.push_back(
            {job.Master_Dir / kFirmwareFileName, kFirmwareAddress, "1", "1", configuration ? "0" : "1"});
    if (configuration) {
        operations.push_back({bin / device::kParameterImageFile,
                              deviceAddressText(device::kParameterImageAddress), "2", "0", "0"});
        operations.push_back({bin / device::kProcessDataImageFile,
                              deviceAddressText(device::kProcessDataBase), "2", "0", "1"});
    }
    return operations;
}

// Every field of an operation is written, the fixed ones included, in one fixed order. readBack is
// the same for every operation of the job.
void appendOperation(pugi::xml_node operations, const Operation& operation, bool readBack)
{
    pugi::xml_node node = operations.append_child("Operation");
    xml::appendTextElement(node, "Ope_Protection_Enabled", "");
    xml::appendTextElement(node, "Ope_GoToBoot_Before", "0");
    xml::appendTextElement(node, "Ope_GoToApp_Before", "0");
    xml::appendTextElement(node, "Ope_IP_Address", "");
    xml::appendTextElement(node, "Ope_Port", kBootPort);
    xml::appendTextElement(node, "Ope_Port_Sec", kBootPortSecondary);
    xml::appendTextElement(node, "Ope_Erase_Memory", "0");
    xml::appendTextElement(node, "Ope_FileName", pathText(operation.file));
    xml::appendTextElement(node, "Ope_Start_Address", operation.startAddress);
    xml::appendTextElement(node, "Ope_Memory_Type", "0");
    xml::appendTextElement(node, "Ope_Bank_Type", operation.bankType);
    xml::appendTextElement(node, "Ope_Read_Back", readBack ? "1" : "0");
    xml::appendTextElement(node, "Ope_Write_CSS", operation.writeCss);
    xml::appendTextElement(node, "Ope_Address_CSS", "0x07A00");
    xml::appendTextElement(node, "Ope_Command_CSS", "0x02");
    xml::appendTextElement(node, "Ope_Write_Internal_Data", "0");
    xml::appendTextElement(node, "Ope_WID_Address", "0x07810");
    xml::appendTextElement(node, "Ope_WID_Command", "0x02");
    xml::appendTextElement(node, "Ope_WID_Data", "0x00, 0x00, 0x00, 0x01");
    xml::appendTextElement(node, "Ope_GoToApp_After", operation.goToAppAfter);
}

} // namespace

std::filesystem::path updaterJobFile(const std::filesystem::path& exeDir)
{
    return exeDir / kJobFileName;
}

std::vector<std::filesystem::path> jobFiles(const UpdaterJob& job)
{
    std::vector<std::filesystem::path> files;
    for (const Operation& operation : operationsOf(job))
        files.push_back(operation.file);
    return files;
}

// The error_code form keeps a missing path from throwing. A path that is not a regular file, or
// that will not open for reading, is returned at once, so only the first such file in operation
// order is reported.
std::optional<std::filesystem::path> unreadableJobFile(const UpdaterJob& job)
{
    for (const std::filesystem::path& file : jobFiles(job)) {
        std::error_code error;
        const bool regular = std::filesystem::is_regular_file(file, error);
        if (!regular || !std::ifstream(file, std::ios::binary).is_open())
            return file;
    }
    return std::nullopt;
}

xml::Document buildUpdaterJob(const UpdaterJob& job)
{
    // The header values are fixed except the device address, which goes in exactly as typed.
    auto document = std::make_unique<pugi::xml_document>();
    pugi::xml_node root = document->append_child("Ethernet_Update");
    xml::appendTextElement(root, "Version", "1000");
    xml::appendTextElement(root, "Title", "VarnicCo - CFQ4410 Ethernet Update");
    xml::appendTextElement(root, "IP_Address_Dev", job.IP_Address_Dev);
    xml::appendTextElement(root, "Application_Port", "10000");
    xml::appendTextElement(root, "Boot_Port", kBootPort);
    xml::appendTextElement(root, "Boot_Port_Sec", kBootPortSecondary);
    xml::appendTextElement(root, "Address_Protection", "0x07800");
    xml::appendTextElement(root.append_child("Protections"), "Protection", "0x2E3");
    pugi::xml_node operations = root.append_child("Operations");
    // operationsOf is called again here, so the Operation elements match jobFiles in number and
    // order.
    for (const Operation& operation : operationsOf(job))
        appendOperation(operations, operation, job.Read_Back);
    return document;
}

Status writeUpdaterJob(const UpdaterJob& job, const std::filesystem::path& exeDir)
{
    return xml::save(*buildUpdaterJob(job), updaterJobFile(exeDir));
}

} // namespace cfq

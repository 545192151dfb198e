/*
 * Compiles a project's documents into the two device images and writes them. compileDeviceImages
 * loads the three documents and rejects counts beyond the device's limits before the costly build.
 * It then builds the process data, checks its sizes and returns both banks. writeDeviceImages
 * stores the banks together in the bin folder. describe turns each overflow into one message,
 * using the texts that deviceImageTexts lists.
 */
#include "deviceimage/DeviceImages.h"

#include "deviceimage/DeviceMemory.h"
#include "deviceimage/ParameterImage.h"
#include "deviceimage/ProcessData.h"
#include "i18n/TextTable.h"
#include "params/ParameterDocumentNames.h"
#include "platform/AtomicFile.h"
#include "platform/PathText.h"

#include <system_error>

namespace cfq {
namespace {

std::string directionName(const std::optional<Direction>& direction, const TextTable& texts)
{
    // An empty direction compares unequal to MasterToSlave, so it is named with the Slave To
    // Master text.
    return texts[direction == Direction::MasterToSlave ? TextId::MasterToSlave : TextId::SlaveToMaster];
}

std::string describe(const Overflow& overflow, const TextTable& texts)
{
    // For count 300 and limit 256 with the unit " rows", amount gives "300 rows (at most 256)".
    const auto amount = [&](const char* unit) {
        return std::to_string(overflow.count) + unit + " (at most " + std::to_string(overflow.limit) + ")";
    };
    std::string what;
    switch (overflow.kind) {
    case Overflow::Kind::Variables:
        what = directionName(overflow.direction, texts) + ": " + amount(" enabled variables");
        break;
    case Overflow::Kind::Rows:
        what = directionName(overflow.direction, texts) + ": " + amount(" rows");
        break;
    case Overflow::Kind::Groups:
        what = directionName(overflow.direction, texts) + ": " + amount(" groups");
        break;
    case Overflow::Kind::SiiConfig:
        // The configuration and image-size kinds name a document or file instead of a direction.
        what = std::string(parameter_doc::kEepromConfig) + ": " + amount(" bytes");
        break;
    case Overflow::Kind::ImageSize:
        what = std::string(device::kProcessDataImageFile) + ": " + amount(" bytes");
        break;
    }
    // The general text comes first, then the specific line on its own line, e.g. the direction's
    // text followed by ": 300 rows (at most 256)".
    return texts[TextId::DoesNotFitDeviceMemory] + "\n" + what;
}

} // namespace

Result<DeviceImages> compileDeviceImages(const ProjectFiles& documents, std::string_view decimalSeparator,
                                         const TextTable& texts)
{
    auto parameters = loadIfPresent(documents.parameters);
    if (!parameters)
        return Result<DeviceImages>::failure(parameters.error());
    auto variables = loadIfPresent(documents.variables);
    if (!variables)
        return Result<DeviceImages>::failure(variables.error());
    auto groups = loadIfPresent(documents.groups);
    if (!groups)
        return Result<DeviceImages>::failure(groups.error());

    // The limits first: the work below grows with variables times groups.
    if (const auto overflow =
            findCountOverflow(documentRoot(variables.value()), documentRoot(groups.value())))
        return Result<DeviceImages>::failure(describe(*overflow, texts));
    const pugi::xml_node parameterRoot = documentRoot(parameters.value());
    // hasParameters tells readSlaveHeader and buildParameterImage whether a parameter document was
    // loaded, so a project without one still compiles.
    const bool hasParameters = parameters.value() != nullptr;
    const ProcessData data =
        buildProcessData(readSlaveHeader(parameterRoot, hasParameters), documentRoot(variables.value()),
                         documentRoot(groups.value()), decimalSeparator);
    // A second check, on the built data, runs only after the counts passed; either overflow fails
    // the compile before any image is serialized.
    if (const auto overflow = findOverflow(data))
        return Result<DeviceImages>::failure(describe(*overflow, texts));
    return DeviceImages{buildParameterImage(parameterRoot, hasParameters), serializeProcessData(data)};
}

Status checkTableLimits(const ProjectFiles& documents, const TextTable& texts)
{
    auto variables = loadIfPresent(documents.variables);
    if (!variables)
        return Status::failure(variables.error());
    auto groups = loadIfPresent(documents.groups);
    if (!groups)
        return Status::failure(groups.error());
    const pugi::xml_node variablesRoot = documentRoot(variables.value());
    // Counts take precedence: rows are checked only when the counts fit, so a document exceeding
    // both reports the count.
    auto overflow = findCountOverflow(variablesRoot, documentRoot(groups.value()));
    if (!overflow)
        overflow = findRowOverflow(variablesRoot);
    if (overflow)
        return Status::failure(describe(*overflow, texts));
    return {};
}

Status writeDeviceImages(const DeviceImages& images, const std::filesystem::path& projectFolder,
                         const FileStager& stage)
{
    const std::filesystem::path folder = projectFolder / device::kImageFolder;
    std::error_code error;
    // create_directories reports no error when the folder already exists, so an existing bin
    // folder is reused.
    std::filesystem::create_directories(folder, error);
    if (error)
        return Status::failure("Cannot create \"" + utf8FromPath(folder) + "\": " + error.message());
    // Both files go through one writeFilesTogether call with the given stager, so the two images
    // replace their old files as one result.
    return writeFilesTogether({{folder / device::kParameterImageFile, asText(images.bank1)},
                               {folder / device::kProcessDataImageFile, asText(images.bank2)}},
                              stage);
}

std::vector<TextId> deviceImageTexts()
{
    // These are exactly the texts describe and directionName read; a TextId added there must be
    // added here.
    return {TextId::DoesNotFitDeviceMemory, TextId::SlaveToMaster, TextId::MasterToSlave};
}

Status compileAndWriteDeviceImages(const ProjectFiles& documents, const std::filesystem::path& projectFolder,
                                   std::string_view decimalSeparator, const TextTable& texts)
{
    const auto images = compileDeviceImages(documents, decimalSeparator, texts);
    if (!images)
        return Status::failure(images.error());
    // The default stager is used, and this write is reached only when the compile succeeded.
    return writeDeviceImages(images.value(), projectFolder);
}

} // namespace cfq

#pragma once

#include "base/Bytes.h"
#include "base/Result.h"
#include "i18n/TextId.h"
#include "platform/AtomicFile.h"
#include "projects/ProjectDocuments.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace cfq {
class TextTable;
}

// The device image compiler: turns the documents of a project into the two
// configuration images the updater writes into the device.
namespace cfq {

struct DeviceImages
{
    Bytes bank1; // the parameter image, 2048 bytes
    Bytes bank2; // the process-data image
};

// Compile device images: reads the three documents (each may be missing) and
// builds both images. Float32 initial values are read with the given decimal
// separator. Fails, naming the file and the parser's message, when a document
// is not well-formed, and with text 1106 followed by what overflowed when the
// project does not fit in the device's memory.
Result<DeviceImages> compileDeviceImages(const ProjectFiles& documents, std::string_view decimalSeparator,
                                         const TextTable& texts);

// Whether the variable and group documents fit the editors' tables: fails,
// with the message of a compile, when a direction has more enabled
// variables or named groups than the device holds, or more rows than a
// table (which loading would cut off), and when a document is not
// well-formed.
Status checkTableLimits(const ProjectFiles& documents, const TextTable& texts);

// Write device images: bank1.bin and bank2.bin into the project's bin folder
// (created when missing). The two are one result: both are written in full
// before either replaces its old file, so a failed write leaves both old
// images as they were.
Status writeDeviceImages(const DeviceImages& images, const std::filesystem::path& projectFolder,
                         const FileStager& stage = stageFile);

// Every text a compile may show.
std::vector<TextId> deviceImageTexts();

// The first part of Update Device: compile the project's images and write
// them into its bin folder; nothing is written when the compile fails.
Status compileAndWriteDeviceImages(const ProjectFiles& documents, const std::filesystem::path& projectFolder,
                                   std::string_view decimalSeparator, const TextTable& texts);

} // namespace cfq

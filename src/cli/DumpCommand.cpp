/*
 * Lists and checks a device image for the dump command. A folder argument is compiled in memory
 * into both images; anything else is read as a single image file. Each resulting ImageReport goes
 * through printReport. The listing is always printed, and a fault ends the command with
 * kDataError. When the parameter image has a fault, the process-data image is not listed at all.
 */
#include "cli/CommandTable.h"
#include "cli/ProjectArgument.h"
#include "deviceimage/DeviceImages.h"
#include "deviceimage/DeviceMemory.h"
#include "deviceimage/ImageInspector.h"
#include "platform/AtomicFile.h"
#include "platform/PathText.h"

#include <filesystem>

namespace cfq::cli {
namespace {

// As the compile command: Float32 initial values with the full stop.
constexpr const char* kDecimalSeparator = ".";

// Prints the listing, then the first fault, if any, as the command's error.
bool printReport(const ImageReport& report, const std::string& source, CliIo& io)
{
    // The listing is printed before the fault is looked at, so the decoded part reaches the output
    // even when the image is faulty.
    io.out << report.listing;
    if (report.fault) {
        io.err << kToolName << ": " << source << ": " << *report.fault << '\n';
        return false;
    }
    return true;
}

ExitCode dumpProject(const std::string& folder, CliIo& io)
{
    const auto project = openProjectWithDocuments(folder, io.texts);
    if (!project)
        return io.dataError(project.error());
    const auto images = compileDeviceImages(project.value().files, kDecimalSeparator, io.texts);
    if (!images)
        return io.dataError(images.error());
    if (!printReport(inspectParameterImage(images.value().bank1), folder, io))
        return kDataError;
    // A blank line separates the two listings; it is printed only when the parameter image had no
    // fault.
    io.out << '\n';
    return printReport(inspectProcessDataImage(images.value().bank2), folder, io) ? kSuccess : kDataError;
}

ExitCode runDump(const std::vector<std::string>& arguments, CliIo& io)
{
    const std::string& target = arguments[0];
    const std::filesystem::path path = pathFromUtf8(target);
    std::error_code error;
    // With the error_code overload, a failed status query returns false instead of throwing, so
    // such a path falls through to the file read and its read error is reported.
    if (std::filesystem::is_directory(path, error))
        return dumpProject(target, io);
    // kProcessDataImageCapacity is the size limit of this read, whichever kind of image the file
    // holds.
    const auto text = readWholeFile(path, device::kProcessDataImageCapacity);
    if (!text)
        return io.dataError(text.error());
    // The read text is copied byte for byte into Bytes for the inspector.
    const Bytes image(text.value().begin(), text.value().end());
    return printReport(inspectImage(image), target, io) ? kSuccess : kDataError;
}

} // namespace

const CliCommand& dumpCommand()
{
    static const CliCommand command{
        "dump", "FILE|PROJECT_DIR", "List and check the contents of a device image.",
        "Decodes a parameter image (bank1.bin, 2048 bytes) or a process-data image (bank2.bin) into a\n"
        "readable listing: every parameter field; or the header, every table entry in use with its name\n"
        "and initial value, and the group table. Checks the checksum, that every address points inside\n"
        "the image at a terminated string or a value of the right length, and that the counts match the\n"
        "entries in use; exits with 1 and names the first inconsistency. Given a project folder, compiles\n"
        "its documents in memory, as the compile command does, and lists both images.",
        runDump};
    return command;
}

} // namespace cfq::cli

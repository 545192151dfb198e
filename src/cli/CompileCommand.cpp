/*
 * Implements the compile command. It opens the project with its documents, compiles them into the
 * two device images written under the project folder, and prints the two image paths, one per
 * line. Any failure to open, compile or write ends with a data error and prints nothing on out.
 */
#include "cli/CommandTable.h"
#include "cli/ProjectArgument.h"
#include "deviceimage/DeviceImages.h"
#include "deviceimage/DeviceMemory.h"
#include "platform/PathText.h"

namespace cfq::cli {
namespace {

// The tool reads Float32 initial values with the full stop as the decimal
// separator, whatever the user's regional settings.
constexpr const char* kDecimalSeparator = ".";

ExitCode runCompile(const std::vector<std::string>& arguments, CliIo& io)
{
    const auto opened = openProjectWithDocuments(arguments[0], io.texts);
    if (!opened)
        return io.dataError(opened.error());
    const ProjectArgument& project = opened.value();
    // Compiling and writing happen in one call, so a failure in either gives a data error and no
    // path lines.
    if (const Status written =
            compileAndWriteDeviceImages(project.files, project.folder, kDecimalSeparator, io.texts);
        !written)
        return io.dataError(written.error());
    const std::filesystem::path folder = project.folder / device::kImageFolder;
    // Joins the image folder under PROJECT_DIR with each image file name, parameter image first,
    // and prints each path as UTF-8 text via utf8FromPath.
    io.out << utf8FromPath(folder / device::kParameterImageFile) << '\n'
           << utf8FromPath(folder / device::kProcessDataImageFile) << '\n';
    return kSuccess;
}

} // namespace

const CliCommand& compileCommand()
{
    // Built once, on the first call.
    static const CliCommand command{
        "compile", "PROJECT_DIR", "Write the device images bin/bank1.bin and bin/bank2.bin of a project.",
        "Compiles ParGen.xml, EtherCAT_Slave.xml and EtherCAT_Slave_Group.xml of PROJECT_DIR (any two may\n"
        "be missing) into the parameter image bank1.bin and the process-data image bank2.bin, exactly as\n"
        "Update Device does, and writes them into PROJECT_DIR/bin, replacing earlier images. Float32\n"
        "initial values are read with the full stop as decimal separator. Nothing is written when a\n"
        "document is not well-formed, the configuration does not fit in the device memory or\n"
        "PROJECT_DIR holds none of the three documents.\n"
        "Prints the paths of the two images.",
        runCompile};
    return command;
}

} // namespace cfq::cli

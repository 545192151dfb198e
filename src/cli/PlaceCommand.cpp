/*
 * Rewrites a project's variable document with recomputed placement. runPlace opens the folder,
 * requiring at least one project document, and refuses tables that loading would cut short. It
 * then loads groups and variables, checks that an existing variable file has the expected
 * container, and saves through saveVariableTables. The limits are checked on the raw documents
 * before loading. The container check comes before the save, so an XML file of another kind at
 * that path is not replaced.
 */
#include "cli/CommandTable.h"
#include "cli/ProjectArgument.h"
#include "cli/ProjectTables.h"
#include "deviceimage/DeviceImages.h"
#include "ethercat/DocumentNames.h"
#include "files/Xml.h"
#include "platform/PathText.h"

namespace cfq::cli {
namespace {

// A variable document holds its tables in EtherCAT_Slave_Variables below the
// root; any other file at its place would be replaced by empty tables.
Status requireVariableContainer(const std::filesystem::path& file)
{
    std::error_code error;
    // A missing variable file passes this check; the save then creates it.
    if (!std::filesystem::exists(file, error))
        return {};
    // The file is parsed again here, apart from loadProjectTables, only to look at its root.
    const auto document = xml::load(file);
    if (!document)
        return Status::failure(document.error());
    // Only the first top-level node is examined, and only for a direct child element with the
    // container name.
    if (!xml::childElement(xml::firstTopLevelNode(*document.value()), variable_doc::kVariables))
        return Status::failure("\"" + utf8FromPath(file) + "\" is no variable document: its root holds no " +
                               variable_doc::kVariables + " element");
    return {};
}

ExitCode runPlace(const std::vector<std::string>& arguments, CliIo& io)
{
    auto project = openProjectWithDocuments(arguments[0], io.texts);
    if (!project)
        return io.dataError(project.error());
    // The tables hold 256 rows each: a document with more is refused rather
    // than cut short.
    if (const Status fits = checkTableLimits(project.value().files, io.texts); !fits)
        return io.dataError(fits.error());
    // The tables start empty and are filled by loadProjectTables below.
    OpenedProject opened{std::move(project).value(), {}};
    if (const Status loaded = loadProjectTables(opened.project.files, opened.tables); !loaded)
        return io.dataError(loaded.error());
    if (const Status variables = requireVariableContainer(opened.project.files.variables); !variables)
        return io.dataError(variables.error());
    return saveVariableTables(opened, io);
}

} // namespace

const CliCommand& placeCommand()
{
    static const CliCommand command{
        "place", "PROJECT_DIR", "Recompute positions, start bits and groups and rewrite EtherCAT_Slave.xml.",
        "Loads EtherCAT_Slave.xml and EtherCAT_Slave_Group.xml of PROJECT_DIR as the variable editor does\n"
        "when it opens, recomputing every variable's position, start bit and group, then runs the\n"
        "validation of the editor's OK and saves the variable document as the OK does. Nothing is saved\n"
        "when the validation fails (the first failure is reported, as a row without a Type above rows\n"
        "with one) or when the file is no variable document (no EtherCAT_Slave_Variables element below\n"
        "its root), when a direction holds more than 256 rows or more enabled variables or groups\n"
        "than the device does (the message of compile), or when PROJECT_DIR holds none of the three\n"
        "documents. Prints the path of the rewritten document.",
        runPlace};
    return command;
}

} // namespace cfq::cli

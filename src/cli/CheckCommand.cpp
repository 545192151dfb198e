/*
 * Runs the three editors' validations and the ESI warning scan on one project for the check
 * command. runCheck opens the project and stops with a data error when a document cannot be read
 * or a table is over its limits. It then prints one verdict line per editor and the ESI warnings,
 * and the exit code combines the verdicts with --strict.
 */
#include "cli/CommandTable.h"
#include "cli/ProjectArgument.h"
#include "cli/ProjectTables.h"
#include "deviceimage/DeviceImages.h"
#include "esi/EsiFile.h"
#include "esi/EsiWarnings.h"
#include "ethercat/GroupValidation.h"
#include "ethercat/VariableValidation.h"
#include "i18n/TextTable.h"
#include "params/ParameterCheck.h"
#include "params/ParameterDocument.h"

#include <optional>

namespace cfq::cli {
namespace {

// The outcome of one editor's validation: nothing when it passes, else the
// message the editor would show.
using Verdict = std::optional<std::string>;

// A Result failure means ParGen.xml could not be read, which ends the command. A Verdict with text
// means the document was read but its parameters fail.
Result<Verdict> checkCommunication(const ProjectFiles& project, const TextTable& texts)
{
    const auto values = readParGen(project.parameters);
    if (!values)
        return Result<Verdict>::failure(values.error());
    const CheckResult failure = checkParameters(values.value());
    return failure ? Verdict(failure->message(texts)) : Verdict();
}

ExitCode runCheck(const std::vector<std::string>& arguments, CliIo& io)
{
    // arguments[0] exists because runCli passes exactly one argument, for the single word of
    // "PROJECT_DIR".
    const auto opened = openProjectArgument(arguments[0], io.texts);
    if (!opened)
        return io.dataError(opened.error());
    const ProjectFiles& project = opened.value().files;

    const auto communication = checkCommunication(project, io.texts);
    if (!communication)
        return io.dataError(communication.error());
    // This is checked before the tables are loaded, so an over-limit project stops with that error
    // and prints no verdicts.
    if (const Status fits = checkTableLimits(project, io.texts); !fits)
        return io.dataError(fits.error());
    ProjectTables tables;
    if (const Status loaded = loadProjectTables(project, tables); !loaded)
        return io.dataError(loaded.error());
    const auto groupFailure = checkGroupLists(tables.groups);
    const auto variableFailure = checkVariableTables(tables.slaveToMaster, tables.masterToSlave);

    const std::pair<const char*, Verdict> verdicts[] = {
        {"Set Communication", communication.value()},
        {"EtherCAT Set Group", groupFailure ? Verdict(groupFailure->message(io.texts)) : Verdict()},
        {"EtherCAT Set Access", variableFailure ? Verdict(variableFailure->message(io.texts)) : Verdict()},
    };
    bool allPass = true;
    // Every verdict is printed even after a failure, so the output always has all three lines.
    for (const auto& [editor, verdict] : verdicts) {
        io.out << editor << ": " << (verdict ? *verdict : "OK") << '\n';
        allPass = allPass && !verdict;
    }

    // The ESI description is read after the verdicts are printed, so when it cannot be read they
    // are already on out before the error.
    const auto esi = readProjectEsiDescription(project);
    if (!esi)
        return io.dataError(esi.error());
    const std::vector<EsiWarning> warnings = esiWarnings(esi.value());
    io.out << withNumber(io.texts[TextId::EsiWarningCount], static_cast<int>(warnings.size())) << '\n';
    for (const EsiWarning& warning : warnings)
        io.out << "  " << warningText(warning, io.texts) << '\n';
    const bool strictFails = io.hasFlag("--strict") && !warnings.empty();
    // Warnings alone fail only under --strict; a failing verdict fails either way.
    return allPass && !strictFails ? kSuccess : kDataError;
}

} // namespace

// Built once, on the first call.
const CliCommand& checkCommand()
{
    static const CliCommand command{
        "check",
        "PROJECT_DIR",
        "Run the validations of the three editors on a project's documents.",
        "Reads the documents of PROJECT_DIR and runs the validation of Set Communication (ParGen.xml),\n"
        "of the group editor (EtherCAT_Slave_Group.xml) and of the variable editor (EtherCAT_Slave.xml),\n"
        "each as its OK button would. Prints one line per editor: OK, or the first failure with the\n"
        "message the editor shows. Exits with 1 when any validation fails, and stops with the message\n"
        "of compile when a direction holds more than 256 rows or more enabled variables or groups than\n"
        "the device does.\n"
        "Then prints the number of warnings for the EtherCAT master and one line for each: entries longer\n"
        "than 255 bits, PDOs that are not a whole number of bytes, and an EEPROM description larger\n"
        "than the EEPROM. Warnings alone exit with 0; with --strict they exit with 1.",
        runCheck,
        "--strict"};
    return command;
}

} // namespace cfq::cli

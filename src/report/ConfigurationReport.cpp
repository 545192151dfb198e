/*
 * Gathers what a configuration report shows by reading a project's documents in order, stopping at
 * the first failure. It also supplies the report's date text and the per-group counts of claimed
 * variables. The groups are loaded before the variables, because the variables are placed through
 * a snapshot of those groups. The ESI identity is read from the text built from the project's
 * description.
 */
#include "report/ConfigurationReport.h"

#include "esi/EsiFile.h"
#include "esi/EsiWarnings.h"
#include "esi/EsiWriter.h"
#include "ethercat/GroupClaims.h"
#include "ethercat/VariableDocument.h"
#include "params/ParameterDocument.h"
#include "platform/LocalTime.h"

namespace cfq {

Result<ConfigurationReport> readConfigurationReport(const ProjectFiles& documents, std::string projectName)
{
    ConfigurationReport report;
    report.projectName = std::move(projectName);
    auto parameters = readParGen(documents.parameters);
    if (!parameters)
        return Result<ConfigurationReport>::failure(parameters.error());
    report.parameters = std::move(parameters).value();
    auto groups = loadGroupLists(documents.groups);
    if (!groups)
        return Result<ConfigurationReport>::failure(groups.error());
    report.groups = std::move(groups).value();
    if (const Status loaded = loadVariables(documents.variables, {report.slaveToMaster, report.masterToSlave},
                                            toGroupSnapshot(report.groups));
        !loaded)
        return Result<ConfigurationReport>::failure(loaded.error());
    const auto description = readProjectEsiDescription(documents);
    if (!description)
        return Result<ConfigurationReport>::failure(description.error());
    report.esiWarnings = esiWarnings(description.value());
    auto identity = readEsiIdentity(esiText(description.value()));
    if (!identity)
        return Result<ConfigurationReport>::failure(identity.error());
    report.identity = std::move(identity).value();
    std::error_code unknown;
    // A status that cannot be read counts as having no parameter document.
    report.parametersSet = std::filesystem::is_regular_file(documents.parameters, unknown);
    report.images = readImageFileFacts(documents.parameters.parent_path());
    return report;
}

std::string reportDate(std::time_t moment)
{
    const std::tm local = localTime(moment);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return std::string(text, length);
}

std::vector<int> claimedVariables(const VariableTable& table, const std::vector<GroupRow>& groups)
{
    // The groups go into the slave-to-master slot of a snapshot whose other list is empty, so the
    // claims are the same whichever direction the table belongs to.
    const GroupClaims claims(toGroupSnapshot({groups, {}}).Group_StoM);
    std::vector<int> perNamedGroup(claims.names().size());
    std::size_t enabledIndex = 0;
    for (int index = 0; index < tableLength(table); ++index) {
        if (!table.enabled(index))
            continue;
        // Only enabled rows advance enabledIndex, so groups claim variables by position among the
        // enabled ones.
        if (const auto group = claims.claimingGroup(enabledIndex++))
            ++perNamedGroup[*group];
    }
    std::vector<int> claimed;
    claimed.reserve(groups.size());
    std::size_t named = 0;
    // The n-th named group takes the n-th count. For groups A, unnamed and B with counts 3 and 2,
    // the result is 3, 0, 2.
    for (const GroupRow& group : groups)
        claimed.push_back(group.Group_Name.empty() ? 0 : perNamedGroup[named++]);
    return claimed;
}

} // namespace cfq

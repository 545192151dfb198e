/*
 * Gathers what a configuration report shows from a project's documents, and supplies two helpers
 * for it: a date text and the number of variables each group takes. readConfigurationReport reads
 * the parameters, the group lists, the variables and the ESI identity in that order. It stops at
 * the first failure and returns that failure's error.
 */
#include "outputs/ConfigurationReport.h"

#include "ethercat/VariableDocument.h"
#include "outputs/EsiFile.h"
#include "params/ParGenDocument.h"
#include "platform/WholeNumber.h"

#include <algorithm>

namespace cfq::outputs {

Result<ConfigurationReport> readConfigurationReport(const ProjectDocuments& documents,
                                                    std::string projectName)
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
    // The variables are loaded against a snapshot of the groups just read, so the group lists must
    // be loaded first.
    if (const Status loaded =
            Load_Variables(documents.variables, {report.slaveToMaster, report.masterToSlave},
                           toGroupSnapshot(report.groups));
        !loaded)
        return Result<ConfigurationReport>::failure(loaded.error());
    const auto esi = esiFileText(documents);
    if (!esi)
        return Result<ConfigurationReport>::failure(esi.error());
    auto identity = readEsiIdentity(esi.value());
    if (!identity)
        return Result<ConfigurationReport>::failure(identity.error());
    report.identity = std::move(identity).value();
    return report;
}

std::string reportDate(std::time_t moment)
{
    std::tm local{};
    localtime_r(&moment, &local);
    char text[32];
    // Formats local time as year-month-day hours:minutes. strftime returns 0 if the text does not
    // fit the buffer, which gives an empty string.
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return std::string(text, length);
}

std::vector<int> claimedVariables(const VariableTable& table, const std::vector<GroupRow>& groups)
{
    // Counts the enabled rows of the table first; that count is then shared out among the groups
    // in order.
    const int rows = tableLength(table);
    int left = 0;
    for (int index = 0; index < rows; ++index)
        left += table.enabled(index) ? 1 : 0;
    std::vector<int> claimed;
    for (const GroupRow& group : groups) {
        // A group without a name takes none, and a negative count becomes 0. Each group takes at
        // most what is left: with 10 enabled rows and groups wanting 4, 8 and 3, the claims are 4,
        // 6 and 0.
        const int wanted = group.Group_Name.empty() ? 0 : std::max(0, readInt32Or(group.Num_Variables, 0));
        claimed.push_back(std::min(wanted, left));
        left -= claimed.back();
    }
    return claimed;
}

} // namespace cfq::outputs

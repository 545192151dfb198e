#pragma once

#include "base/Result.h"
#include "deviceimage/ImageFileFacts.h"
#include "esi/EsiIdentity.h"
#include "esi/EsiWarnings.h"
#include "ethercat/Direction.h"
#include "ethercat/GroupDocument.h"
#include "ethercat/MemoryVariableTable.h"
#include "params/CommunicationParameters.h"
#include "projects/ProjectFiles.h"

#include <ctime>
#include <string>
#include <vector>

// Everything a configuration report shows about a project, read from its
// documents as the editors and the ESI generator read them.
namespace cfq {

struct ConfigurationReport
{
    std::string projectName;
    CommunicationParameters parameters;
    GroupLists groups;
    // Loaded, grouped and placed as the variable editor shows them.
    MemoryVariableTable slaveToMaster;
    MemoryVariableTable masterToSlave;
    EsiIdentity identity;
    // Whether the project has a parameter document: without one, the
    // parameters are the Set Communication dialog's defaults.
    bool parametersSet = false;
    // The images the last compile left in the project's bin folder.
    std::vector<ImageFileFacts> images;
    // What an EtherCAT master or the slave's EEPROM may not take.
    std::vector<EsiWarning> esiWarnings;

    const VariableTable& table(Direction direction) const
    {
        return direction == Direction::SlaveToMaster ? slaveToMaster : masterToSlave;
    }
    const std::vector<GroupRow>& groupRows(Direction direction) const
    {
        return direction == Direction::SlaveToMaster ? groups.slaveToMaster : groups.masterToSlave;
    }
};

// Reads the three documents and builds the ESI text; missing documents give
// the defaults and empty tables, a document that is not well-formed fails
// naming it. The images are looked for in the bin folder beside the
// parameter document.
Result<ConfigurationReport> readConfigurationReport(const ProjectFiles& documents, std::string projectName);

// A moment as the report dates itself: local time as "YYYY-MM-DD HH:MM".
std::string reportDate(std::time_t moment);

// How many enabled variables of the table proper each group claims, in the
// order of the groups (a group claims its number of variables, or what is
// left of the table; a group without a name claims nothing).
std::vector<int> claimedVariables(const VariableTable& table, const std::vector<GroupRow>& groups);

} // namespace cfq

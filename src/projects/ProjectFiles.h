#pragma once

#include <filesystem>

namespace cfq {

// The three documents of a project, in its folder. Every one may be missing.
struct ProjectFiles
{
    std::filesystem::path parameters; // ParGen.xml
    std::filesystem::path variables;  // EtherCAT_Slave.xml
    std::filesystem::path groups;     // EtherCAT_Slave_Group.xml
};

// The document paths of the project in this folder.
ProjectFiles projectFiles(const std::filesystem::path& projectFolder);

} // namespace cfq

/*
 * Joins the three fixed document file names onto a project's folder.
 */
#include "projects/ProjectFiles.h"

namespace cfq {

ProjectFiles projectFiles(const std::filesystem::path& projectFolder)
{
    return {projectFolder / "ParGen.xml", projectFolder / "EtherCAT_Slave.xml",
            projectFolder / "EtherCAT_Slave_Group.xml"};
}

} // namespace cfq

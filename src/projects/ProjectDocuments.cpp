/*
 * Helpers shared by the readers of a project's documents: they load a document and reach its root
 * and the rows of each direction. Because every reader uses them, all readers find the same
 * elements.
 */
#include "projects/ProjectDocuments.h"

#include "ethercat/DocumentNames.h"

#include <system_error>

namespace cfq {

Result<xml::Document> loadIfPresent(const std::filesystem::path& file)
{
    std::error_code error;
    // The non-throwing exists returns false when the file's status cannot be read, so such a file
    // counts as absent, just like an empty path.
    if (file.empty() || !std::filesystem::exists(file, error))
        return xml::Document();
    return xml::load(file);
}

pugi::xml_node documentRoot(const xml::Document& document)
{
    return document ? xml::firstTopLevelNode(*document) : pugi::xml_node();
}

pugi::xml_node variableRows(pugi::xml_node root, Direction direction)
{
    const pugi::xml_node variables = xml::childElement(root, variable_doc::kVariables);
    return xml::childElement(variables, direction == Direction::SlaveToMaster ? variable_doc::kSlaveToMaster
                                                                              : variable_doc::kMasterToSlave);
}

pugi::xml_node groupRows(pugi::xml_node root, Direction direction)
{
    return xml::childElement(root, direction == Direction::SlaveToMaster ? group_doc::kSlaveToMaster
                                                                         : group_doc::kMasterToSlave);
}

bool isEnabledRow(pugi::xml_node row)
{
    // Only the exact text Y counts; a lowercase y, or a Y with blanks around it, reads as
    // disabled.
    return xml::attributeText(row, variable_doc::kEnable) == "Y";
}

bool isNamedGroup(pugi::xml_node group)
{
    return !xml::attributeText(group, group_doc::kName).empty();
}

} // namespace cfq

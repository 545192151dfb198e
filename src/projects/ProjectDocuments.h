#pragma once

#include "base/Result.h"
#include "ethercat/Direction.h"
#include "files/Xml.h"
#include "projects/ProjectFiles.h"

#include <array>
#include <filesystem>

// How the device outputs find and read the documents of a project. Every
// document may be missing; the reading rules are those of all readers: the
// root is the first top-level node whatever its name, containers are looked
// up by exact name, and a missing container reads as an empty direction.
namespace cfq {

// Loads a document when its file exists: a null document when there is no
// file, an error naming the file and the parser's message when it is not
// well-formed or cannot be read.
Result<xml::Document> loadIfPresent(const std::filesystem::path& file);

// The first top-level node of a loaded document; an empty node for none.
pugi::xml_node documentRoot(const xml::Document& document);

// The element holding the variables of one direction in the variable
// document (EtherCAT_Slave_Variables / EtherCAT_Slave_To_Master or
// EtherCAT_Master_To_Slave); empty when a container is missing.
pugi::xml_node variableRows(pugi::xml_node root, Direction direction);

// The element holding the groups of one direction in the group document
// (Slave_to_Master or Master_to_Slave); empty when missing.
pugi::xml_node groupRows(pugi::xml_node root, Direction direction);

// A variable row takes part in the process data only when Enable is exactly "Y".
bool isEnabledRow(pugi::xml_node row);

// A group node takes a slot of the group table only when it has a name.
bool isNamedGroup(pugi::xml_node group);

} // namespace cfq

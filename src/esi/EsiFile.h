#pragma once

#include "base/Result.h"
#include "esi/EsiDescription.h"
#include "projects/ProjectDocuments.h"

#include <filesystem>
#include <string>

// The ESI generator: the EtherCAT slave description file of a project.
namespace cfq {

// What the ESI file describes, read from the parameter and variable
// documents (either may be missing); fails as esiFileText does.
Result<EsiDescription> readProjectEsiDescription(const ProjectFiles& documents);

// The text of the ESI file from the parameter and variable documents (either
// may be missing). Fails, naming the file and the parser's message, when a
// document is not well-formed. The group document is not read.
Result<std::string> esiFileText(const ProjectFiles& documents);

// Generate: builds the text and writes it atomically to `target`, replacing
// any earlier file; nothing is written when reading fails.
Status generateEsi(const ProjectFiles& documents, const std::filesystem::path& target);

} // namespace cfq

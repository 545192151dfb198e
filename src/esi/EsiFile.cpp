/*
 * Reads a project's parameter and variable documents into an EsiDescription, turns that into ESI
 * text and writes the text to disk. Each step returns at the first failure, so a later step never
 * runs on a partial result.
 */
#include "esi/EsiFile.h"

#include "esi/EsiWriter.h"
#include "platform/AtomicFile.h"

namespace cfq {

Result<EsiDescription> readProjectEsiDescription(const ProjectFiles& documents)
{
    const auto parameters = loadIfPresent(documents.parameters);
    if (!parameters)
        return Result<EsiDescription>::failure(parameters.error());
    const auto variables = loadIfPresent(documents.variables);
    if (!variables)
        return Result<EsiDescription>::failure(variables.error());
    return readEsiDescription(documentRoot(parameters.value()), documentRoot(variables.value()));
}

Result<std::string> esiFileText(const ProjectFiles& documents)
{
    const auto esi = readProjectEsiDescription(documents);
    if (!esi)
        return Result<std::string>::failure(esi.error());
    return esiText(esi.value());
}

Status generateEsi(const ProjectFiles& documents, const std::filesystem::path& target)
{
    const auto text = esiFileText(documents);
    if (!text)
        return Status::failure(text.error());
    // Reached only with complete text, so a failed read leaves any existing target untouched.
    return writeFileAtomically(target, text.value());
}

} // namespace cfq

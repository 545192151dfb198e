/*
 * Builds the text of the ESI file from the project's parameter and variable documents, then writes
 * it to a target path, returning the first error met on the way.
 */
#include "outputs/EsiFile.h"

#include "outputs/EsiDescription.h"
#include "outputs/EsiWriter.h"
#include "platform/AtomicFile.h"

namespace cfq::outputs {

// The parameter document is loaded and checked first, so its error is the one reported when both
// documents fail.
Result<std::string> esiFileText(const ProjectFiles& documents)
{
    const auto parameters = loadIfPresent(documents.parameters);
    if (!parameters)
        return Result<std::string>::failure(parameters.error());
    const auto variables = loadIfPresent(documents.variables);
    if (!variables)
        return Result<std::string>::failure(variables.error());
    return esiText(readEsiDescription(documentRoot(parameters.value()), documentRoot(variables.value())));
}

Status generateEsi(const ProjectFiles& documents, const std::filesystem::path& target)
{
    const auto text = esiFileText(documents);
    if (!text)
        return Status::failure(text.error());
    // The write happens only once the whole text exists, so a document that cannot be read leaves
    // the target untouched.
    return writeFileAtomically(target, text.value());
}

} // namespace cfq::outputs

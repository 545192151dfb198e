#pragma once

#include "base/Result.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What an ESI file declares about the device, read back from the file's
// text: the identity a master matches and the sync managers it sets up.
namespace cfq {

struct SyncManager
{
    std::string name;         // the Sm element's text: MBoxOut, MBoxIn, Outputs, Inputs
    std::string startAddress; // as written, "#x1000"
    // Bytes it carries: a mailbox's its DefaultSize, a process-data sync
    // manager's the bits of the PDO entries assigned to it, fillers included.
    std::int64_t bytes = 0;
    std::string declaredSize; // the DefaultSize the file declares, as written
};

struct EsiIdentity
{
    std::string vendorId; // as written, "#x…"
    std::string vendorName;
    std::string productCode;
    std::string revision;
    std::string productName;
    std::vector<SyncManager> syncManagers;
};

// Reads the identity from the text of an ESI file; fails when the text is no
// well-formed XML.
Result<EsiIdentity> readEsiIdentity(std::string_view esiText);

} // namespace cfq

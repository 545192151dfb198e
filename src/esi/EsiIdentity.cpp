/*
 * Parses ESI text with pugixml and collects the vendor, the first device's type and its sync
 * managers. A mailbox sync manager's byte count comes from its DefaultSize. Any other sync
 * manager's count comes from the bit lengths of the PDO entries whose Sm attribute equals its
 * position among the Sm elements.
 */
#include "esi/EsiIdentity.h"

#include "base/WholeNumber.h"

#include <pugixml.hpp>

namespace cfq {
namespace {

constexpr int kBitsPerByte = 8;
// The sync managers of the mailbox, named MBoxOut and MBoxIn.
constexpr std::string_view kMailboxPrefix = "MBox";

// Missing or non-numeric text counts as 0.
std::int64_t number(const char* text)
{
    return readInt64(text).value_or(0);
}

// Bits of the PDO entries of the device that sync manager `index` carries.
std::int64_t pdoBits(pugi::xml_node device, int index)
{
    std::int64_t bits = 0;
    for (const char* kind : {"RxPdo", "TxPdo"}) {
        for (pugi::xml_node pdo : device.children(kind)) {
            if (number(pdo.attribute("Sm").value()) != index)
                continue;
            for (pugi::xml_node entry : pdo.children("Entry"))
                bits += number(entry.child_value("BitLen"));
        }
    }
    return bits;
}

} // namespace

Result<EsiIdentity> readEsiIdentity(std::string_view esiText)
{
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(esiText.data(), esiText.size());
    if (!parsed)
        return Result<EsiIdentity>::failure(std::string("ESI: ") + parsed.description());
    // Missing elements give null nodes, whose values read as empty strings, so a well-formed file
    // without them yields empty fields rather than a failure.
    const pugi::xml_node info = document.child("EtherCATInfo");
    const pugi::xml_node vendor = info.child("Vendor");
    const pugi::xml_node device = info.child("Descriptions").child("Devices").child("Device");
    const pugi::xml_node type = device.child("Type");

    EsiIdentity identity;
    identity.vendorId = vendor.child_value("Id");
    identity.vendorName = vendor.child_value("Name");
    identity.productCode = type.attribute("ProductCode").value();
    identity.revision = type.attribute("RevisionNo").value();
    identity.productName = type.child_value();
    int index = 0;
    // The position counts from 0 in document order, the same numbering that the PDOs' Sm attribute
    // uses.
    for (pugi::xml_node sm : device.children("Sm")) {
        SyncManager manager{sm.child_value(), sm.attribute("StartAddress").value(), 0,
                            sm.attribute("DefaultSize").value()};
        if (manager.name.starts_with(kMailboxPrefix))
            manager.bytes = number(sm.attribute("DefaultSize").value());
        else
            manager.bytes = (pdoBits(device, index) + kBitsPerByte - 1) / kBitsPerByte;
        identity.syncManagers.push_back(std::move(manager));
        ++index;
    }
    return identity;
}

} // namespace cfq

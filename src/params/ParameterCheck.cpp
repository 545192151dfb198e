/*
 * Checks a CommunicationParameters in a fixed order and returns only the first rule that fails, as
 * a CheckFailure naming one text. parameterCheckTexts lists every text that checking can produce.
 * Octet checks go through firstInvalidOctet. It maps the index of the first bad byte onto a run of
 * four texts that starts at an address's first octet text. For that reason the four texts of each
 * address must lie one after another for textAfter.
 */
#include "params/ParameterCheck.h"

#include "base/Ipv4Text.h"
#include "base/TextTrim.h"
#include "base/WholeNumber.h"

#include <cstdint>

namespace cfq {
namespace {

// The first text of each run of four, one text per octet of an address.
constexpr TextId kOctetTexts[] = {TextId::PrimaryDnsOctetRange, TextId::SecondaryDnsOctetRange,
                                  TextId::IpAddressOctetRange, TextId::SubnetMaskOctetRange,
                                  TextId::GatewayOctetRange};

// Largest unsigned 32-bit value. The revision is read as a 64-bit number, so 4294967295 passes and
// 4294967296 fails.
constexpr std::int64_t kRevisionMax = 4294967295LL;
constexpr std::int32_t kNodeAddressMin = 1;
constexpr std::int32_t kNodeAddressMax = 192;

// The failure of the first invalid byte, its text counted from firstText;
// nothing when all four are valid.
CheckResult firstInvalidOctet(const OctetTexts& octets, TextId firstText)
{
    // Example: for the octets {"10","x","1","1"}, isAddressByte rejecting "x" stops the loop at i
    // = 1, which gives the text one after firstText: the second octet's text.
    for (int i = 0; i < 4; ++i) {
        if (!isAddressByte(octets[static_cast<std::size_t>(i)]))
            return CheckFailure::plain(textAfter(firstText, i));
    }
    return std::nullopt;
}

} // namespace

CheckResult checkParameters(const CommunicationParameters& values)
{
    if (values.Eth_Conn_Enable_DNS) {
        if (auto failure = firstInvalidOctet(values.Eth_Conn_Primary_DNS, TextId::PrimaryDnsOctetRange))
            return failure;
        if (auto failure = firstInvalidOctet(values.Eth_Conn_Secondary_DNS, TextId::SecondaryDnsOctetRange))
            return failure;
    }

    // A text that is no number reads as -1, so it fails the same test as a negative number.
    const std::int64_t revision = readInt64Or(values.EtherCAT_Slave_Revision_Number, -1);
    if (revision < 0 || revision > kRevisionMax)
        return CheckFailure::plain(TextId::RevisionNumberRange);

    if (trimControl(values.EtherCAT_Slave_Name).empty())
        return CheckFailure::plain(TextId::SlaveNameEmpty);

    // A non-number gives -1, which lies below kNodeAddressMin, so an empty field fails here too.
    const std::int32_t node = readInt32Or(values.EtherCAT_Slave_Node_Address, -1);
    if (node < kNodeAddressMin || node > kNodeAddressMax)
        return CheckFailure::plain(TextId::NodeAddressRange);

    // Any stop-bits index above 0 together with any parity index above 0 fails. Index 0 in either
    // list always passes.
    if (values.SERIAL_STOPBITS > 0 && values.SERIAL_PARITY > 0)
        return CheckFailure::plain(TextId::TwoStopBitsNeedNoParity);

    // IP address and mask bytes are always checked. DNS and gateway bytes are checked only when
    // their flags are set, so fields that are switched off may hold anything.
    if (auto failure = firstInvalidOctet(values.Ethernet_IP, TextId::IpAddressOctetRange))
        return failure;
    if (auto failure = firstInvalidOctet(values.Ethernet_SM, TextId::SubnetMaskOctetRange))
        return failure;

    if (values.Ethernet_EN_GAT) {
        if (auto failure = firstInvalidOctet(values.Ethernet_GAT, TextId::GatewayOctetRange))
            return failure;
    }
    return std::nullopt;
}

std::vector<TextId> parameterCheckTexts()
{
    std::vector<TextId> texts{TextId::RevisionNumberRange, TextId::SlaveNameEmpty, TextId::NodeAddressRange,
                              TextId::TwoStopBitsNeedNoParity};
    // Appends four texts per address, counted with textAfter in the same way firstInvalidOctet
    // counts them, so every octet failure text is listed.
    for (TextId first : kOctetTexts)
        for (int octet = 0; octet < 4; ++octet)
            texts.push_back(textAfter(first, octet));
    return texts;
}

} // namespace cfq

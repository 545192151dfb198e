/*
 * Reads and writes the parameter document. Both directions walk the single list in forEachElement,
 * with an ElementReader or an ElementWriter as the visitor, so they always agree on element names
 * and order. Reading starts from default-constructed values and overwrites only those fields whose
 * element holds usable text. Writing builds a new document: the root first, then the version
 * comment after it at the top level. It then saves that document whole.
 */
#include "params/ParameterDocument.h"

#include "base/WholeNumber.h"
#include "files/Xml.h"
#include "model/ModelIdentity.h"
#include "params/ParameterDocumentNames.h"

#include <string>

namespace cfq {
namespace {

using namespace parameter_doc;

template <typename OctetArray, typename Visit>
void visitOctets(const char* stem, OctetArray& octets, Visit& visit)
{
    // Element numbers run 1 to 4 while the array index runs 0 to 3. For example, octets[0] of the
    // stem Ethernet_IP becomes the element Ethernet_IP1.
    for (std::size_t i = 0; i < octets.size(); ++i)
        visit(octetElement(stem, i + 1), octets[i]);
}

// Hands every element name with its field to visit, in the order of the
// document. Values is CommunicationParameters or const CommunicationParameters.
template <typename Values, typename Visit> void forEachElement(Values& values, Visit&& visit)
{
    visit(kDeviceName, values.Eth_Conn_Device_Name);
    visit(kDhcpCable, values.Eth_Conn_DHCP_Cable);
    visit(kDhcpWiFi, values.Eth_Conn_DHCP_WiFi);
    visit(kEnableDns, values.Eth_Conn_Enable_DNS);
    visitOctets(kPrimaryDns, values.Eth_Conn_Primary_DNS, visit);
    visitOctets(kSecondaryDns, values.Eth_Conn_Secondary_DNS, visit);
    visit(kRevisionNumber, values.EtherCAT_Slave_Revision_Number);
    visit(kSlaveName, values.EtherCAT_Slave_Name);
    visit(kNodeAddress, values.EtherCAT_Slave_Node_Address);
    visit(kClearData, values.EtherCAT_Slave_Clear_Data);
    // List fields pass their fixed list so the reader can bound the stored index. The writer
    // ignores the list.
    visit(kSerialInterface, values.SERIAL_SERIAL, FixedList(serial::kInterfaces));
    visit(kBaudRate, values.SERIAL_BAUDRATE, FixedList(serial::kBaudRates));
    visit(kParity, values.SERIAL_PARITY, FixedList(serial::kParities));
    visit(kStopBits, values.SERIAL_STOPBITS, FixedList(serial::kStopBits));
    visitOctets(kIpAddress, values.Ethernet_IP, visit);
    visitOctets(kSubnetMask, values.Ethernet_SM, visit);
    visitOctets(kGateway, values.Ethernet_GAT, visit);
    visit(kEnableGateway, values.Ethernet_EN_GAT);
}

// Overwrites a field only when its element is present and holds plain text;
// the field's value before is the element's default.
struct ElementReader
{
    pugi::xml_node root;

    void operator()(const std::string& name, std::string& field) const
    {
        if (auto text = xml::childText(root, name.c_str()))
            field = std::move(*text);
    }

    void operator()(const std::string& name, bool& flag) const
    {
        // This model has no Wi-Fi: whatever the file holds, the flag stays clear.
        if (name == kDhcpWiFi)
            return;
        if (const auto text = xml::childText(root, name.c_str()))
            flag = *text == "1";
    }

    void operator()(const std::string& name, int& index, FixedList list) const
    {
        const auto text = xml::childText(root, name.c_str());
        if (!text)
            return;
        // A non-number falls back to the current index, which is the default. A number outside the
        // list is ignored too: a stored 7 for a list of 5 entries keeps the default.
        const std::int32_t stored = readInt32Or(*text, index);
        // An index outside the list would leave the selector without an entry.
        if (stored >= 0 && static_cast<std::size_t>(stored) < list.size())
            index = stored;
    }
};

struct ElementWriter
{
    pugi::xml_node root;

    void operator()(const std::string& name, const std::string& text) const
    {
        xml::appendTextElement(root, name.c_str(), text);
    }

    void operator()(const std::string& name, bool flag) const
    {
        xml::appendTextElement(root, name.c_str(), flag ? "1" : "0");
    }

    void operator()(const std::string& name, int index, FixedList) const
    {
        xml::appendTextElement(root, name.c_str(), std::to_string(index));
    }
};

} // namespace

Result<CommunicationParameters> readParGen(const std::filesystem::path& file)
{
    CommunicationParameters values;
    std::error_code ignored;
    // A missing file is no failure and gives every default. An error while testing for the file
    // also counts as missing.
    if (!std::filesystem::exists(file, ignored))
        return values;
    auto document = xml::load(file);
    if (!document)
        return Result<CommunicationParameters>::failure(document.error());
    // Whatever node comes first at the top level is taken as the root. Par_Gen is not looked up by
    // name.
    forEachElement(values, ElementReader{xml::firstTopLevelNode(*document.value())});
    return values;
}

Status writeParGen(const CommunicationParameters& values, const std::filesystem::path& file)
{
    pugi::xml_document document;
    pugi::xml_node root = document.append_child(kRoot);
    // Appended after the root, the comment is the second top-level node, so the reader still takes
    // Par_Gen as the root.
    document.append_child(pugi::node_comment).set_value(model::kVersionComment);
    forEachElement(values, ElementWriter{root});
    return xml::save(document, file);
}

} // namespace cfq

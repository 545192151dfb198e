/*
 * Renders the configuration report to HTML by filling the report template's context from a
 * ConfigurationReport and a text table. ReportContext holds references to both for one build call.
 * build sets the headings and labels, the four communication panels, and one entry per direction
 * with its variable grid, group table, map size and map pictures, then adds the device identity
 * and its sync manager table. Every value taken from the documents passes through reportText, so
 * an overlong value is cut, while labels come from the text table by number or by TextId.
 * pngDataUri turns PNG bytes into a base64 data URI, and reportTexts lists the TextIds the
 * report's outputs draw on.
 */
#include "outputs/ReportHtml.h"

#include "ethercat/ProcessDataMap.h"
#include "i18n/TextTable.h"
#include "outputs/ReportText.h"
#include "platform/HtmlTemplate.h"
#include "resources/ReportTemplate.h"

#include <array>

namespace cfq::outputs {
namespace {

// Texts shared with the windows whose values the report shows: the Set
// Communication dialog's panel captions and labels, the variable editor's
// tabs, column headers and map, the group editor's column headers.
constexpr int kTextEthernetConnection = 1544;
constexpr int kTextEtherCATSlave = 406;
constexpr int kTextSerial = 449;
constexpr int kTextEthernet = 693;
constexpr int kTextDeviceName = 1545;
constexpr int kTextDhcpCable = 1547;
constexpr int kTextDhcpWiFi = 1549;
constexpr int kTextEnableDns = 1551;
constexpr int kTextPrimaryDns = 1553;
constexpr int kTextSecondaryDns = 1558;
constexpr int kTextRevisionNumber = 413;
constexpr int kTextSlaveName = 415;
constexpr int kTextNodeAddress = 987;
constexpr int kTextClearData = 1684;
constexpr int kTextSerialInterface = 450;
constexpr int kTextBaudRate = 452;
constexpr int kTextParity = 454;
constexpr int kTextStopBits = 456;
constexpr int kTextIpAddress = 694;
constexpr int kTextSubnetMask = 699;
constexpr int kTextGateway = 704;
constexpr int kTextMap = 1080;
constexpr int kTextGroupNumber = 5316;
constexpr int kTextGroupName = 5317;
constexpr int kTextGroupMnemonic = 5318;
constexpr int kTextGroupSize = 5323;
constexpr int kTextVariableName = 1019;

// The column headers of each direction's grid: N, Enable, then the fields in
// grid order (the Master To Slave grid has no Init Value).
constexpr std::array<int, 10> kSlaveToMasterHeaders = {1014, 1015, 1016, 1017, 1019,
                                                       1020, 1021, 1022, 1059, 1023};
// Nine headers against ten for the other direction: variableRows leaves out the InitValue cell for
// master-to-slave, so header and cell counts stay equal.
constexpr std::array<int, 9> kMasterToSlaveHeaders = {1036, 1037, 1038, 1039, 1040, 1041, 1042, 1060, 1043};

// Keeps references, not copies, so the report and the text table must outlive the object;
// reportHtml uses it only as a temporary inside one expression.
class ReportContext
{
  public:
    ReportContext(const ConfigurationReport& report, const TextTable& texts)
        : m_report(report), m_texts(texts)
    {
    }

    // The directions list holds slave-to-master first, then master-to-slave; the identity keys are
    // added last by addIdentity on the same root.
    html::Context build(const std::string& date, const ReportPictures& pictures) const
    {
        html::Context root;
        root.set("title", text(TextId::ReportTitle))
            .set("projectLabel", text(TextId::ReportProject))
            .set("project", shown(m_report.projectName))
            .set("dateLabel", text(TextId::ReportDate))
            .set("date", date)
            .set("parametersHeading", text(TextId::ReportParameters))
            .set("parameterGroups", parameterGroups())
            .set("variablesHeading", text(TextId::ReportVariables))
            .set("groupsHeading", text(TextId::ReportGroups))
            .set("groupNumberHeader", text(kTextGroupNumber))
            .set("groupNameHeader", text(kTextGroupName))
            .set("groupSizeHeader", text(kTextGroupSize))
            .set("claimedHeader", text(TextId::ReportVariablesClaimed))
            .set("groupMnemonicHeader", text(kTextGroupMnemonic))
            .set("mapHeading", text(kTextMap))
            .set("sizeLabel", text(TextId::MapSize))
            .set("none", text(TextId::ReportNone))
            .set("directions", html::List{direction(Direction::SlaveToMaster, pictures.slaveToMaster),
                                          direction(Direction::MasterToSlave, pictures.masterToSlave)});
        addIdentity(root);
        return root;
    }

  private:
    // Numbered texts are the ones shared with the editing windows; the TextId overload below looks
    // up texts that belong to the report itself.
    std::string text(int index) const { return m_texts[index]; }
    std::string text(TextId id) const { return m_texts[id]; }
    // Booleans appear as the report's own Yes or No text, so they follow the language of the text
    // table.
    std::string yesNo(bool flag) const { return text(flag ? TextId::ReportYes : TextId::ReportNo); }
    // A value of the documents, of bounded length.
    std::string shown(std::string_view value) const { return reportText(value, m_texts); }

    static std::string address(const OctetTexts& octets)
    {
        return octets[0] + "." + octets[1] + "." + octets[2] + "." + octets[3];
    }

    // An index outside the list, including a negative one, shows as the number itself: in the
    // eight-entry baud rate list, index 7 gives "115200" and index 9 gives "9".
    static std::string listEntry(FixedList list, int index)
    {
        return index >= 0 && static_cast<std::size_t>(index) < list.size()
                   ? list[static_cast<std::size_t>(index)]
                   : std::to_string(index);
    }

    // The label is looked up by text number and the value is cut by shown, so every parameter row
    // is bounded in length like the grid cells.
    html::Context field(int label, std::string_view value) const
    {
        html::Context context;
        context.set("label", text(label)).set("value", shown(value));
        return context;
    }

    // The caption carries the panel's number before its text: number 3 with kTextSerial gives "3.
    // " followed by the serial caption.
    html::Context panel(int number, int caption, html::List fields) const
    {
        html::Context context;
        context.set("caption", std::to_string(number) + ". " + text(caption))
            .set("fields", std::move(fields));
        return context;
    }

    // The four panels of the Set Communication dialog with their fields.
    html::List parameterGroups() const
    {
        const CommunicationParameters& values = m_report.parameters;
        return {
            panel(1, kTextEthernetConnection,
                  {field(kTextDeviceName, values.Eth_Conn_Device_Name),
                   field(kTextDhcpCable, yesNo(values.Eth_Conn_DHCP_Cable)),
                   field(kTextDhcpWiFi, yesNo(values.Eth_Conn_DHCP_WiFi)),
                   field(kTextEnableDns, yesNo(values.Eth_Conn_Enable_DNS)),
                   field(kTextPrimaryDns, address(values.Eth_Conn_Primary_DNS)),
                   field(kTextSecondaryDns, address(values.Eth_Conn_Secondary_DNS))}),
            panel(2, kTextEtherCATSlave,
                  {field(kTextRevisionNumber, values.EtherCAT_Slave_Revision_Number),
                   field(kTextSlaveName, values.EtherCAT_Slave_Name),
                   field(kTextNodeAddress, values.EtherCAT_Slave_Node_Address),
                   field(kTextClearData, yesNo(values.EtherCAT_Slave_Clear_Data))}),
            panel(3, kTextSerial,
                  {field(kTextSerialInterface, listEntry(serial::kInterfaces, values.SERIAL_SERIAL)),
                   field(kTextBaudRate, listEntry(serial::kBaudRates, values.SERIAL_BAUDRATE)),
                   field(kTextParity, listEntry(serial::kParities, values.SERIAL_PARITY)),
                   field(kTextStopBits, listEntry(serial::kStopBits, values.SERIAL_STOPBITS))}),
            panel(4, kTextEthernet,
                  {field(kTextIpAddress, address(values.Ethernet_IP)),
                   field(kTextSubnetMask, address(values.Ethernet_SM)),
                   field(kTextGateway, yesNo(values.Ethernet_EN_GAT) + ", " + address(values.Ethernet_GAT))}),
        };
    }

    // How a variable's cell is set: numbers to the right, names and types
    // on one line, other texts wrapped.
    enum class CellKind
    {
        Number,
        Name,
        Text,
    };

    html::Context cell(std::string_view value, CellKind kind) const
    {
        // Indexed by the CellKind's underlying value, so this order must stay in step with the
        // enum: Number, Name, Text.
        static constexpr const char* kClasses[] = {"number", "name", "text"};
        html::Context context;
        context.set("text", shown(value)).set("kind", kClasses[static_cast<int>(kind)]);
        return context;
    }

    // Length, Position and StartBit count as numbers; Type, Name and Group as names; every other
    // field, InitValue and Mnemonic among them, as wrapped text.
    static CellKind kindOf(VarField field)
    {
        switch (field) {
        case VarField::Length:
        case VarField::Position:
        case VarField::StartBit:
            return CellKind::Number;
        case VarField::Type:
        case VarField::Name:
        case VarField::Group:
            return CellKind::Name;
        default:
            return CellKind::Text;
        }
    }

    // One row per table entry, disabled entries included: the 1-based row number, the enabled flag
    // as Yes or No, then the fields in grid order.
    html::List variableRows(Direction which) const
    {
        const VariableTable& table = m_report.table(which);
        const bool slaveToMaster = which == Direction::SlaveToMaster;
        html::List rows;
        for (int index = 0; index < tableLength(table); ++index) {
            html::List cells{cell(std::to_string(index + 1), CellKind::Number),
                             cell(yesNo(table.enabled(index)), CellKind::Text)};
            for (VarField field :
                 {VarField::Type, VarField::Length, VarField::Name, VarField::InitValue, VarField::Position,
                  VarField::StartBit, VarField::Group, VarField::Mnemonic}) {
                // InitValue is kept only for slave-to-master, which gives rows of ten cells there
                // and nine for master-to-slave, matching the two header arrays.
                if (slaveToMaster || field != VarField::InitValue)
                    cells.push_back(cell(table.cell(index, field), kindOf(field)));
            }
            html::Context row;
            // The flag is the negation of the enabled state, so the template can tell the rows of
            // disabled variables apart.
            row.setFlag("disabled", !table.enabled(index)).set("cells", std::move(cells));
            rows.push_back(std::move(row));
        }
        return rows;
    }

    // The header texts come by number from the direction's array, so the column count follows that
    // array's length.
    html::List columnHeaders(Direction which) const
    {
        html::List columns;
        const auto add = [&](int header) {
            html::Context column;
            column.set("header", text(header));
            columns.push_back(std::move(column));
        };
        if (which == Direction::SlaveToMaster) {
            for (int header : kSlaveToMasterHeaders)
                add(header);
        } else {
            for (int header : kMasterToSlaveHeaders)
                add(header);
        }
        return columns;
    }

    html::List groupRows(Direction which) const
    {
        const std::vector<GroupRow>& groups = m_report.groupRows(which);
        // claimed is read in step with groups by position, so claimedVariables must give one count
        // per group in the same order.
        const std::vector<int> claimed = claimedVariables(m_report.table(which), groups);
        html::List rows;
        for (std::size_t at = 0; at < groups.size(); ++at) {
            html::Context row;
            // Groups are numbered from 1 in the order the report holds them, like the variable
            // rows.
            row.set("number", std::to_string(at + 1))
                .set("name", shown(groups[at].Group_Name))
                .set("size", shown(groups[at].Num_Variables))
                .set("claimed", std::to_string(claimed[at]))
                .set("mnemonic", shown(groups[at].Mnemonic));
            rows.push_back(std::move(row));
        }
        return rows;
    }

    // The whole group list is turned into a snapshot on each call, and the direction's table is
    // mapped with that direction's own groups; the result is the byte count shown as the map's
    // size.
    std::int64_t mapBytes(Direction which) const
    {
        const GroupSnapshot groups = toGroupSnapshot(m_report.groups);
        return mapProcessData(m_report.table(which),
                              which == Direction::SlaveToMaster ? groups.Group_StoM : groups.Group_MtoS)
            .byteCount();
    }

    // Each picture keeps the source the caller put in it, with its width and height in pixels as
    // decimal text.
    static html::List mapPictures(const std::vector<ReportPicture>& pictures)
    {
        html::List list;
        for (const ReportPicture& picture : pictures) {
            html::Context context;
            context.set("mapSource", picture.source)
                .set("mapWidth", std::to_string(picture.width))
                .set("mapHeight", std::to_string(picture.height));
            list.push_back(std::move(context));
        }
        return list;
    }

    html::Context direction(Direction which, const std::vector<ReportPicture>& pictures) const
    {
        html::List variables = variableRows(which);
        html::List groups = groupRows(which);
        html::Context context;
        // Each .any flag is read from its list before that list is moved into the context; setting
        // the flag after the move would test a moved-from list.
        context
            .set("direction",
                 text(which == Direction::SlaveToMaster ? TextId::SlaveToMaster : TextId::MasterToSlave))
            .set("columns", columnHeaders(which))
            .setFlag("variables.any", !variables.empty())
            .set("variables", std::move(variables))
            .setFlag("groups.any", !groups.empty())
            .set("groups", std::move(groups))
            .set("mapBytes", std::to_string(mapBytes(which)))
            .set("mapPictures", mapPictures(pictures));
        return context;
    }

    void addIdentity(html::Context& root) const
    {
        const EsiIdentity& identity = m_report.identity;
        html::List managers;
        // Sync managers are numbered from 0, while groups and variable rows start at 1.
        for (std::size_t at = 0; at < identity.syncManagers.size(); ++at) {
            const SyncManager& manager = identity.syncManagers[at];
            html::Context row;
            row.set("number", std::to_string(at))
                .set("name", shown(manager.name))
                .set("startAddress", shown(manager.startAddress))
                .set("bytes", std::to_string(manager.bytes));
            managers.push_back(std::move(row));
        }
        // The sync manager table reuses the group number header and the variable name header as
        // its number and name column headers.
        root.set("identityHeading", text(TextId::ReportIdentity))
            .set("vendorLabel", text(TextId::ReportVendorId))
            .set("vendorId", shown(identity.vendorId))
            .set("vendorName", shown(identity.vendorName))
            .set("productCodeLabel", text(TextId::ReportProductCode))
            .set("productCode", shown(identity.productCode))
            .set("revisionLabel", text(TextId::ReportRevision))
            .set("revision", shown(identity.revision))
            .set("productNameLabel", text(kTextSlaveName))
            .set("productName", shown(identity.productName))
            .set("syncManagersHeading", text(TextId::ReportSyncManagers))
            .set("syncManagerNumberHeader", text(kTextGroupNumber))
            .set("syncManagerNameHeader", text(kTextVariableName))
            .set("startAddressHeader", text(TextId::ReportStartAddress))
            .set("sizeHeader", text(TextId::ReportSize))
            .set("syncManagers", std::move(managers));
    }

    const ConfigurationReport& m_report;
    const TextTable& m_texts;
};

} // namespace

Result<std::string> reportHtml(const ConfigurationReport& report, const TextTable& texts,
                               const std::string& date, const ReportPictures& pictures)
{
    // The ReportContext temporary lives until render returns, so its references to the report and
    // the texts stay valid for the whole rendering.
    return html::render(resources::reportTemplate(), ReportContext(report, texts).build(date, pictures));
}

std::vector<TextId> reportTexts()
{
    // The TextIds beyond the numbered texts, including ones used outside this context:
    // ReportCharacters for cut values, MapByteAndBit for the map pictures and ReportNotLaidOut for
    // a PDF that could not be laid out.
    return {TextId::ReportTitle,      TextId::ReportProject,      TextId::ReportDate,
            TextId::ReportParameters, TextId::ReportYes,          TextId::ReportNo,
            TextId::ReportVariables,  TextId::ReportGroups,       TextId::ReportVariablesClaimed,
            TextId::ReportIdentity,   TextId::ReportVendorId,     TextId::ReportProductCode,
            TextId::ReportRevision,   TextId::ReportSyncManagers, TextId::ReportStartAddress,
            TextId::ReportSize,       TextId::ReportNone,         TextId::MapSize,
            TextId::MapByteAndBit,    TextId::SlaveToMaster,      TextId::MasterToSlave,
            TextId::ReportCharacters, TextId::ReportNotLaidOut};
}

// Base64 with '=' padding: every three bytes become four characters. Four bytes give one full
// group plus a group with one byte left, so eight characters ending in "==".
std::string pngDataUri(std::string_view png)
{
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string uri = "data:image/png;base64,";
    // Room for the prefix plus four characters per started group of three bytes: 4 bytes reserve
    // (4 + 2) / 3 * 4 = 8 more.
    uri.reserve(uri.size() + (png.size() + 2) / 3 * 4);
    for (std::size_t at = 0; at < png.size(); at += 3) {
        const std::size_t left = png.size() - at;
        // Each byte goes through unsigned char, so bytes of 0x80 and above are not sign-extended
        // into the high bits of the chunk.
        std::uint32_t chunk = static_cast<std::uint32_t>(static_cast<unsigned char>(png[at])) << 16;
        if (left > 1)
            chunk |= static_cast<std::uint32_t>(static_cast<unsigned char>(png[at + 1])) << 8;
        if (left > 2)
            chunk |= static_cast<unsigned char>(png[at + 2]);
        uri.push_back(kAlphabet[(chunk >> 18) & 0x3F]);
        uri.push_back(kAlphabet[(chunk >> 12) & 0x3F]);
        // With one byte left the last two characters are '=', with two bytes left only the last
        // one.
        uri.push_back(left > 1 ? kAlphabet[(chunk >> 6) & 0x3F] : '=');
        uri.push_back(left > 2 ? kAlphabet[chunk & 0x3F] : '=');
    }
    return uri;
}

} // namespace cfq::outputs

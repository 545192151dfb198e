/*
 * Turns a ConfigurationReport into a ReportContent: an ordered list of blocks whose captions all
 * come from the text table, so the HTML and PDF writers only lay out what is decided here.
 * ContentBuilder holds the report and texts by reference and appends blocks to its own vector, in
 * the order in which build calls its add methods. build then moves that vector into the content,
 * so each builder makes one report. Values from the project mostly pass through shown, which
 * bounds their length.
 */
#include "report/ReportContent.h"

#include "deviceimage/ImageFileFacts.h"
#include "ethercat/ProcessDataMap.h"
#include "i18n/TextTable.h"
#include "model/ModelIdentity.h"
#include "report/ReportCaptions.h"
#include "report/ReportText.h"

namespace cfq {
namespace {

using Kind = ReportBlock::Kind;

// The widest the wrapping columns of the tables grow, in characters.
constexpr int kNameCharacters = 32;
constexpr int kInitValueCharacters = 24;
constexpr int kGroupCharacters = 20;
constexpr int kMnemonicCharacters = 28;
constexpr int kGroupNameCharacters = 40;
constexpr int kGroupSizeCharacters = 12;
constexpr int kSyncManagerNameCharacters = 24;

class ContentBuilder
{
  public:
    ContentBuilder(const ConfigurationReport& report, const TextTable& texts)
        : m_report(report), m_texts(texts)
    {
    }

    // The order of calls here is the order of blocks in the report: summary fields, parameters,
    // each direction's variables, groups, maps, identity, ESI warnings, device images and the
    // sign-off.
    ReportContent build(const std::string& date)
    {
        ReportContent content;
        content.title = text(TextId::ReportTitle);
        content.projectName = shown(m_report.projectName);
        content.version = model::kSoftwareVersion;
        content.date = date;
        content.runningHeader = content.title + " \u2013 " + content.projectName;
        // The footer joins the software code, the version label and number, and the date, after an
        // en dash.
        content.runningFooter = std::string(model::kSoftwareCode) + " " + text(TextId::ReportVersion) + " " +
                                content.version + " \u2013 " + date;

        add(Kind::Fields).fields = {{text(TextId::ReportProject), content.projectName},
                                    {text(TextId::ReportDate), date},
                                    {text(TextId::ReportVersion), content.version}};
        addParameters();
        for (Direction direction : kDirections)
            addVariables(direction);
        heading(TextId::ReportGroups);
        for (Direction direction : kDirections)
            addGroups(direction);
        heading(captions::kMap);
        for (Direction direction : kDirections)
            addMap(direction);
        addIdentity();
        addEsiWarnings();
        addImages();
        heading(TextId::ReportSignOff);
        // The sign-off values stay empty; they mark room to write by hand.
        add(Kind::SignOff).fields = {{text(TextId::ReportCommissionedBy), ""},
                                     {text(TextId::ReportDate), ""},
                                     {text(TextId::ReportSignature), ""}};
        content.blocks = std::move(m_blocks);
        return content;
    }

  private:
    // Caption indices from captions and TextIds both resolve through the same text table.
    std::string text(int index) const { return m_texts[index]; }
    std::string text(TextId id) const { return m_texts[id]; }
    std::string yesNo(bool flag) const { return text(flag ? TextId::ReportYes : TextId::ReportNo); }
    // A value of the documents, of bounded length.
    std::string shown(std::string_view value) const { return reportText(value, m_texts); }
    std::string directionName(Direction direction) const
    {
        return text(direction == Direction::SlaveToMaster ? TextId::SlaveToMaster : TextId::MasterToSlave);
    }

    // Appends a block and returns it for filling. The reference holds only until the next add,
    // because emplace_back may move the blocks, so a caller fills its block before adding another.
    ReportBlock& add(Kind kind, std::string blockText = {}, bool landscape = false)
    {
        ReportBlock& block = m_blocks.emplace_back();
        block.kind = kind;
        block.text = std::move(blockText);
        block.landscape = landscape;
        return block;
    }
    template <typename Id> void heading(Id id) { add(Kind::Heading, text(id)); }

    static std::string address(const OctetTexts& octets)
    {
        return octets[0] + "." + octets[1] + "." + octets[2] + "." + octets[3];
    }

    // An index outside the list shows as its number instead of failing: index 7 of a four-entry
    // list appears as "7", and -1 as "-1".
    static std::string listEntry(FixedList list, int index)
    {
        return index >= 0 && static_cast<std::size_t>(index) < list.size()
                   ? list[static_cast<std::size_t>(index)]
                   : std::to_string(index);
    }

    // label is a caption index; the value is bounded by shown.
    ReportField field(int label, std::string_view value) const { return {text(label), shown(value)}; }

    void panel(int number, int caption, std::vector<ReportField> fields)
    {
        // The subheading is the number, a dot and the caption, e.g. "2. " followed by the EtherCAT
        // slave caption.
        add(Kind::Subheading, std::to_string(number) + ". " + text(caption));
        add(Kind::Fields).fields = std::move(fields);
    }

    // The four panels of the Set Communication dialog with their fields; a
    // project never confirmed there shows the dialog's defaults, and says so.
    void addParameters()
    {
        using namespace captions;
        heading(TextId::ReportParameters);
        // The note only adds a warning; the stored values are still listed below it.
        if (!m_report.parametersSet)
            add(Kind::Note, text(TextId::ReportParametersNotSet));
        const CommunicationParameters& values = m_report.parameters;
        panel(1, kEthernetConnection,
              {field(kDeviceName, values.Eth_Conn_Device_Name),
               field(kDhcpCable, yesNo(values.Eth_Conn_DHCP_Cable)),
               field(kDhcpWiFi, yesNo(values.Eth_Conn_DHCP_WiFi)),
               field(kEnableDns, yesNo(values.Eth_Conn_Enable_DNS)),
               field(kPrimaryDns, address(values.Eth_Conn_Primary_DNS)),
               field(kSecondaryDns, address(values.Eth_Conn_Secondary_DNS))});
        panel(2, kEtherCATSlave,
              {field(kRevisionNumber, values.EtherCAT_Slave_Revision_Number),
               field(kSlaveName, values.EtherCAT_Slave_Name),
               field(kNodeAddress, values.EtherCAT_Slave_Node_Address),
               field(kClearData, yesNo(values.EtherCAT_Slave_Clear_Data))});
        panel(3, kSerial,
              {field(kSerialInterface, listEntry(serial::kInterfaces, values.SERIAL_SERIAL)),
               field(kBaudRate, listEntry(serial::kBaudRates, values.SERIAL_BAUDRATE)),
               field(kParity, listEntry(serial::kParities, values.SERIAL_PARITY)),
               field(kStopBits, listEntry(serial::kStopBits, values.SERIAL_STOPBITS))});
        panel(4, kEthernet,
              {field(kIpAddress, address(values.Ethernet_IP)),
               field(kSubnetMask, address(values.Ethernet_SM)),
               field(kGateway, yesNo(values.Ethernet_EN_GAT) + ", " + address(values.Ethernet_GAT))});
    }

    // Only the four free-text fields wrap, each up to its own width. All others are fixed, with 0
    // meaning no limit of their own.
    static ReportColumn columnOf(VarField field, std::string header)
    {
        switch (field) {
        case VarField::Name:
            return {std::move(header), ColumnKind::Text, kNameCharacters};
        case VarField::InitValue:
            return {std::move(header), ColumnKind::Text, kInitValueCharacters};
        case VarField::Group:
            return {std::move(header), ColumnKind::Text, kGroupCharacters};
        case VarField::Mnemonic:
            return {std::move(header), ColumnKind::Text, kMnemonicCharacters};
        default:
            return {std::move(header), ColumnKind::Fixed, 0};
        }
    }

    // Both variable tables on pages turned sideways, one column per column
    // of the editor's grid.
    void addVariables(Direction which)
    {
        add(Kind::Heading, text(TextId::ReportVariables) + " \u2013 " + directionName(which), true);
        const VariableTable& table = m_report.table(which);
        if (tableLength(table) == 0) {
            add(Kind::Note, text(TextId::ReportNone), true);
            return;
        }
        const bool slaveToMaster = which == Direction::SlaveToMaster;
        std::vector<VarField> fields;
        // The fields in grid order. Master To Slave drops InitValue, so the eight fields become
        // seven; header[at + 2] then still follows N and Enable, which is why the header arrays
        // hold 10 and 9 entries.
        for (VarField field : {VarField::Type, VarField::Length, VarField::Name, VarField::InitValue,
                               VarField::Position, VarField::StartBit, VarField::Group, VarField::Mnemonic})
            if (slaveToMaster || field != VarField::InitValue)
                fields.push_back(field);

        ReportTable& rows = add(Kind::Table, {}, true).table;
        // Points into the array for this direction and is indexed up to fields.size() + 1.
        const int* header =
            slaveToMaster ? captions::kSlaveToMasterHeaders.data() : captions::kMasterToSlaveHeaders.data();
        rows.columns.push_back({text(header[0]), ColumnKind::Fixed, 0});
        rows.columns.push_back({text(header[1]), ColumnKind::Fixed, 0});
        for (std::size_t at = 0; at < fields.size(); ++at)
            rows.columns.push_back(columnOf(fields[at], text(header[at + 2])));
        // Rows are numbered from 1. Disabled variables stay in the table but are marked, one
        // dimmed flag per row, so dimmed keeps the length of rows.
        for (int index = 0; index < tableLength(table); ++index) {
            std::vector<std::string>& cells = rows.rows.emplace_back();
            cells.push_back(std::to_string(index + 1));
            cells.push_back(yesNo(table.enabled(index)));
            for (VarField field : fields)
                cells.push_back(shown(table.cell(index, field)));
            rows.dimmed.push_back(!table.enabled(index));
        }
    }

    void addGroups(Direction which)
    {
        using namespace captions;
        add(Kind::Subheading, directionName(which));
        const std::vector<GroupRow>& groups = m_report.groupRows(which);
        if (groups.empty()) {
            add(Kind::Note, text(TextId::ReportNone));
            return;
        }
        // One count per group, read by the group's index below.
        const std::vector<int> claimed = claimedVariables(m_report.table(which), groups);
        ReportTable& rows = add(Kind::Table).table;
        rows.columns = {{text(kGroupNumber), ColumnKind::Fixed, 0},
                        {text(kGroupName), ColumnKind::Text, kGroupNameCharacters},
                        {text(kGroupSize), ColumnKind::Text, kGroupSizeCharacters},
                        {text(TextId::ReportVariablesClaimed), ColumnKind::Fixed, 0},
                        {text(kGroupMnemonic), ColumnKind::Text, kGroupNameCharacters}};
        for (std::size_t at = 0; at < groups.size(); ++at) {
            rows.rows.push_back({std::to_string(at + 1), shown(groups[at].Group_Name),
                                 shown(groups[at].Num_Variables), std::to_string(claimed[at]),
                                 shown(groups[at].Mnemonic)});
            rows.dimmed.push_back(false);
        }
    }

    void addMap(Direction which)
    {
        // The byte count comes from mapping this direction's variables onto that direction's group
        // list.
        const GroupSnapshot groups = toGroupSnapshot(m_report.groups);
        const std::int64_t bytes =
            mapProcessData(m_report.table(which),
                           which == Direction::SlaveToMaster ? groups.Group_StoM : groups.Group_MtoS)
                .byteCount();
        add(Kind::Subheading, directionName(which));
        add(Kind::Note, text(TextId::MapSize) + std::to_string(bytes));
        // The block carries its direction so the writers can draw that direction's map; its text
        // serves as the caption.
        add(Kind::Map, text(captions::kMap) + " \u2013 " + directionName(which)).direction = which;
    }

    // The identity as the ESI file writes it, and its sync managers: the
    // size each carries, computed from the variables, beside the DefaultSize
    // the file declares.
    void addIdentity()
    {
        const EsiIdentity& identity = m_report.identity;
        heading(TextId::ReportIdentity);
        add(Kind::Fields).fields = {{text(TextId::ReportVendorId),
                                     shown(identity.vendorId) + " (" + shown(identity.vendorName) + ")"},
                                    {text(TextId::ReportProductCode), shown(identity.productCode)},
                                    {text(TextId::ReportRevision), shown(identity.revision)},
                                    {text(captions::kSlaveName), shown(identity.productName)}};
        add(Kind::Subheading, text(TextId::ReportSyncManagers));
        ReportTable& rows = add(Kind::Table).table;
        rows.columns = {{text(captions::kGroupNumber), ColumnKind::Fixed, 0},
                        {text(captions::kVariableName), ColumnKind::Text, kSyncManagerNameCharacters},
                        {text(TextId::ReportStartAddress), ColumnKind::Fixed, 0},
                        {text(TextId::ReportSizeComputed), ColumnKind::Fixed, 0},
                        {text(TextId::ReportSizeDeclared), ColumnKind::Fixed, 0}};
        // Sync managers are numbered from 0, unlike the rows of the other tables.
        for (std::size_t at = 0; at < identity.syncManagers.size(); ++at) {
            const SyncManager& manager = identity.syncManagers[at];
            rows.rows.push_back({std::to_string(at), shown(manager.name), shown(manager.startAddress),
                                 std::to_string(manager.bytes), shown(manager.declaredSize)});
            rows.dimmed.push_back(false);
        }
    }

    // What the master or the EEPROM may not take, one note each; "None".
    void addEsiWarnings()
    {
        heading(TextId::ReportEsiWarnings);
        if (m_report.esiWarnings.empty())
            add(Kind::Note, text(TextId::ReportNone));
        for (const EsiWarning& warning : m_report.esiWarnings)
            add(Kind::Note, warningText(warning, m_texts));
    }

    void addImages()
    {
        heading(TextId::ReportDeviceImages);
        // The table is added even when there are no images, and then it has no rows.
        ReportTable& rows = add(Kind::Table).table;
        rows.columns = {{text(TextId::ReportFile), ColumnKind::Fixed, 0},
                        {text(TextId::ReportSize), ColumnKind::Fixed, 0},
                        {text(TextId::ReportCrc32), ColumnKind::Fixed, 0}};
        for (const ImageFileFacts& image : m_report.images) {
            // bytes is empty for an image that is not compiled. Its row then shows a note in place
            // of the size, leaves the CRC cell empty and is dimmed.
            if (image.bytes)
                rows.rows.push_back({image.fileName, std::to_string(*image.bytes), crc32Text(image.crc32)});
            else
                rows.rows.push_back({image.fileName, text(TextId::ReportNotCompiled), ""});
            rows.dimmed.push_back(!image.bytes);
        }
    }

    const ConfigurationReport& m_report;
    const TextTable& m_texts;
    std::vector<ReportBlock> m_blocks;
};

} // namespace

// Each call uses a fresh builder, so blocks never carry over from one report to the next.
ReportContent buildReportContent(const ConfigurationReport& report, const TextTable& texts,
                                 const std::string& date)
{
    return ContentBuilder(report, texts).build(date);
}

// The order of the parts is fixed; only the two labels come from the text table.
std::string pageNumberText(const TextTable& texts, int page, int pages)
{
    return texts[TextId::ReportPage] + " " + std::to_string(page) + " " + texts[TextId::ReportPageOf] + " " +
           std::to_string(pages);
}

// Names the texts the content and its writing read. A TextId newly used in the report belongs in
// this list too.
std::vector<TextId> reportContentTexts()
{
    return {TextId::ReportTitle,
            TextId::ReportProject,
            TextId::ReportDate,
            TextId::ReportParameters,
            TextId::ReportYes,
            TextId::ReportNo,
            TextId::ReportVariables,
            TextId::ReportGroups,
            TextId::ReportVariablesClaimed,
            TextId::ReportIdentity,
            TextId::ReportVendorId,
            TextId::ReportProductCode,
            TextId::ReportRevision,
            TextId::ReportEsiWarnings,
            TextId::EsiWarningRow,
            TextId::EsiWarningEntryTooLong,
            TextId::EsiWarningPdoNotWholeBytes,
            TextId::EsiWarningEepromTooSmall,
            TextId::ReportSyncManagers,
            TextId::ReportStartAddress,
            TextId::ReportSize,
            TextId::ReportNone,
            TextId::MapSize,
            TextId::MapByteAndBit,
            TextId::SlaveToMaster,
            TextId::MasterToSlave,
            TextId::ReportCharacters,
            TextId::ReportNotLaidOut,
            TextId::ReportVersion,
            TextId::ReportParametersNotSet,
            TextId::ReportDeviceImages,
            TextId::ReportFile,
            TextId::ReportCrc32,
            TextId::ReportNotCompiled,
            TextId::ReportSizeComputed,
            TextId::ReportSizeDeclared,
            TextId::ReportSignOff,
            TextId::ReportCommissionedBy,
            TextId::ReportSignature,
            TextId::ReportPage,
            TextId::ReportPageOf,
            TextId::ReportWriting};
}

} // namespace cfq

/*
 * Builds the ESI file text as one string, line by line, through Lines, which appends indented tags
 * and CR LF endings into a buffer sized in advance by expectedSize. esiText calls writeHead,
 * writePdos for outputs, writePdos for inputs and writeTail, in that order. writeHead leaves
 * EtherCATInfo, Descriptions, Devices and Device open after the sync managers, the PDOs go inside
 * Device, and writeTail closes all four. Names from documents pass through xmlText before they are
 * written.
 */
#include "esi/EsiWriter.h"

#include "base/Utf8.h"
#include "esi/EsiIcon.h"

#include <array>
#include <cstdio>

namespace cfq {
namespace {

constexpr const char* kVendorName = "VarnicCo";
constexpr const char* kProductCode = "00000E00";

// Upper-case hexadecimal digits of the low 32 bits, at least `digits` of them.
std::string hex(std::int64_t value, int digits)
{
    char text[16];
    // Only the low 32 bits are printed: hex(0x1A01, 4) gives 1A01, and -1 gives FFFFFFFF whatever
    // the width. The 16-byte buffer holds those 8 digits and the terminator.
    std::snprintf(text, sizeof text, "%0*X", digits,
                  static_cast<unsigned>(static_cast<std::uint32_t>(value)));
    return text;
}

// The lines of the file; every line ends with CR LF.
class Lines
{
  public:
    explicit Lines(std::size_t capacity) { m_text.reserve(capacity); }

    void line(int indent, std::string_view text)
    {
        m_text.append(static_cast<std::size_t>(indent), ' ');
        m_text.append(text);
        endLine();
    }
    void tabbed(int tabs, std::string_view text)
    {
        m_text.append(static_cast<std::size_t>(tabs), '\t');
        m_text.append(text);
        endLine();
    }
    void blank() { endLine(); }
    void open(int indent, std::string_view tag, std::string_view attributes = {})
    {
        m_text.append(static_cast<std::size_t>(indent), ' ');
        startTag(tag, attributes);
        endLine();
    }
    void close(int indent, std::string_view tag)
    {
        m_text.append(static_cast<std::size_t>(indent), ' ');
        endTag(tag);
        endLine();
    }
    void element(int indent, std::string_view tag, std::string_view text, std::string_view attributes = {})
    {
        m_text.append(static_cast<std::size_t>(indent), ' ');
        startTag(tag, attributes);
        m_text.append(text);
        endTag(tag);
        endLine();
    }
    // Leaves the buffer moved-from, so call it once, after the last line.
    std::string take() { return std::move(m_text); }

  private:
    // Attributes are passed as finished text and written unchanged, so callers must quote and
    // escape them.
    void startTag(std::string_view tag, std::string_view attributes)
    {
        m_text.push_back('<');
        m_text.append(tag);
        if (!attributes.empty()) {
            m_text.push_back(' ');
            m_text.append(attributes);
        }
        m_text.push_back('>');
    }
    void endTag(std::string_view tag)
    {
        m_text.append("</");
        m_text.append(tag);
        m_text.push_back('>');
    }
    void endLine() { m_text.append("\r\n"); }

    std::string m_text;
};

// productName arrives already escaped by esiText. The vendor and group icons are written here, and
// the device's icon in writeTail.
void writeHead(Lines& out, const EsiDescription& esi, const std::string& productName)
{
    out.line(0, R"(<?xml version="1.0"?>)");
    out.open(
        0, "EtherCATInfo",
        R"(xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:noNamespaceSchemaLocation="EtherCATInfo.xsd" Version="1.6")");
    out.open(2, "Vendor");
    out.element(4, "Id", "#x00000A3C");
    out.element(4, "Name", kVendorName);
    out.element(4, "ImageData16x14", esiIconHex());
    out.close(2, "Vendor");
    out.open(2, "Descriptions");
    out.open(4, "Groups");
    out.open(6, "Group", R"(SortOrder="0")");
    out.element(8, "Type", kEsiGroupName);
    out.element(8, "Name", kEsiGroupName, R"(LcId="1031")");
    out.element(8, "Name", kEsiGroupName, R"(LcId="1033")");
    out.element(8, "ImageData16x14", esiIconHex());
    out.close(6, "Group");
    out.close(4, "Groups");
    out.open(4, "Devices");
    out.open(6, "Device", R"(Physics="YY")");
    out.element(8, "Type", productName,
                "ProductCode=\"#x" + std::string(kProductCode) + "\" RevisionNo=\"#x" + hex(esi.revision, 2) +
                    "\"");
    out.element(8, "Name", productName, R"(LcId="1033")");
    out.element(8, "Name", productName, R"(LcId="1031")");
    out.open(8, "Info");
    out.open(10, "StateMachine");
    out.open(12, "Timeout");
    out.element(14, "PreopTimeout", "2000");
    out.element(14, "SafeopOpTimeout", "9000");
    out.element(14, "BackToInitTimeout", "5000");
    out.element(14, "BackToSafeopTimeout", "200");
    out.close(12, "Timeout");
    out.close(10, "StateMachine");
    out.open(10, "Mailbox");
    out.open(12, "Timeout");
    out.element(14, "RequestTimeout", "100");
    out.element(14, "ResponseTimeout", "2000");
    out.close(12, "Timeout");
    out.close(10, "Mailbox");
    out.element(10, "IdentificationReg134", "true");
    out.close(8, "Info");
    out.element(8, "GroupType", kEsiGroupName);
    out.element(8, "Fmmu", "Outputs");
    out.element(8, "Fmmu", "Inputs");
    // The four Sm elements are written in this order, so their positions 0 to 3 are the numbers
    // the PDOs' Sm attribute refers to.
    out.element(
        8, "Sm", "MBoxOut",
        R"(MinSize="0" MaxSize="0" DefaultSize="0" StartAddress="#x1FFF" ControlByte="#x26" Enable="0")");
    out.element(
        8, "Sm", "MBoxIn",
        R"(MinSize="0" MaxSize="0" DefaultSize="0" StartAddress="#x1FFF" ControlByte="#x22" Enable="0")");
    // outputsAddress derives the Outputs start address from the size of the input process data,
    // while Inputs stays at #x1000.
    out.element(8, "Sm", "Outputs",
                "StartAddress=\"#x" + hex(outputsAddress(processDataSize(esi.inputRules)), 4) +
                    R"(" ControlByte="#x64" DefaultSize="1" Enable="1")");
    out.element(8, "Sm", "Inputs", R"(StartAddress="#x1000" ControlByte="#x20" DefaultSize="1" Enable="1")");
}

// Describes one direction's PDOs: the element tag, the sync manager number they go to, the first
// PDO index and the first entry index.
struct PdoKind
{
    const char* tag;
    const char* syncManager;
    std::int64_t pdoIndexBase;
    Direction direction;
    std::int64_t entryIndexBase;
};

// RxPdo carries master-to-slave data on sync manager 2 (Outputs); TxPdo carries slave-to-master
// data on sync manager 3 (Inputs).
constexpr PdoKind kRxPdo = {"RxPdo", "2", 0x1600, Direction::MasterToSlave, 0x7000};
constexpr PdoKind kTxPdo = {"TxPdo", "3", 0x1A00, Direction::SlaveToMaster, 0x6000};

// A filler entry has index and subindex 0 and only a bit length, with no name or data type.
void writeFiller(Lines& out, int bits)
{
    out.tabbed(5, "<Entry>");
    out.tabbed(6, "<Index>#x0</Index>");
    out.tabbed(6, "<SubIndex>0</SubIndex>");
    out.tabbed(6, "<BitLen>" + std::to_string(bits) + "</BitLen>");
    out.tabbed(5, "</Entry>");
    out.blank();
}

void writeEntry(Lines& out, const PdoKind& kind, std::size_t index, const TEtherCAT_Rule& rule)
{
    out.open(10, "Entry");
    // The index is the rule's position in its list plus the base, so the third input rule gives
    // #x6002.
    out.element(12, "Index", "#x" + hex(kind.entryIndexBase + static_cast<std::int64_t>(index), 4));
    out.element(12, "SubIndex", "0");
    out.element(12, "BitLen", std::to_string(rule.Length));
    // Only the name is escaped; the data type is written as held in the rule.
    out.element(12, "Name", xmlText(rule.Name));
    out.element(12, "DataType", rule.DataType);
    out.close(10, "Entry");
    out.blank();
}

void writePdos(Lines& out, const PdoKind& kind, const std::vector<TEtherCAT_Rule>& rules)
{
    // PDO n gets index base + n and the direction's n-th name, so the second output PDO is #x1601.
    const std::vector<std::vector<PdoSlot>> pdos = pdoLayout(rules);
    for (std::size_t pdo = 0; pdo < pdos.size(); ++pdo) {
        out.open(8, kind.tag,
                 "Mandatory=\"true\" Fixed=\"true\" Sm=\"" + std::string(kind.syncManager) + "\"");
        out.element(10, "Index", "#x" + hex(kind.pdoIndexBase + static_cast<std::int64_t>(pdo), 4));
        out.element(10, "Name", pdoName(kind.direction, pdo));
        out.blank();
        for (const PdoSlot& slot : pdos[pdo]) {
            // Each slot is written in layout order, either as a filler of its bit count or as the
            // entry of the rule it points to.
            if (slot.fillerBits != 0)
                writeFiller(out, slot.fillerBits);
            else
                writeEntry(out, kind, slot.rule, rules[slot.rule]);
        }
        out.close(8, kind.tag);
    }
}

// The synchronisation modes: free run on the sync manager event, and
// distributed clocks.
struct OpMode
{
    const char* name;
    const char* description;
    const char* assignActivate;
};

// Both modes use zero sync cycle and shift times; they differ in name, description and the
// AssignActivate value.
constexpr std::array<OpMode, 2> kOpModes = {
    {{"Synchron", "SM-Synchron", "#x0"}, {"DC", "DC-Synchron", "#x300"}}};

void writeTail(Lines& out, const EsiDescription& esi)
{
    out.open(8, "Mailbox", R"(DataLinkLayer="true")");
    out.line(10, "<EoE />");
    out.line(10, R"(<CoE SdoInfo="true" SegmentedSdo="true" CompleteAccess="true" />)");
    out.line(10, "<FoE />");
    out.close(8, "Mailbox");
    out.open(8, "Dc");
    for (const OpMode& mode : kOpModes) {
        out.open(10, "OpMode");
        out.element(12, "Name", mode.name);
        out.element(12, "Desc", mode.description);
        out.element(12, "AssignActivate", mode.assignActivate);
        out.element(12, "CycleTimeSync0", "0", R"(Factor="1")");
        out.element(12, "ShiftTimeSync0", "0");
        out.element(12, "CycleTimeSync1", "0", R"(Factor="1")");
        out.close(10, "OpMode");
    }
    out.close(8, "Dc");
    out.open(8, "Eeprom");
    // The same EEPROM size that esiWarnings compares the description estimate against.
    out.element(10, "ByteSize", std::to_string(kEepromBytes));
    // The node address enters ConfigData through aliasText, between fixed hex digits.
    out.element(10, "ConfigData", "800F00CC8813ff00" + aliasText(esi.nodeAddress) + "00800000");
    out.close(8, "Eeprom");
    out.element(8, "ImageData16x14", esiIconHex());
    out.close(6, "Device");
    out.close(4, "Devices");
    out.close(2, "Descriptions");
    out.close(0, "EtherCATInfo");
}

// Enough room for the fixed lines with their three icons and for every
// entry with its filler, so that the text is built without copying it again.
std::size_t expectedSize(const EsiDescription& esi)
{
    constexpr std::size_t kFixedLines = 5000;
    constexpr std::size_t kPerEntry = 400;
    // Counts the icon text three times, once per ImageData16x14 element written.
    std::size_t size = kFixedLines + 3 * esiIconHex().size() + 2 * esi.productName.size();
    for (const auto* rules : {&esi.outputRules, &esi.inputRules}) {
        for (const TEtherCAT_Rule& rule : *rules)
            size += kPerEntry + rule.Name.size();
    }
    return size;
}

} // namespace

std::string xmlText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    // The index advances by each decoded character's length, so the loop relies on that length
    // being at least 1.
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Character c = decodeUtf8(text, i);
        i += c.length;
        switch (c.codePoint) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        // Quotes are escaped as well, so the result could also stand inside a double-quoted
        // attribute; apostrophes are left as they are.
        case '"':
            out += "&quot;";
            break;
        default:
            appendUtf8(out, isXmlCharacter(c.codePoint) ? c.codePoint : kReplacementCharacter);
        }
    }
    return out;
}

std::string esiText(const EsiDescription& esi)
{
    // Reserving the estimate up front lets the appends avoid repeated reallocation; a longer text
    // still works, only growing the buffer.
    Lines out(expectedSize(esi));
    writeHead(out, esi, xmlText(esi.productName));
    writePdos(out, kRxPdo, esi.outputRules);
    writePdos(out, kTxPdo, esi.inputRules);
    writeTail(out, esi);
    return out.take();
}

} // namespace cfq

/*
 * Builds the three project documents in a fresh temporary folder the way the editors lay them out,
 * so tests can compile them or produce the ESI text. Each write method starts a pugixml document
 * through startDocument, fills it with appendRows, appendGroups or text elements, and saves it to
 * the matching path from documents(). A test writes the documents it needs and then calls compile
 * or esi, which read them from that folder. The bin subfolder exists from construction on. The
 * little-endian readers and slice let tests pick apart the compiled image bytes.
 */
#include "support/ProjectFixture.h"

#include "esi/EsiFile.h"
#include "files/Xml.h"
#include "i18n/TextTable.h"
#include "model/ModelIdentity.h"

#include <gtest/gtest.h>

namespace cfq::test {
namespace {

// Gives the length the variable editor stores for a type the test left without one. For example
// "UInt16" gives "2", while "String" or any type not listed falls through to "10".
std::string editorLength(const std::string& type)
{
    if (type == "Bool" || type == "Int8" || type == "UInt8")
        return "1";
    if (type == "Int16" || type == "UInt16")
        return "2";
    if (type == "Int32" || type == "UInt32" || type == "Float32")
        return "4";
    return "10";
}

void appendRows(pugi::xml_node direction, const std::vector<Variable>& rows)
{
    for (const Variable& variable : rows) {
        pugi::xml_node row = direction.append_child("row");
        row.append_attribute("Enable") = variable.enable.c_str();
        row.append_attribute("Type") = variable.type.c_str();
        // A length given by the test is written as it is; only an empty one is replaced by the
        // editor's default.
        row.append_attribute("Length") =
            (variable.length.empty() ? editorLength(variable.type) : variable.length).c_str();
        row.append_attribute("Name") = variable.name.c_str();
        // Without a value the attribute is left out entirely, which is not the same as an empty
        // InitValue.
        if (variable.initValue)
            row.append_attribute("InitValue") = variable.initValue->c_str();
        row.append_attribute("Position") = variable.position.c_str();
        row.append_attribute("BitStart") = variable.bitStart.c_str();
        // Group and Mnemonic are written empty on every row, as the editor's rows carry them.
        row.append_attribute("Group") = "";
        row.append_attribute("Mnemonic") = "";
    }
}

void appendGroups(pugi::xml_node direction, const std::vector<Group>& groups)
{
    for (const Group& group : groups) {
        pugi::xml_node row = direction.append_child("row");
        row.append_attribute("Group_Name") = group.name.c_str();
        row.append_attribute("Num_Variables") = group.count.c_str();
        row.append_attribute("Mnemonic") = "";
    }
}

// The root element, then the version comment, as every project document.
pugi::xml_node startDocument(pugi::xml_document& document, const char* root)
{
    pugi::xml_node element = document.append_child(root);
    document.append_child(pugi::node_comment).set_value(model::kVersionComment);
    // Callers get the root element to fill; the version comment stays a top-level sibling after
    // it.
    return element;
}

void save(const pugi::xml_document& document, const std::filesystem::path& file)
{
    // On failure the assertion only returns from this helper; the calling test is marked failed
    // but goes on.
    ASSERT_TRUE(xml::save(document, file).ok());
}

} // namespace

ProjectFolder::ProjectFolder()
{
    std::filesystem::create_directories(m_dir.path() / "bin");
}

ProjectFiles ProjectFolder::documents() const
{
    return {folder() / "ParGen.xml", folder() / "EtherCAT_Slave.xml", folder() / "EtherCAT_Slave_Group.xml"};
}

void ProjectFolder::writeParameters(const Elements& elements) const
{
    pugi::xml_document document;
    pugi::xml_node root = startDocument(document, "Par_Gen");
    // Elements are appended in vector order, and a name that appears twice gives two elements.
    for (const auto& [name, value] : elements)
        xml::appendTextElement(root, name.c_str(), value);
    save(document, documents().parameters);
}

void ProjectFolder::writeVariables(const std::vector<Variable>& slaveToMaster,
                                   const std::vector<Variable>& masterToSlave) const
{
    pugi::xml_document document;
    pugi::xml_node variables =
        startDocument(document, "EtherCAT_Slave").append_child("EtherCAT_Slave_Variables");
    appendRows(variables.append_child("EtherCAT_Slave_To_Master"), slaveToMaster);
    appendRows(variables.append_child("EtherCAT_Master_To_Slave"), masterToSlave);
    save(document, documents().variables);
}

void ProjectFolder::writeGroups(const std::vector<Group>& slaveToMaster,
                                const std::vector<Group>& masterToSlave) const
{
    pugi::xml_document document;
    pugi::xml_node root = startDocument(document, "PROFINET_Master_to_Modbus_TCP_Master");
    appendGroups(root.append_child("Slave_to_Master"), slaveToMaster);
    appendGroups(root.append_child("Master_to_Slave"), masterToSlave);
    save(document, documents().groups);
}

void ProjectFolder::writeDocument(const std::string& fileName, const std::string& text) const
{
    cfq::test::writeFile(folder() / fileName, text);
}

Result<DeviceImages> ProjectFolder::compile() const
{
    // Built once per process and shared by every compile call; the table holds the English texts,
    // which englishText also reads.
    static const TextTable texts = [] {
        TextTable table;
        table.resetToEnglish();
        return table;
    }();
    return compileDeviceImages(documents(), ".", texts);
}

std::string ProjectFolder::esi() const
{
    const auto text = esiFileText(documents());
    // A failure is recorded with its error text, and the test goes on with an empty string.
    EXPECT_TRUE(text.ok()) << (text.ok() ? "" : text.error());
    return text.ok() ? text.value() : std::string();
}

std::uint32_t le32(const Bytes& bytes, std::size_t offset)
{
    // Combines two 16-bit reads. For example, bytes 01 02 03 04 at the offset give 0x04030201.
    return static_cast<std::uint32_t>(le16(bytes, offset)) |
           static_cast<std::uint32_t>(le16(bytes, offset + 2)) << 16;
}

std::uint16_t le16(const Bytes& bytes, std::size_t offset)
{
    // The byte at the offset is the low half, so bytes 0x34 then 0x12 read as 0x1234.
    return static_cast<std::uint16_t>(bytes.at(offset) | bytes.at(offset + 1) << 8);
}

Bytes slice(const Bytes& bytes, std::size_t offset, std::size_t count)
{
    // Callers must keep offset + count within the bytes; the range is taken as given.
    return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                 bytes.begin() + static_cast<std::ptrdiff_t>(offset + count));
}

const std::string& englishText(int index)
{
    return builtinText(index);
}

} // namespace cfq::test

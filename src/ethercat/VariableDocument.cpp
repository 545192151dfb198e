/*
 * Reads and writes the two variable tables as one XML document through pugixml: a variables
 * element holding a Slave To Master and a Master To Slave element, each with one row element per
 * row of the table proper and its cells as attributes. kColumns drives both the read and the
 * write, and carries() drops InitValue for Master To Slave on both sides, so what a save writes
 * reads back into the same cells. loadVariables resets both tables before reading, so rows the
 * file lacks come back ticked and empty, and only then derives groups and placement.
 */
#include "ethercat/VariableDocument.h"

#include "ethercat/Direction.h"
#include "ethercat/DocumentNames.h"
#include "ethercat/Placement.h"
#include "ethercat/VariableTypes.h"
#include "files/Xml.h"
#include "model/ModelIdentity.h"

namespace cfq {
namespace {

using namespace variable_doc;

// The attributes after Enable, in the order they are written.
struct Column
{
    const char* attribute;
    VarField field;
};

// A written row's attributes follow this order. Group is written, but readRow never reads it back:
// loadVariables derives it with fillGroupColumn.
constexpr Column kColumns[] = {
    {kType, VarField::Type},           {kLength, VarField::Length},     {kName, VarField::Name},
    {kInitValue, VarField::InitValue}, {kPosition, VarField::Position}, {kBitStart, VarField::StartBit},
    {kGroup, VarField::Group},         {kMnemonic, VarField::Mnemonic},
};

bool carries(const Column& column, Direction direction)
{
    // InitValue is the only column that depends on the direction: Slave To Master carries all
    // eight attributes, Master To Slave seven.
    return direction == Direction::SlaveToMaster || column.field != VarField::InitValue;
}

void readRow(pugi::xml_node node, VariableTable& table, int index, Direction direction)
{
    // Only the exact text "N" unticks a row; "n", "No" or any other value leaves it ticked.
    table.setEnabled(index, xml::attributeText(node, kEnable) != "N");
    const std::string type = xml::attributeText(node, kType);
    table.setCell(index, VarField::Type, type);
    // This runs before the loop, so the Length stored in the document overwrites the type's
    // default Length while the editability still comes from the type. A type outside the list
    // leaves the Length to the stored attribute alone.
    VarSetLength(table, index, type);
    for (const Column& column : kColumns) {
        // The Type is in place already; the Group is derived, never read.
        const bool derivedOrDone = column.field == VarField::Type || column.field == VarField::Group;
        if (!derivedOrDone && carries(column, direction))
            table.setCell(index, column.field, xml::attributeText(node, column.attribute));
    }
}

void readDirection(pugi::xml_node rows, VariableTable& table, Direction direction)
{
    int index = 0;
    // index counts element rows only, so a comment between rows does not shift the rows after it;
    // elements after the 256th are ignored.
    for (pugi::xml_node node = rows.first_child(); node && index < kVariableRows;
         node = node.next_sibling()) {
        // A comment or text between rows is no variable.
        if (node.type() == pugi::node_element)
            readRow(node, table, index++, direction);
    }
}

void writeDirection(pugi::xml_node parent, const char* name, const VariableTable& table, Direction direction)
{
    pugi::xml_node rows = parent.append_child(name);
    // Only the rows before the first row with a blank Type are written, so any rows below such a
    // gap are not saved.
    const int length = tableLength(table);
    for (int index = 0; index < length; ++index) {
        pugi::xml_node row = rows.append_child(kRow);
        row.append_attribute(kEnable).set_value(table.enabled(index) ? "Y" : "N");
        for (const Column& column : kColumns) {
            if (carries(column, direction))
                row.append_attribute(column.attribute).set_value(table.cell(index, column.field).c_str());
        }
    }
}

} // namespace

void resetTable(VariableTable& table)
{
    for (int index = 0; index < kVariableRows; ++index) {
        table.setEnabled(index, true);
        for (int field = 0; field < kVarFieldCount; ++field)
            table.setCell(index, static_cast<VarField>(field), {});
    }
}

void readVariableDocument(const pugi::xml_document& document, const VariableTables& tables)
{
    // When the container is missing, pugixml's null node has no children, so both readDirection
    // loops read nothing.
    const pugi::xml_node variables = xml::childElement(xml::firstTopLevelNode(document), kVariables);
    readDirection(xml::childElement(variables, kSlaveToMaster), tables.slaveToMaster,
                  Direction::SlaveToMaster);
    readDirection(xml::childElement(variables, kMasterToSlave), tables.masterToSlave,
                  Direction::MasterToSlave);
}

Status loadVariables(const std::filesystem::path& file, const VariableTables& tables,
                     const GroupSnapshot& groups)
{
    resetTable(tables.slaveToMaster);
    resetTable(tables.masterToSlave);
    std::error_code error;
    // With the error_code overload, a failure to check existence counts as no file: the tables
    // stay reset, and groups and placement still run.
    if (std::filesystem::exists(file, error)) {
        auto document = xml::load(file);
        // Returning here skips fillGroupColumn and placeVariables, so after a parse failure the
        // tables are left reset, with no groups assigned.
        if (!document)
            return Status::failure(document.error());
        readVariableDocument(*document.value(), tables);
    }
    fillGroupColumn(tables.slaveToMaster, groups.Group_StoM);
    placeVariables(tables.slaveToMaster);
    fillGroupColumn(tables.masterToSlave, groups.Group_MtoS);
    placeVariables(tables.masterToSlave);
    return {};
}

void buildVariableDocument(pugi::xml_document& document, const VariableTable& slaveToMaster,
                           const VariableTable& masterToSlave)
{
    // The reset drops earlier content, so a reused document holds only this build.
    document.reset();
    pugi::xml_node root = document.append_child(kRoot);
    // The version comment goes in as a sibling after the root element, not inside it.
    document.append_child(pugi::node_comment).set_value(model::kVersionComment);
    pugi::xml_node variables = root.append_child(kVariables);
    writeDirection(variables, kSlaveToMaster, slaveToMaster, Direction::SlaveToMaster);
    writeDirection(variables, kMasterToSlave, masterToSlave, Direction::MasterToSlave);
}

Status saveVariables(const std::filesystem::path& file, const VariableTable& slaveToMaster,
                     const VariableTable& masterToSlave)
{
    pugi::xml_document document;
    buildVariableDocument(document, slaveToMaster, masterToSlave);
    return xml::save(document, file);
}

} // namespace cfq

/*
 * Lays out a table's enabled variables in process-data bytes and fills its Position, Start Bit and
 * Group columns. placeVariables walks the rows in order with one Cursor. Each Bool takes the next
 * bit of an open run; any other type closes the run, moves to the next whole byte and takes its
 * byte size. Disabled rows get position 0 and bit 0. Both functions write through setCell and mark
 * each row whose cell text changed.
 */
#include "ethercat/Placement.h"

#include "base/WholeNumber.h"
#include "ethercat/GroupClaims.h"
#include "ethercat/VariableTypes.h"

#include <charconv>
#include <cstdint>

namespace cfq {
namespace {

// Decimal text of a number without leading zeros, held without allocation.
class DecimalText
{
  public:
    explicit DecimalText(std::int64_t value)
    {
        // The decimal text of any int64 is at most 20 characters with its sign, so the 24-byte
        // buffer always holds it.
        m_length = static_cast<std::size_t>(std::to_chars(m_digits, m_digits + sizeof m_digits, value).ptr -
                                            m_digits);
    }
    std::string_view view() const { return {m_digits, m_length}; }

  private:
    char m_digits[24]{};
    std::size_t m_length = 0;
};

// The running state of the placement: the next free byte, the next bit of
// the current Bool run and whether a run is open.
struct Cursor
{
    std::int64_t byte = 0;
    int bit = 0;
    bool inBitRun = false;
};

struct Place
{
    std::int64_t position;
    int startBit;
};

Place placeBool(Cursor& cursor)
{
    // A new run starts at bit 0 of the current byte, and the cursor then points at bit 1.
    if (!cursor.inBitRun) {
        cursor.inBitRun = true;
        cursor.bit = 1;
        return {cursor.byte, 0};
    }
    const Place place{cursor.byte, cursor.bit};
    // After bit 7, the run continues at bit 0 of the next byte. For example, 9 Bools from byte 4
    // take bits 4.0 to 4.7 and then 5.0.
    if (++cursor.bit == 8) {
        cursor.bit = 0;
        ++cursor.byte;
    }
    return place;
}

Place placeBytes(Cursor& cursor, std::int64_t size)
{
    if (cursor.inBitRun) {
        cursor.inBitRun = false;
        // A partly filled byte is closed: 3 Bools at byte 0 leave bit 3, so the next variable
        // starts at byte 1. After exactly 8 Bools the bit is 0 and the byte has already moved on.
        if (cursor.bit > 0)
            ++cursor.byte;
        cursor.bit = 0;
    }
    const Place place{cursor.byte, 0};
    cursor.byte += size;
    return place;
}

bool writePlace(VariableTable& table, int index, Place place)
{
    const bool positionChanged = table.setCell(index, VarField::Position, DecimalText(place.position).view());
    const bool bitChanged = table.setCell(index, VarField::StartBit, DecimalText(place.startBit).view());
    // Both setCell calls run before the result is combined, so each cell is written even when the
    // first one changed.
    return positionChanged || bitChanged;
}

} // namespace

ChangedRows placeVariables(VariableTable& table)
{
    ChangedRows changed;
    Cursor cursor;
    for (int index = 0; index < kVariableRows; ++index) {
        const std::string typeName = table.cell(index, VarField::Type);
        // Rows after the table's end are left untouched.
        if (endsTable(typeName))
            break;
        // A disabled row keeps this place, so its cells are reset to 0 and 0.
        Place place{0, 0};
        if (table.enabled(index)) {
            const VarType* type = findVarType(typeName);
            if (type && type->size == VarSize::Bit) {
                place = placeBool(cursor);
            } else {
                // A type that is unknown or not fixed in size takes its size from Length, where
                // unreadable text gives 0; a fixed type passes 0 and byteSize uses the type alone.
                const bool sizedByLength = !type || type->size != VarSize::Fixed;
                const std::int64_t length =
                    sizedByLength ? readInt32Or(table.cell(index, VarField::Length), 0) : 0;
                place = placeBytes(cursor, byteSize(type, length));
            }
        }
        if (writePlace(table, index, place))
            changed.set(static_cast<std::size_t>(index));
    }
    return changed;
}

ChangedRows fillGroupColumn(VariableTable& table, const std::vector<TGroup>& groups)
{
    ChangedRows changed;
    const GroupClaims claims(groups);
    std::size_t enabledIndex = 0;
    for (int index = 0; index < kVariableRows; ++index) {
        // Stays empty for disabled or unclaimed rows, which clears their Group cell.
        std::string_view name;
        if (table.enabled(index)) {
            // enabledIndex counts only enabled rows, so a disabled row uses up no place in a
            // group's claim.
            if (const std::optional<std::size_t> group = claims.claimingGroup(enabledIndex++))
                name = claims.names()[*group];
        }
        if (table.setCell(index, VarField::Group, name))
            changed.set(static_cast<std::size_t>(index));
    }
    return changed;
}

} // namespace cfq

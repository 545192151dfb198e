/*
 * Looks up entries of kVarTypes by name and derives a variable's size in image bytes and a row's
 * Length from its type. findVarType matches table cells exactly, while findVarTypeIgnoringCase
 * accepts the looser spellings of imported text.
 */
#include "ethercat/VariableTypes.h"

#include "base/TextTrim.h"

#include <algorithm>

namespace cfq {

const VarType* findVarType(std::string_view name)
{
    for (const VarType& type : kVarTypes) {
        // The compare is exact: "bool" or " Bool" finds nothing.
        if (sameText(type.name, name))
            return &type;
    }
    return nullptr;
}

const VarType* findVarTypeIgnoringCase(std::string_view text)
{
    const std::string_view name = trimmedOfControl(text);
    for (const VarType& type : kVarTypes) {
        if (equalsIgnoringAsciiCase(type.name, name))
            return &type;
    }
    return nullptr;
}

std::int64_t byteSize(const VarType* type, std::int64_t length)
{
    // A negative Length (only a hand-edited document holds one) takes no
    // space rather than moving the next variable back over earlier ones.
    const std::int64_t bytes = std::max<std::int64_t>(length, 0);
    if (!type)
        return bytes;
    // For example, a String of Length 10 takes 11 bytes, an Array of Length 10 takes 10, and an
    // Int16 takes 2 whatever its Length.
    switch (type->size) {
    case VarSize::Fixed:
        return type->bytes;
    case VarSize::LengthAndZero:
        return bytes + 1;
    case VarSize::Length:
        return bytes;
    // A Bool takes no whole byte, so it falls through to 0.
    case VarSize::Bit:
        break;
    }
    return 0;
}

void VarSetLength(VariableTable& table, int index, std::string_view typeName)
{
    if (const VarType* type = findVarType(typeName)) {
        table.setCell(index, VarField::Length, type->lengthText);
        table.setLengthEditable(index, type->lengthEditable);
    }
}

void setLengthEditability(VariableTable& table, int index, std::string_view typeName)
{
    if (const VarType* type = findVarType(typeName))
        table.setLengthEditable(index, type->lengthEditable);
}

} // namespace cfq

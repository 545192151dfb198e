/*
 * Maps between type codes, Type texts and fixed sizes by searching the kVarTypes list. A code with
 * no entry gives an empty name or a size of 0.
 */
#include "deviceimage/DeviceTypes.h"

namespace cfq {
namespace {

const VarType* typeWithCode(DataType code)
{
    // Linear search; if the list repeats a code, the first matching entry wins.
    for (const VarType& type : kVarTypes) {
        if (type.code == code)
            return &type;
    }
    return nullptr;
}

} // namespace

DataType dataTypeOf(std::string_view typeName)
{
    const VarType* type = findVarType(typeName);
    return type ? type->code : DataType::Unknown;
}

std::string_view typeNameOf(DataType code)
{
    const VarType* type = typeWithCode(code);
    return type ? type->name : std::string_view();
}

std::uint8_t fixedSizeOf(DataType code)
{
    const VarType* type = typeWithCode(code);
    return type ? static_cast<std::uint8_t>(type->bytes) : 0;
}

} // namespace cfq

#pragma once

#include <string>

namespace cfq {

// What the user chose in the update dialog. The device address is kept in
// the settings; the operations and the read-back are kept for the run only.
struct UpdateChoices
{
    std::string Device_IP_Address;
    int Update_Option = 0;
    bool Read_Back = true;
};

} // namespace cfq

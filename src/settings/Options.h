#pragma once

#include "gridkit/TableOptions.h"

#include <string>

namespace cfq {

// The software options of the Options dialog, kept in the settings file.
struct Options
{
    std::string Language_Name;
    bool Enable_Internet = false;
    bool Enable_Update = false;
    TableOptions tables;
};

} // namespace cfq

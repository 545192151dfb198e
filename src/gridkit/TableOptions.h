#pragma once

namespace cfq {

// How the table editors answer Enter and a double click on a column's
// header (see moveOnEnter and fitColumnOnHeaderDoubleClick).
struct TableOptions
{
    bool Enable_Jump_Field_Tables = false;
    bool Double_Click_Auto_Size = false;
};

} // namespace cfq

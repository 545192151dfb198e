#pragma once

#include "SilentMessages.h"
#include "app/AppState.h"
#include "ethercat/VariableTable.h"
#include "ethercat/gui/VariableEditor.h"

// The variable editor of the window benchmarks, built as the main window
// builds it and shown on a project folder of full tables (256 rows per
// direction, 16 groups of 16).
namespace cfq::bench {

// A full table: every type in turn, String and Array of Length 4.
void fillEveryType(VariableTable& table);
// The largest image a direction can have: 256 Strings of Length 255, 65536
// bytes.
void fillLargest(VariableTable& table);

using Filler = void (*)(VariableTable&);

struct OpenEditor
{
    explicit OpenEditor(const char* folder = "cfq-bench-editor", Filler fillTables = fillEveryType);

    SilentMessages messages;
    AppState state;
    VariableEditor dialog{state.Text_Table,     state.rowClipboard,     state.project,
                          state.options.tables, Services{messages, {}}, nullptr};
    StringGridWidget* grid = nullptr;
};

} // namespace cfq::bench

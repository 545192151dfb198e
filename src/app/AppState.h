#pragma once

#include "files/ProgramFolders.h"
#include "gridkit/RowClipboard.h"
#include "i18n/TextTable.h"
#include "projects/OpenProject.h"
#include "settings/Options.h"
#include "update/UpdateChoices.h"

namespace cfq {

// The one process-wide record of the configurator, filled by the start-up
// sequence. The main window hands each window the parts it uses.
struct AppState
{
    ProgramFolders folders;
    OpenProject project;
    UpdateChoices update;
    Options options;
    TextTable Text_Table;
    RowClipboard rowClipboard;

    const std::string& text(TextId id) const { return Text_Table[id]; }
};

} // namespace cfq

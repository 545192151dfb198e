/*
 * Reads and writes the active tab's variable table as a CSV file. The grid picks the direction, a
 * file dialog picks the path, and an import replaces the table only after the user agrees to the
 * count of variables read. Group assignment and Place then run again on the new rows.
 */
#include "ethercat/VariableCsv.h"
#include "ethercat/gui/VariableEditor.h"
#include "gridkit/gui/StringGridWidget.h"
#include "i18n/TextTable.h"
#include "platform/AtomicFile.h"
#include "platform/MessageService.h"
#include "state/AppState.h"

#include <filesystem>

// Import CSV and Export CSV: the active tab's table to and from the CSV files
// in which I/O lists are kept.
namespace cfq {
namespace {

constexpr const char* kCsvFilter = "CSV File (*.csv)|*.csv";
constexpr const char* kCsvExtension = "csv";

} // namespace

void VariableEditor::Btn_ImportCsvClick()
{
    StringGridWidget& grid = activeGrid();
    // The grid is compared by address: the ASG_SlaveMaster grid gives the slave-to-master
    // direction, and any other grid gives master-to-slave.
    const Direction direction =
        &grid == ASG_SlaveMaster ? Direction::SlaveToMaster : Direction::MasterToSlave;
    const auto source = m_services.messages.openFileName({m_state.Project_Path, kCsvFilter});
    if (!source)
        return;
    // The read is capped at kLargestCsvFile. On a failure the error is shown and the table is left
    // untouched.
    const Result<std::string> bytes = readWholeFile(*source, kLargestCsvFile);
    if (!bytes) {
        m_services.messages.error(bytes.error());
        return;
    }
    // A parse failure is turned into text through the text table, and nothing in the grid changes.
    const CsvImport imported = readVariableCsv(bytes.value(), direction);
    if (imported.failure) {
        m_services.messages.error(imported.failure->message(m_state.Text_Table));
        return;
    }
    const int count = static_cast<int>(imported.variables.size());
    // The question carries the number of variables parsed. With No, the file is dropped.
    if (!m_services.messages.question(withNumber(m_state.text(TextId::CsvReplaceQuestion), count)))
        return;
    {
        // Inside the bulk change the table is overwritten and every row from 1 to kVariableRows
        // gets its read-only flags back. Groups and Place are computed after the bulk change ends,
        // on the finished rows.
        const GridWidget::BulkChange bulk(grid);
        applyImportedVariables(table(grid), imported.variables);
        for (int row = 1; row <= kVariableRows; ++row)
            restoreRowAccess(grid, row);
    }
    assignGroups(grid);
    Place(grid);
}

void VariableEditor::Btn_ExportCsvClick()
{
    StringGridWidget& grid = activeGrid();
    const Direction direction =
        &grid == ASG_SlaveMaster ? Direction::SlaveToMaster : Direction::MasterToSlave;
    const auto target = m_services.messages.saveFileName({m_state.Project_Path, kCsvFilter, kCsvExtension});
    if (!target)
        return;
    // An error from exists counts as no file, so no overwrite question is asked.
    std::error_code error;
    if (std::filesystem::exists(*target, error) &&
        !m_services.messages.question(m_state.text(TextId::OverwriteFileQuestion)))
        return;
    // Only a failed write is reported. A successful one shows nothing here.
    if (const Status written = writeFileAtomically(*target, writeVariableCsv(table(grid), direction));
        !written)
        m_services.messages.error(written.error());
}

} // namespace cfq

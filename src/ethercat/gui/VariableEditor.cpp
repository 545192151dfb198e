/*
 * A dialog that edits two variable tables, one per direction, each shown in a grid with its own
 * undo history, beside a process-data map of the active grid. Opening (showEvent, then FormShow)
 * loads groups and variables, resets cell access and histories, and draws the map. Most edits
 * follow one order: change the table, assign groups, Place to recompute positions and redraw the
 * map, size and warnings, then record the undo step. OK checks both tables and saves them, and
 * Cancel asks before it discards edits.
 */
#include "ethercat/gui/VariableEditor.h"

#include "base/MessageService.h"
#include "esi/EsiWarnings.h"
#include "ethercat/GroupDocument.h"
#include "ethercat/MoveRow.h"
#include "ethercat/Placement.h"
#include "ethercat/VariableBlockPaste.h"
#include "ethercat/VariableCsv.h"
#include "ethercat/VariableDocument.h"
#include "ethercat/VariableTypes.h"
#include "ethercat/VariableValidation.h"
#include "ethercat/VariableWorkbook.h"
#include "ethercat/gui/ProcessDataMapWidget.h"
#include "ethercat/gui/SpreadsheetClipboard.h"
#include "files/UnreadableDocument.h"
#include "gridkit/RowOperations.h"
#include "gridkit/gui/GridAdapters.h"
#include "gridkit/gui/StringGridWidget.h"
#include "i18n/TextTable.h"

#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStringList>
#include <QTabWidget>
#include <algorithm>
#include <array>

namespace cfq {
namespace {

// The read-only flags the row's cells had when the grid was created.
void applyColumnAccess(StringGridWidget& grid, int row)
{
    // Column 0 keeps its state. Every other cell of the row gets its column's read-only flag back.
    for (int column = 1; column < grid.gridColumnCount(); ++column)
        grid.setReadOnly(column, row, grid.gridColumn(column).readOnly);
}

} // namespace

VariableEditor::VariableEditor(const TextTable& textTable, RowClipboard& rowClipboard,
                               const OpenProject& project, const TableOptions& tableOptions,
                               Services services, QWidget* parent)
    : QDialog(parent), m_textTable(textTable), m_rowClipboard(rowClipboard), m_project(project),
      m_tableOptions(tableOptions), m_services(std::move(services)), m_texts(textTable)
{
    FormCreate();
}

VariableEditor::~VariableEditor() = default;

void VariableEditor::Set_Lang()
{
    m_texts.apply();
}

std::vector<int> VariableEditor::textIndices() const
{
    std::vector<int> indices = m_texts.indices();
    appendTextIndices(indices,
                      {TextId::VariableDeleteQuestion, TextId::MapSize, TextId::OverwriteFileQuestion,
                       TextId::VariablesUnreadable, TextId::VariablesKeptAs, TextId::DiscardChangesQuestion,
                       TextId::FileWritten});
    appendTextIndices(indices, variableCheckTexts());
    appendTextIndices(indices, rowPasteTexts());
    appendTextIndices(indices, csvImportTexts());
    appendTextIndices(indices, workbookTexts());
    appendTextIndices(indices, variableBlockPasteTexts());
    return indices;
}

VariableTable& VariableEditor::table(const StringGridWidget& grid)
{
    // Any grid other than ASG_SlaveMaster maps to the master-to-slave side, as in the lookups
    // below.
    return &grid == ASG_SlaveMaster ? *m_slaveToMasterTable : *m_masterToSlaveTable;
}

StringGridWidget& VariableEditor::activeGrid() const
{
    // Tab 0 holds the Slave To Master grid, as the frame lays it out.
    return m_frame.tabs->currentIndex() == 0 ? *ASG_SlaveMaster : *ASG_MasterSlave;
}

const std::vector<TGroup>& VariableEditor::groupsOf(const StringGridWidget& grid) const
{
    return &grid == ASG_SlaveMaster ? Groups.Group_StoM : Groups.Group_MtoS;
}

Direction VariableEditor::directionOf(const StringGridWidget& grid) const
{
    return &grid == ASG_SlaveMaster ? Direction::SlaveToMaster : Direction::MasterToSlave;
}

GridUndo& VariableEditor::undoOf(const StringGridWidget& grid)
{
    return &grid == ASG_SlaveMaster ? *m_slaveToMasterUndo : *m_masterToSlaveUndo;
}

void VariableEditor::recordChange(StringGridWidget& grid)
{
    undoOf(grid).record();
}

void VariableEditor::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window restored by the system is no new opening.
    if (event->spontaneous())
        return;
    // The split widths depend on the dialog's size, which is final only once it is shown.
    showGridsWhole(m_map, *m_frame.tabs, {ASG_SlaveMaster, ASG_MasterSlave});
    FormShow();
}

void VariableEditor::restoreRowAccess(StringGridWidget& grid, int row)
{
    applyColumnAccess(grid, row);
    VariableTable& rows = table(grid);
    // Grid rows count from 1 and table rows from 0, so grid row 1 is table row 0. Whether Length
    // is editable follows the row's type.
    setLengthEditability(rows, row - 1, rows.cell(row - 1, VarField::Type));
}

void VariableEditor::FormShow()
{
    const Result<GroupLists> groups = loadGroupLists(m_project.files.groups);
    // A group file that fails to load leaves an empty snapshot.
    Groups = groups.ok() ? toGroupSnapshot(groups.value()) : GroupSnapshot{};
    m_productName = esiProductName(m_project.files.parameters);

    Status loaded;
    {
        const GridWidget::BulkChange slaveToMasterBulk(*ASG_SlaveMaster);
        const GridWidget::BulkChange masterToSlaveBulk(*ASG_MasterSlave);
        // Every opening starts from the grids as created: a row that a Delete
        // left read-only at the bottom is editable again.
        for (StringGridWidget* grid : {ASG_SlaveMaster, ASG_MasterSlave}) {
            for (int row = 1; row <= kVariableRows; ++row)
                applyColumnAccess(*grid, row);
        }
        // Both tables load while both grids are held in a bulk change. The groups just read are
        // passed along.
        loaded =
            loadVariables(m_project.files.variables, {*m_slaveToMasterTable, *m_masterToSlaveTable}, Groups);
    }
    // A broken document leaves its tables (or groups) empty; OK asks before
    // it replaces the variable document.
    if (!groups.ok())
        m_services.messages.error(groups.error());
    // OK hands this flag to saveEditorDocument.
    m_loadFailed = !loaded.ok();
    if (!loaded.ok())
        m_services.messages.error(loaded.error());
    // Paste Row treats nothing as copied until Copy Row runs again in this opening.
    Do_Copy_StM = false;
    Do_Copy_MtS = false;
    // Each opening starts without history: Cancel has discarded the last.
    m_slaveToMasterUndo->reset();
    m_masterToSlaveUndo->reset();
    // And at the first cell, whatever the last opening left selected.
    ASG_SlaveMaster->showFromTop();
    ASG_MasterSlave->showFromTop();
    activeGrid().setFocus();
    // The map, its size and the warnings show the freshly loaded tables.
    showMap();
}

void VariableEditor::assignGroups(StringGridWidget& grid)
{
    ChangedRows changed;
    {
        // The model's signals stay blocked while the table changes. refreshRows then updates only
        // the rows reported as changed.
        const QSignalBlocker quiet(grid.model());
        changed = fillGroupColumn(table(grid), groupsOf(grid));
    }
    refreshRows(grid, changed);
}

void VariableEditor::Place(StringGridWidget& grid)
{
    ChangedRows changed;
    {
        const QSignalBlocker quiet(grid.model());
        changed = placeVariables(table(grid));
    }
    refreshRows(grid, changed);
    // Every edit but Insert Row ends with Place, so the map is redrawn here
    // once per edit (and by Insert Row itself).
    showMap();
}

void VariableEditor::showMap()
{
    StringGridWidget& grid = activeGrid();
    // Only the active grid's direction is mapped. Its current row picks the outlined variable.
    m_map.Map->setMap(mapProcessData(table(grid), groupsOf(grid)));
    m_map.Map->setCurrentIndex(grid.currentRow());
    showMapSize();
}

void VariableEditor::showMapSize()
{
    m_map.L_MapSize->setText(m_texts.textOf(TextId::MapSize) + QString::number(m_map.Map->map().byteCount()));
    showEsiWarnings();
}

void VariableEditor::showEsiWarnings()
{
    const std::vector<EsiWarning> warnings =
        esiWarnings(esiDescriptionOf(m_productName, *m_slaveToMasterTable, *m_masterToSlaveTable));
    // Each row of both grids starts with an empty hint, so a row whose warning has gone is cleared
    // too. Hints are indexed by direction, then by row - 1.
    std::array<std::vector<QString>, 2> rowHints{std::vector<QString>(kVariableRows),
                                                 std::vector<QString>(kVariableRows)};
    for (const EsiWarning& warning : warnings) {
        // Only EntryTooLong marks a row. All kinds count in the label and its tool tip.
        if (warning.kind != EsiWarning::Kind::EntryTooLong)
            continue;
        QString& hint =
            rowHints[static_cast<std::size_t>(warning.direction)][static_cast<std::size_t>(warning.row - 1)];
        hint = QString::fromStdString(warningText(warning, m_textTable));
    }
    for (Direction direction : kDirections) {
        StringGridWidget& grid = direction == Direction::SlaveToMaster ? *ASG_SlaveMaster : *ASG_MasterSlave;
        for (int row = 1; row <= kVariableRows; ++row)
            grid.setRowWarning(
                row, rowHints[static_cast<std::size_t>(direction)][static_cast<std::size_t>(row - 1)]);
    }
    // The label is hidden when there are no warnings. Its tool tip lists each warning on its own
    // line.
    m_map.L_EsiWarnings->setVisible(!warnings.empty());
    m_map.L_EsiWarnings->setText(QString::fromStdString(
        withNumber(m_textTable[TextId::EsiWarningCount], static_cast<int>(warnings.size()))));
    QStringList all;
    for (const EsiWarning& warning : warnings)
        all.append(QString::fromStdString(warningText(warning, m_textTable)));
    m_map.L_EsiWarnings->setToolTip(all.join(QLatin1Char('\n')));
}

void VariableEditor::ASG_SlaveMasterComboChange(StringGridWidget& grid, int column, int row,
                                                const QString& typeName)
{
    // A combo change in any column but Type is ignored.
    if (column != kTypeColumn)
        return;
    VariableTable& rows = table(grid);
    const std::string type = typeName.toStdString();
    // The length is set for the new type, then the type is stored, then the rows are placed again.
    VarSetLength(rows, row - 1, type);
    rows.setCell(row - 1, VarField::Type, type);
    Place(grid);
    recordChange(grid);
}

void VariableEditor::ASG_SlaveMasterCellValidate(StringGridWidget& grid, int column, int)
{
    // Only Enable, Type and Length change placement, but every validated edit is recorded.
    if (column == kEnableColumn || column == kTypeColumn || column == kLengthColumn)
        Place(grid);
    recordChange(grid);
}

void VariableEditor::ASG_SlaveMasterCheckBoxChange(StringGridWidget& grid, int column, int)
{
    if (column != kEnableColumn)
        return;
    assignGroups(grid);
    Place(grid);
    recordChange(grid);
}

bool VariableEditor::Controllo_dati()
{
    const CheckResult failure = cfq::checkVariableTables(*m_slaveToMasterTable, *m_masterToSlaveTable);
    // A CheckResult that tests true carries the failure.
    if (failure)
        m_services.messages.error(failure->message(m_textTable));
    return !failure;
}

void VariableEditor::Btn_OKClick()
{
    if (!Controllo_dati())
        return;
    const std::filesystem::path& file = m_project.files.variables;
    const auto save = [&] { return saveVariables(file, *m_slaveToMasterTable, *m_masterToSlaveTable); };
    // The dialog closes only when saving reports success.
    if (saveEditorDocument(file, m_loadFailed, save, m_services.messages,
                           {m_textTable[TextId::VariablesUnreadable], m_textTable[TextId::VariablesKeptAs]}))
        accept();
}

bool VariableEditor::edited() const
{
    return m_slaveToMasterUndo->changed() || m_masterToSlaveUndo->changed();
}

void VariableEditor::reject()
{
    // Asks only when either grid has recorded a change.
    if (edited() && !m_services.messages.question(m_textTable[TextId::DiscardChangesQuestion]))
        return;
    QDialog::reject();
}

void VariableEditor::Btn_DelRowClick()
{
    StringGridWidget& grid = activeGrid();
    const int row = grid.selectedRow();
    // The row is deleted only after the user confirms.
    if (m_services.messages.question(withNumber(m_textTable[TextId::VariableDeleteQuestion], row))) {
        StringGridAdapter adapter(grid);
        const GridWidget::BulkChange bulk(grid);
        deleteGridRow(row, adapter, true);
    }
    assignGroups(grid);
    Place(grid);
    recordChange(grid);
}

void VariableEditor::Btn_InsRowClick()
{
    StringGridWidget& grid = activeGrid();
    const int row = grid.selectedRow();
    {
        StringGridAdapter adapter(grid);
        const GridWidget::BulkChange bulk(grid);
        insertGridRow(row, adapter, true);
        // Position, Start Bit and Group stay computed: a value typed there
        // would reach the document and the device image unchecked.
        restoreRowAccess(grid, row);
    }
    assignGroups(grid);
    showMap();
    recordChange(grid);
}

void VariableEditor::Btn_CopyRowClick()
{
    StringGridWidget& grid = activeGrid();
    copyGridRow(StringGridAdapter(grid), grid.selectedRow(), m_rowClipboard);
    // Exactly one flag is set, marking the grid the row was copied from.
    Do_Copy_StM = &grid == ASG_SlaveMaster;
    Do_Copy_MtS = &grid == ASG_MasterSlave;
}

void VariableEditor::Btn_PasteRowClick()
{
    StringGridWidget& grid = activeGrid();
    const int row = grid.selectedRow();
    // Each grid reads its own flag, so a row counts as copied only in the grid it came from.
    const bool copied = &grid == ASG_SlaveMaster ? Do_Copy_StM : Do_Copy_MtS;
    StringGridAdapter adapter(grid);
    if (!pasteGridRow(adapter, row, copied, m_rowClipboard, m_textTable, m_services.messages))
        return;
    VariableTable& rows = table(grid);
    // The pasted type decides whether Length can be edited.
    setLengthEditability(rows, row - 1, rows.cell(row - 1, VarField::Type));
    assignGroups(grid);
    Place(grid);
    recordChange(grid);
}

void VariableEditor::Btn_MoveClick()
{
    StringGridWidget& grid = activeGrid();
    // One handler serves both move buttons and tells them apart by sender.
    const MoveDirection direction = sender() == Btn_MoveUp ? MoveDirection::Up : MoveDirection::Down;
    // The cursor follows the moved row and keeps its column, which is never below 1.
    const int column = std::max(grid.gridCurrentColumn(), 1);
    StringGridAdapter adapter(grid);
    const int row = moveGridRow(adapter, grid.selectedRow(), direction);
    grid.setGridCurrentCell(column, row);
    assignGroups(grid);
    Place(grid);
    recordChange(grid);
}

void VariableEditor::pasteBlock(StringGridWidget& grid)
{
    const std::vector<csv::Record> block = clipboardBlock();
    // A clipboard without text gives an empty block and changes nothing.
    if (block.empty())
        return;
    CheckResult failure;
    {
        const GridWidget::BulkChange bulk(grid);
        // The block lands at the selected row's table index (selectedRow - 1) and the current
        // column, which is at least 1.
        failure = pasteVariableBlock(table(grid), directionOf(grid), grid.selectedRow() - 1,
                                     std::max(grid.gridCurrentColumn(), 1), block);
    }
    // A failed paste shows its message and skips groups, placement and the undo record.
    if (failure) {
        m_services.messages.error(failure->message(m_textTable));
        return;
    }
    assignGroups(grid);
    Place(grid);
    recordChange(grid);
}

} // namespace cfq

/*
 * Dialog that edits the group lists of both directions, one ColumnGridWidget per direction with
 * name, size and mnemonic columns. FormCreate builds the grids, buttons and one GridUndo per grid
 * a single time. Each non-spontaneous show runs FormShow, which clears and refills both grids from
 * the group document and resets their history. Cell edits, row buttons and block pastes each end
 * in recordChange, so every action becomes one undo step, and edited() reads those stacks to
 * decide whether Cancel must ask. OK validates with Controllo_dati and then saves through
 * saveEditorDocument.
 */
#include "ethercat/gui/GroupEditor.h"

#include "base/MessageService.h"
#include "ethercat/GroupBlockPaste.h"
#include "ethercat/GroupValidation.h"
#include "ethercat/gui/SpreadsheetClipboard.h"
#include "files/UnreadableDocument.h"
#include "gridkit/RowOperations.h"
#include "gridkit/gui/ColumnGridWidget.h"
#include "gridkit/gui/GridAdapters.h"
#include "i18n/TextTable.h"
#include "widgets/DialogParts.h"

#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>

namespace cfq {
namespace {

constexpr int kClientWidth = 800;
constexpr int kClientHeight = 337;
constexpr int kNumberColumnWidth = 40;

// Grid columns.
constexpr int kNameColumn = 1;
constexpr int kSizeColumn = 2;
constexpr int kMnemonicColumn = 3;

void setUpGrid(ColumnGridWidget& grid, const char* objectName)
{
    grid.setObjectName(QString::fromLatin1(objectName));
    // kMaxGroups rows behind a 40-pixel number column, then Name 300, Size 100 and Mnemonic 300
    // pixels wide.
    grid.setupGrid(kMaxGroups, kNumberColumnWidth,
                   {GridColumn{300, QColor(224, 255, 255), false, false, {}},
                    GridColumn{100, QColor(144, 238, 144), false, false, {}},
                    GridColumn{300, {}, false, false, {}}});
}

void clearGrid(ColumnGridWidget& grid)
{
    // One guard spans the whole loop, so all kMaxGroups × 3 writes form a single bulk change.
    const GridWidget::BulkChange bulk(grid);
    for (int row = 1; row <= kMaxGroups; ++row) {
        for (int column = kNameColumn; column <= kMnemonicColumn; ++column)
            grid.setGridText(column, row, QString());
    }
}

void showGroups(ColumnGridWidget& grid, const std::vector<GroupRow>& groups)
{
    const GridWidget::BulkChange bulk(grid);
    // Groups past kMaxGroups are dropped. A shorter list leaves the remaining rows as they were,
    // which is why FormShow clears the grids first.
    const int rows = std::min(static_cast<int>(groups.size()), kMaxGroups);
    for (int row = 1; row <= rows; ++row) {
        const GroupRow& group = groups[static_cast<std::size_t>(row - 1)];
        grid.setGridText(kNameColumn, row, QString::fromStdString(group.Group_Name));
        grid.setGridText(kSizeColumn, row, QString::fromStdString(group.Num_Variables));
        grid.setGridText(kMnemonicColumn, row, QString::fromStdString(group.Mnemonic));
    }
}

std::vector<GroupRow> groupsOf(const ColumnGridWidget& grid)
{
    std::vector<GroupRow> groups;
    // Blank rows are included, so the result always has kMaxGroups entries, and validation and
    // saving both see the empty rows.
    for (int row = 1; row <= kMaxGroups; ++row) {
        groups.push_back({grid.gridText(kNameColumn, row).toStdString(),
                          grid.gridText(kSizeColumn, row).toStdString(),
                          grid.gridText(kMnemonicColumn, row).toStdString()});
    }
    return groups;
}

} // namespace

GroupEditor::GroupEditor(const TextTable& textTable, RowClipboard& rowClipboard, const OpenProject& project,
                         const TableOptions& tableOptions, Services services, QWidget* parent)
    : QDialog(parent), m_textTable(textTable), m_rowClipboard(rowClipboard), m_project(project),
      m_tableOptions(tableOptions), m_services(std::move(services)), m_texts(textTable)
{
    FormCreate();
}

void GroupEditor::FormCreate()
{
    setObjectName(QStringLiteral("TFEtherCATSlave_Group"));
    applyDialogBackground(this);
    ACG_Group_StoM = new ColumnGridWidget(this);
    ACG_Group_MtoS = new ColumnGridWidget(this);
    setUpGrid(*ACG_Group_StoM, "ACG_Group_StoM");
    setUpGrid(*ACG_Group_MtoS, "ACG_Group_MtoS");
    for (ColumnGridWidget* grid : {ACG_Group_StoM, ACG_Group_MtoS})
        connectGrid(*grid);

    m_frame = layOutTableEditor(*this, *ACG_Group_StoM, *ACG_Group_MtoS);
    std::tie(Btn_OK, Btn_Cancel, Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow) =
        addRowButtons(m_frame, *this);
    Btn_Undo = addSmallPanelButton(m_frame, "Btn_Undo", icons::Picture::Undo);
    Btn_Redo = addSmallPanelButton(m_frame, "Btn_Redo", icons::Picture::Redo);
    // The callbacks are empty, so recording a step triggers nothing else in this dialog.
    m_slaveToMasterUndo = std::make_unique<GridUndo>(*ACG_Group_StoM, [] {});
    m_masterToSlaveUndo = std::make_unique<GridUndo>(*ACG_Group_MtoS, [] {});
    connectUndoGroup(*this, m_undoGroup, {&m_slaveToMasterUndo->stack(), &m_masterToSlaveUndo->stack()},
                     *m_frame.tabs, Btn_Undo, Btn_Redo);

    resize(kClientWidth, kClientHeight);
    bindTexts();
    // Runs after bindTexts so the bound texts are shown right from creation.
    Set_Lang();
}

void GroupEditor::bindTexts()
{
    m_texts.windowTitle(this, 5300);
    m_texts.text(m_frame.P_Title->L_SW_Desc, 5301);
    m_texts.tab(m_frame.tabs, 0, 5314);
    m_texts.tab(m_frame.tabs, 1, 5315);
    const struct
    {
        ColumnGridWidget* grid;
        // Four headers cover column 0, the number column, through kMnemonicColumn, matching the
        // loop from 0 to 3.
        int headers[4];
    } grids[] = {{ACG_Group_StoM, {5316, 5317, 5323, 5318}}, {ACG_Group_MtoS, {5319, 5320, 5324, 5321}}};
    for (const auto& entry : grids) {
        for (int column = 0; column <= kMnemonicColumn; ++column) {
            ColumnGridWidget* grid = entry.grid;
            m_texts.custom(entry.headers[column],
                           [grid, column](const QString& text) { grid->setColumnHeader(column, text); });
        }
    }
    // Captions 5302-5307 and hints 5308-5313.
    bindPanelTexts(m_texts, {Btn_OK, Btn_Cancel, Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow}, 5302,
                   Btn_Undo, Btn_Redo);
}

void GroupEditor::connectGrid(ColumnGridWidget& grid)
{
    connectSharedBehaviour(grid, m_tableOptions);
    ColumnGridWidget* target = &grid;
    // Each lambda captures its own grid, so a signal is handled for the grid that emitted it.
    connect(&grid, &GridWidget::cellEdited, this, [this, target] { recordChange(*target); });
    connect(&grid, &GridWidget::pasteRequested, this, [this, target] { pasteBlock(*target); });
    connect(&grid, &GridWidget::copyRequested, this, [target] { copySelectedCells(*target); });
}

// Any grid other than Slave To Master counts as Master To Slave.
void GroupEditor::recordChange(const ColumnGridWidget& grid)
{
    (&grid == ACG_Group_StoM ? m_slaveToMasterUndo : m_masterToSlaveUndo)->record();
}

void GroupEditor::Set_Lang()
{
    m_texts.apply();
}

std::vector<int> GroupEditor::textIndices() const
{
    std::vector<int> indices = m_texts.indices();
    // Adds the ids used only in messages, from this dialog and from the helpers it calls, to the
    // ids of the bound widget texts.
    appendTextIndices(indices, {TextId::GroupDeleteQuestion, TextId::GroupsUnreadable, TextId::GroupsKeptAs,
                                TextId::DiscardChangesQuestion});
    appendTextIndices(indices, groupCheckTexts());
    appendTextIndices(indices, rowPasteTexts());
    appendTextIndices(indices, groupBlockPasteTexts());
    return indices;
}

void GroupEditor::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window restored by the system is no new opening.
    if (!event->spontaneous())
        FormShow();
}

void GroupEditor::FormShow()
{
    clearGrid(*ACG_Group_StoM);
    clearGrid(*ACG_Group_MtoS);
    const Result<GroupLists> stored = loadGroupLists(m_project.files.groups);
    // Set again at every opening, so a failure is forgotten once the document reads correctly;
    // Btn_OKClick passes it to saveEditorDocument.
    m_loadFailed = !stored.ok();
    if (stored.ok()) {
        showGroups(*ACG_Group_StoM, stored.value().slaveToMaster);
        showGroups(*ACG_Group_MtoS, stored.value().masterToSlave);
    } else {
        // The grids open empty; OK asks before it replaces the document.
        m_services.messages.error(stored.error());
    }
    // Paste Row sees no copy from this dialog until Copy Row runs again in this opening.
    Do_Copy_StM = false;
    Do_Copy_MtS = false;
    // Each opening starts without history: Cancel has discarded the last.
    m_slaveToMasterUndo->reset();
    m_masterToSlaveUndo->reset();
    // And at the first cell, whatever the last opening left selected.
    ACG_Group_StoM->showFromTop();
    ACG_Group_MtoS->showFromTop();
    // Focus goes to whichever tab was left current.
    activeGrid()->setFocus();
}

GroupLists GroupEditor::gridLists() const
{
    return {groupsOf(*ACG_Group_StoM), groupsOf(*ACG_Group_MtoS)};
}

bool GroupEditor::Controllo_dati()
{
    // An empty CheckResult means every rule passed, and only the first failure is shown.
    const CheckResult failure = cfq::checkGroupLists(gridLists());
    if (failure)
        m_services.messages.error(failure->message(m_textTable));
    return !failure;
}

void GroupEditor::Btn_OKClick()
{
    if (!Controllo_dati())
        return;
    const std::filesystem::path& file = m_project.files.groups;
    // The lambda reads the grids when saveEditorDocument calls it, not when it is built.
    const auto save = [&] { return saveGroupLists(file, gridLists()); };
    if (saveEditorDocument(file, m_loadFailed, save, m_services.messages,
                           {m_textTable[TextId::GroupsUnreadable], m_textTable[TextId::GroupsKeptAs]}))
        accept();
}

bool GroupEditor::edited() const
{
    return m_slaveToMasterUndo->changed() || m_masterToSlaveUndo->changed();
}

void GroupEditor::reject()
{
    // Closes without asking when nothing changed; a "no" keeps the dialog and its edits.
    if (edited() && !m_services.messages.question(m_textTable[TextId::DiscardChangesQuestion]))
        return;
    QDialog::reject();
}

ColumnGridWidget* GroupEditor::activeGrid() const
{
    // Tab 0 holds the Slave To Master grid.
    return m_frame.tabs->currentIndex() == 0 ? ACG_Group_StoM : ACG_Group_MtoS;
}

bool& GroupEditor::copyFlag(const ColumnGridWidget* grid)
{
    // Returned by reference so that pasteGridRow can read and change the flag of the grid being
    // pasted into.
    return grid == ACG_Group_StoM ? Do_Copy_StM : Do_Copy_MtS;
}

void GroupEditor::Btn_DelRowClick()
{
    ColumnGridWidget* grid = activeGrid();
    const int row = grid->selectedRow();
    if (!m_services.messages.question(withNumber(m_textTable[TextId::GroupDeleteQuestion], row)))
        return;
    {
        ColumnGridAdapter adapter(*grid);
        const GridWidget::BulkChange bulk(*grid);
        deleteGridRow(row, adapter);
    }
    recordChange(*grid);
}

void GroupEditor::Btn_InsRowClick()
{
    ColumnGridWidget* grid = activeGrid();
    {
        ColumnGridAdapter adapter(*grid);
        const GridWidget::BulkChange bulk(*grid);
        insertGridRow(grid->selectedRow(), adapter, false);
    }
    recordChange(*grid);
}

void GroupEditor::Btn_CopyRowClick()
{
    ColumnGridWidget* grid = activeGrid();
    copyGridRow(ColumnGridAdapter(*grid), grid->selectedRow(), m_rowClipboard);
    // Exactly one flag is true afterwards, naming the grid the copy came from.
    Do_Copy_StM = grid == ACG_Group_StoM;
    Do_Copy_MtS = grid == ACG_Group_MtoS;
}

void GroupEditor::Btn_PasteRowClick()
{
    ColumnGridWidget* grid = activeGrid();
    ColumnGridAdapter adapter(*grid);
    // An undo step is recorded only when pasteGridRow reports that it pasted.
    if (pasteGridRow(adapter, grid->selectedRow(), copyFlag(grid), m_rowClipboard, m_textTable,
                     m_services.messages))
        recordChange(*grid);
}

void GroupEditor::pasteBlock(ColumnGridWidget& grid)
{
    const std::vector<csv::Record> block = clipboardBlock();
    if (block.empty())
        return;
    CheckResult failure;
    {
        ColumnGridAdapter adapter(grid);
        const GridWidget::BulkChange bulk(grid);
        // A current column of 0, the number column, is raised to 1, so the paste starts at Name.
        failure = pasteGroupBlock(adapter, grid.selectedRow(), std::max(grid.gridCurrentColumn(), 1), block);
    }
    // On failure the rule's message is shown and no undo step is recorded.
    if (failure) {
        m_services.messages.error(failure->message(m_textTable));
        return;
    }
    recordChange(grid);
}

} // namespace cfq

#pragma once

#include "ethercat/GroupDocument.h"
#include "ethercat/gui/TableEditorFrame.h"
#include "gridkit/RowClipboard.h"
#include "gridkit/TableOptions.h"
#include "gridkit/gui/GridUndo.h"
#include "i18n/LanguageAware.h"
#include "i18n/TextTable.h"
#include "i18n/gui/TextBindings.h"
#include "projects/OpenProject.h"
#include "widgets/Services.h"

#include <QDialog>
#include <QUndoGroup>
#include <memory>

class QPushButton;
class QTabWidget;

namespace cfq {

class ColumnGridWidget;

// TFEtherCATSlave_Group, EtherCAT Slave Set Group: names the variable groups of both directions and
// their sizes, one grid of 16 rows per direction, and stores them in the
// group document.
class GroupEditor : public QDialog, public LanguageAware
{
    Q_OBJECT

  public:
    // The editor reads the open project's documents, shares the copied row
    // with the other editor and follows the table options as they stand.
    GroupEditor(const TextTable& textTable, RowClipboard& rowClipboard, const OpenProject& project,
                const TableOptions& tableOptions, Services services, QWidget* parent);

    void Set_Lang() override;
    std::vector<int> textIndices() const override;

    // Fills both grids from the group document.
    void FormShow();
    // Shows the first rule the grids break; true when both pass.
    bool Controllo_dati();
    // The groups as the grids hold them, all 16 rows of each.
    GroupLists gridLists() const;
    // The grid of the active tab.
    ColumnGridWidget* activeGrid() const;

    ColumnGridWidget* ACG_Group_StoM;
    ColumnGridWidget* ACG_Group_MtoS;
    // Which grid the last Copy Row of this opening came from.
    bool Do_Copy_StM = false;
    bool Do_Copy_MtS = false;

    // Whether either table differs from the opening.
    bool edited() const;

  public slots:
    void Btn_OKClick();
    // Cancel, Escape and the close box: after edits only when the user
    // agrees to discard them.
    void reject() override;
    void Btn_DelRowClick();
    void Btn_InsRowClick();
    void Btn_CopyRowClick();
    void Btn_PasteRowClick();
    // Ctrl+V in a grid: a block of cells from a spreadsheet.
    void pasteBlock(ColumnGridWidget& grid);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void FormCreate();
    void bindTexts();
    bool& copyFlag(const ColumnGridWidget* grid);
    void connectGrid(ColumnGridWidget& grid);
    // One undo step for what the last action changed in the grid.
    void recordChange(const ColumnGridWidget& grid);

    const TextTable& m_textTable;
    RowClipboard& m_rowClipboard;
    const OpenProject& m_project;
    const TableOptions& m_tableOptions;
    Services m_services;
    TextBindings m_texts;
    TableEditorFrame m_frame;
    // The group document could not be read at this opening.
    bool m_loadFailed = false;
    QPushButton* Btn_OK;
    QPushButton* Btn_Cancel;
    QPushButton* Btn_DelRow;
    QPushButton* Btn_InsRow;
    QPushButton* Btn_CopyRow;
    QPushButton* Btn_PasteRow;
    QPushButton* Btn_Undo;
    QPushButton* Btn_Redo;
    std::unique_ptr<GridUndo> m_slaveToMasterUndo;
    std::unique_ptr<GridUndo> m_masterToSlaveUndo;
    QUndoGroup m_undoGroup;
};

} // namespace cfq

#pragma once

#include "ethercat/Groups.h"
#include "ethercat/gui/GridVariableTable.h"
#include "ethercat/gui/ProcessDataMapPanel.h"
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
#include <QStringList>
#include <QUndoGroup>
#include <memory>

class QPushButton;

namespace cfq {

class StatusLine;
class StringGridWidget;
struct VariableTableFormat;

// TFEtherCATSlave, EtherCAT Slave Set Access: edits the variable tables of both directions, one
// grid of 256 rows per direction, keeps Position, Start Bit and Group up to
// date while the user edits, and stores the tables in the variable document.
class VariableEditor : public QDialog, public LanguageAware
{
    Q_OBJECT

  public:
    // The editor reads the open project's documents, shares the copied row
    // with the other editor and follows the table options as they stand.
    VariableEditor(const TextTable& textTable, RowClipboard& rowClipboard, const OpenProject& project,
                   const TableOptions& tableOptions, Services services, QWidget* parent);
    ~VariableEditor() override;

    void Set_Lang() override;
    std::vector<int> textIndices() const override;

    // Reloads the group snapshot and both tables from the documents.
    void FormShow();
    // Shows the first rule the tables break; true when both pass.
    bool Controllo_dati();
    // The undo stacks of both grids; the active tab's one answers Ctrl+Z,
    // Ctrl+Y and Ctrl+Shift+Z and the Undo and Redo buttons.
    QUndoGroup& undoGroup() { return m_undoGroup; }

    // The table a grid holds, and the grid of the active tab.
    VariableTable& table(const StringGridWidget& grid);
    StringGridWidget& activeGrid() const;

    // Reactions to the user's edits in either grid (grid numbers).
    void ASG_SlaveMasterComboChange(StringGridWidget& grid, int column, int row, const QString& typeName);
    void ASG_SlaveMasterCellValidate(StringGridWidget& grid, int column, int row);
    void ASG_SlaveMasterCheckBoxChange(StringGridWidget& grid, int column, int row);

    StringGridWidget* ASG_SlaveMaster;
    StringGridWidget* ASG_MasterSlave;
    // Column hints of the grids, for columns 1 onwards.
    QStringList Hint_StM;
    QStringList Hint_MtS;
    // The items of the Type drop-down.
    QStringList VarType;
    // The groups of both directions as the group document held them when
    // the dialog was shown.
    GroupSnapshot Groups;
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
    void Btn_MoveClick();
    void Btn_ImportCsvClick();
    void Btn_ExportCsvClick();
    void Btn_ImportXlsxClick();
    void Btn_ExportXlsxClick();
    // Ctrl+V in a grid: a block of cells from a spreadsheet.
    void pasteBlock(StringGridWidget& grid);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    // Layout, in VariableEditorLayout.cpp.
    void FormCreate();
    void Init_Table();
    void bindTexts();
    void connectGrid(StringGridWidget& grid);
    void connectMap();
    void connectUndo();

    // The read-only flags a row has when the dialog is created, with the
    // Length editability of its Type.
    void restoreRowAccess(StringGridWidget& grid, int row);
    // Assign groups and Place on a grid's table, repainting the rows that
    // changed.
    void assignGroups(StringGridWidget& grid);
    void Place(StringGridWidget& grid);
    const std::vector<TGroup>& groupsOf(const StringGridWidget& grid) const;
    Direction directionOf(const StringGridWidget& grid) const;
    // One undo step for what the last action changed in the grid.
    void recordChange(StringGridWidget& grid);
    GridUndo& undoOf(const StringGridWidget& grid);
    // The table of the active tab to and from a file of the format (in
    // VariableEditorFiles.cpp).
    void importTable(const VariableTableFormat& format);
    void exportTable(const VariableTableFormat& format);
    // Redraws the process-data map from the active grid's table; it follows
    // every edit, every opening and every change of tab.
    void showMap();
    void showMapSize();
    // Marks the rows of both tables that the EtherCAT master or the slave's
    // EEPROM may not take, and shows how many warnings there are.
    void showEsiWarnings();

    const TextTable& m_textTable;
    RowClipboard& m_rowClipboard;
    const OpenProject& m_project;
    const TableOptions& m_tableOptions;
    Services m_services;
    TextBindings m_texts;
    TableEditorFrame m_frame;
    // The variable document could not be read at this opening.
    bool m_loadFailed = false;
    // The device name the ESI file will carry (from the parameter document).
    std::string m_productName;
    ProcessDataMapPanel m_map;
    std::unique_ptr<GridVariableTable> m_slaveToMasterTable;
    std::unique_ptr<GridVariableTable> m_masterToSlaveTable;
    std::unique_ptr<GridUndo> m_slaveToMasterUndo;
    std::unique_ptr<GridUndo> m_masterToSlaveUndo;
    QUndoGroup m_undoGroup;
    QPushButton* Btn_OK;
    QPushButton* Btn_Cancel;
    QPushButton* Btn_DelRow;
    QPushButton* Btn_InsRow;
    QPushButton* Btn_CopyRow;
    QPushButton* Btn_PasteRow;
    QPushButton* Btn_MoveUp;
    QPushButton* Btn_MoveDown;
    QPushButton* Btn_Undo;
    QPushButton* Btn_Redo;
    QPushButton* Btn_ImportCsv;
    QPushButton* Btn_ExportCsv;
    QPushButton* Btn_ImportXlsx;
    QPushButton* Btn_ExportXlsx;
    // Names the file an export wrote, for a few seconds.
    StatusLine* L_Status;
};

} // namespace cfq

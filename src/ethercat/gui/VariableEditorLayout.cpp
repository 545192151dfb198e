/*
 * Builds the dialog in a fixed order. The two string grids come first, then the variable tables
 * that wrap them, the tab frame with the process-data map, and the panel and tab buttons. After
 * that the columns are set up, the translatable texts bound and the grid, map and undo signals
 * wired. The GridVariableTable objects take references to the grids, so the grids are created
 * first. showMap runs last, so the map matches the active grid as soon as the dialog exists.
 */
#include "ethercat/VariableTypes.h"
#include "ethercat/gui/ProcessDataMapWidget.h"
#include "ethercat/gui/SpreadsheetClipboard.h"
#include "ethercat/gui/VariableEditor.h"
#include "gridkit/gui/GridAdapters.h"
#include "gridkit/gui/StringGridWidget.h"
#include "widgets/DialogParts.h"
#include "widgets/StatusLine.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>
#include <utility>

namespace cfq {
namespace {

constexpr int kClientWidth = 1200;
constexpr int kClientHeight = 337;
// Width of column 0, the row-number column, passed to setupGrid.
constexpr int kNumberColumnWidth = 40;

const QColor kEnableColour(255, 216, 176);
const QColor kEntryColour(224, 250, 254);
const QColor kInitValueColour(168, 255, 168);
const QColor kPlaceColour(252, 214, 244);
const QColor kGroupColour(255, 255, 168);
const QColor kMnemonicColour(Qt::white);

// One data column of a grid: its layout and the text indices of its header
// and hint in either direction (0: the column is not in that grid).
struct ColumnText
{
    GridColumn layout;
    int slaveToMasterHeader;
    int slaveToMasterHint;
    int masterToSlaveHeader;
    int masterToSlaveHint;
};

// The entries follow grid column order from column 1. The Type entry alone carries the type list,
// and only the Position, Start Bit and Group entries set the fourth GridColumn field. The fifth
// entry has 0 for master-to-slave, so that grid gets one column fewer.
std::vector<ColumnText> columnTexts(const QStringList& types)
{
    return {
        {GridColumn{50, kEnableColour, true, false, {}}, 1015, 1024, 1037, 1044},
        {GridColumn{120, kEntryColour, false, false, types}, 1016, 1025, 1038, 1045},
        {GridColumn{100, kEntryColour, false, false, {}}, 1017, 1026, 1039, 1046},
        {GridColumn{280, kEntryColour, false, false, {}}, 1019, 1028, 1040, 1047},
        {GridColumn{100, kInitValueColour, false, false, {}}, 1020, 1029, 0, 0},
        {GridColumn{100, kPlaceColour, false, true, {}}, 1021, 1030, 1041, 1048},
        {GridColumn{100, kPlaceColour, false, true, {}}, 1022, 1031, 1042, 1049},
        {GridColumn{100, kGroupColour, false, true, {}}, 1059, 1061, 1060, 1062},
        {GridColumn{100, kMnemonicColour, false, false, {}}, 1023, 1032, 1043, 1050},
    };
}

// Header texts of column 0.
constexpr int kSlaveToMasterNumberHeader = 1014;
constexpr int kMasterToSlaveNumberHeader = 1036;

} // namespace

void VariableEditor::FormCreate()
{
    setObjectName(QStringLiteral("TFEtherCATSlave"));
    applyDialogBackground(this);
    ASG_SlaveMaster = new StringGridWidget(this);
    ASG_SlaveMaster->setObjectName(QStringLiteral("ASG_SlaveMaster"));
    ASG_MasterSlave = new StringGridWidget(this);
    ASG_MasterSlave->setObjectName(QStringLiteral("ASG_MasterSlave"));
    m_slaveToMasterTable = std::make_unique<GridVariableTable>(*ASG_SlaveMaster, Direction::SlaveToMaster);
    m_masterToSlaveTable = std::make_unique<GridVariableTable>(*ASG_MasterSlave, Direction::MasterToSlave);

    // The frame holds the tabs, the title panel and the button panel used below.
    m_frame = layOutTableEditor(*this, *ASG_SlaveMaster, *ASG_MasterSlave);
    m_map = addProcessDataMapPanel(*m_frame.tabs, *m_frame.P_Title);
    std::tie(Btn_OK, Btn_Cancel, Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow) =
        addRowButtons(m_frame, *this);
    Btn_MoveUp = addPanelButton(m_frame, "Btn_MoveUp");
    Btn_MoveDown = addPanelButton(m_frame, "Btn_MoveDown");
    Btn_Undo = addSmallPanelButton(m_frame, "Btn_Undo", icons::Picture::Undo);
    Btn_Redo = addSmallPanelButton(m_frame, "Btn_Redo", icons::Picture::Redo);
    // The rest of the panel tells which file an export wrote.
    L_Status = new StatusLine(m_frame.P_Button);
    // Stretch factor 1 gives the status line the panel's free width. The cast relies on the button
    // panel's layout being a QHBoxLayout.
    static_cast<QHBoxLayout*>(m_frame.P_Button->layout())->addWidget(L_Status, 1);
    // The files of the active tab's table, above it at the right of the tabs:
    // the panel has no room left for them.
    Btn_ImportCsv = addTabButton(m_frame, "Btn_ImportCsv");
    Btn_ExportCsv = addTabButton(m_frame, "Btn_ExportCsv");
    Btn_ImportXlsx = addTabButton(m_frame, "Btn_ImportXlsx");
    Btn_ExportXlsx = addTabButton(m_frame, "Btn_ExportXlsx");
    // The move captions are set here, and bindTexts binds no text to them.
    Btn_MoveUp->setText(QStringLiteral("Move Up"));
    Btn_MoveDown->setText(QStringLiteral("Move Down"));
    // Both move buttons go to the same slot.
    connect(Btn_MoveUp, &QPushButton::clicked, this, &VariableEditor::Btn_MoveClick);
    connect(Btn_MoveDown, &QPushButton::clicked, this, &VariableEditor::Btn_MoveClick);
    connect(Btn_ImportCsv, &QPushButton::clicked, this, &VariableEditor::Btn_ImportCsvClick);
    connect(Btn_ExportCsv, &QPushButton::clicked, this, &VariableEditor::Btn_ExportCsvClick);
    connect(Btn_ImportXlsx, &QPushButton::clicked, this, &VariableEditor::Btn_ImportXlsxClick);
    connect(Btn_ExportXlsx, &QPushButton::clicked, this, &VariableEditor::Btn_ExportXlsxClick);

    resize(kClientWidth, kClientHeight);
    // Init_Table fills VarType before bindTexts calls columnTexts(VarType) again. The connections
    // come after the texts, and showMap comes last.
    Init_Table();
    bindTexts();
    Set_Lang();
    connectGrid(*ASG_SlaveMaster);
    connectGrid(*ASG_MasterSlave);
    connectMap();
    connectUndo();
    showMap();
}

void VariableEditor::Init_Table()
{
    // VarType follows kVarTypes in order and becomes the Type column's drop-down list.
    for (const cfq::VarType& type : kVarTypes)
        VarType.append(QString::fromUtf8(type.name.data(), static_cast<qsizetype>(type.name.size())));
    std::vector<GridColumn> stm;
    std::vector<GridColumn> mts;
    // Every entry goes to the slave-to-master grid, and only entries with a master-to-slave header
    // go to the other grid. With the nine entries above, that is 9 data columns and 8.
    for (const ColumnText& column : columnTexts(VarType)) {
        stm.push_back(column.layout);
        if (column.masterToSlaveHeader != 0)
            mts.push_back(column.layout);
    }
    ASG_SlaveMaster->setupGrid(kVariableRows, kNumberColumnWidth, stm);
    ASG_MasterSlave->setupGrid(kVariableRows, kNumberColumnWidth, mts);
}

void VariableEditor::bindTexts()
{
    m_texts.windowTitle(this, 1000);
    m_texts.text(m_frame.P_Title->L_SW_Desc, 1001);
    m_texts.tab(m_frame.tabs, 0, 1034);
    m_texts.tab(m_frame.tabs, 1, 1035);

    StringGridWidget* stm = ASG_SlaveMaster;
    StringGridWidget* mts = ASG_MasterSlave;
    m_texts.custom(kSlaveToMasterNumberHeader, [stm](const QString& text) { stm->setColumnHeader(0, text); });
    m_texts.custom(kMasterToSlaveNumberHeader, [mts](const QString& text) { mts->setColumnHeader(0, text); });
    const std::vector<ColumnText> columns = columnTexts(VarType);
    // The hint lists are sized 9 and 8. The second size holds only while exactly one entry is
    // missing from master-to-slave.
    Hint_StM = QStringList(static_cast<qsizetype>(columns.size()));
    Hint_MtS = QStringList(static_cast<qsizetype>(columns.size() - 1));
    int stmColumn = 0;
    int mtsColumn = 0;
    for (const ColumnText& column : columns) {
        // Grid columns are 1-based, and the hint lists are 0-based, hence at - 1. For example, the
        // Name entry is the fourth, at = 4, and its hint goes to Hint_StM[3].
        const int at = ++stmColumn;
        m_texts.custom(column.slaveToMasterHeader,
                       [stm, at](const QString& text) { stm->setColumnHeader(at, text); });
        m_texts.custom(column.slaveToMasterHint, [this, at](const QString& text) {
            Hint_StM[at - 1] = text;
            ASG_SlaveMaster->setColumnHint(at, text);
        });
        // mtsColumn is not advanced for the skipped entry. So from there on the master-to-slave
        // columns sit one lower: Position is column 6 in one grid and column 5 in the other.
        if (column.masterToSlaveHeader == 0)
            continue;
        const int mtsAt = ++mtsColumn;
        m_texts.custom(column.masterToSlaveHeader,
                       [mts, mtsAt](const QString& text) { mts->setColumnHeader(mtsAt, text); });
        m_texts.custom(column.masterToSlaveHint, [this, mtsAt](const QString& text) {
            Hint_MtS[mtsAt - 1] = text;
            ASG_MasterSlave->setColumnHint(mtsAt, text);
        });
    }

    // The process-data map: caption, hint, size, header and the tool tips,
    // which name the fields as the grid's headers do.
    m_texts.text(m_map.L_Map, 1080);
    m_texts.hint(m_map.L_Map, 1083);
    // The bound text is ignored here; a change only triggers showMapSize.
    m_texts.custom(1081, [this](const QString&) { showMapSize(); });
    using MapLabel = ProcessDataMapWidget::Label;
    // The map labels reuse the grid header indices of Name, Type, Position, Start Bit and Group,
    // so the tool tips read like the headers.
    const std::pair<MapLabel, int> mapLabels[] = {
        {MapLabel::ByteAndBit, 1082}, {MapLabel::Name, 1019},     {MapLabel::Type, 1016},
        {MapLabel::Position, 1021},   {MapLabel::StartBit, 1022}, {MapLabel::Group, 1059},
    };
    for (const auto& [label, index] : mapLabels) {
        // The widget pointer is captured by value, so the lambda does not go through this.
        ProcessDataMapWidget* map = m_map.Map;
        m_texts.custom(index, [map, label](const QString& text) { map->setLabel(label, text); });
    }

    // Captions 1002-1007 and hints 1008-1013.
    bindPanelTexts(m_texts, {Btn_OK, Btn_Cancel, Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow}, 1002,
                   Btn_Undo, Btn_Redo);
    // Captions 1065-1066 and hints 1067-1068.
    m_texts.text(Btn_ImportCsv, 1065);
    m_texts.text(Btn_ExportCsv, 1066);
    m_texts.hint(Btn_ImportCsv, 1067);
    m_texts.hint(Btn_ExportCsv, 1068);
    m_texts.text(Btn_ImportXlsx, 1018);
    m_texts.text(Btn_ExportXlsx, 1027);
    m_texts.hint(Btn_ImportXlsx, 1079);
    m_texts.hint(Btn_ExportXlsx, 1086);
}

// One set of handlers serves both grids, because each connection passes the grid it came from.
void VariableEditor::connectGrid(StringGridWidget& grid)
{
    StringGridWidget* target = &grid;
    connect(&grid, &GridWidget::itemPicked, this, [this, target](int column, int row, const QString& text) {
        ASG_SlaveMasterComboChange(*target, column, row, text);
    });
    connect(&grid, &GridWidget::cellEdited, this,
            [this, target](int column, int row) { ASG_SlaveMasterCellValidate(*target, column, row); });
    connect(&grid, &GridWidget::checkBoxToggled, this, [this, target](int column, int row, bool) {
        ASG_SlaveMasterCheckBoxChange(*target, column, row);
    });
    // Behaviour shared with other grids, which follows the table options.
    connectSharedBehaviour(grid, m_tableOptions);
    // The map shows the names and outlines the variable of the current row.
    connect(&grid, &GridWidget::cellEdited, this, [this](int column, int) {
        if (column == kNameColumn)
            showMap();
    });
    connect(&grid, &QTableWidget::currentCellChanged, this, [this, target](int row) {
        // Only the active grid moves the map's outline, because the map shows that grid's table.
        if (target == &activeGrid())
            m_map.Map->setCurrentIndex(row);
    });
    connect(&grid, &GridWidget::pasteRequested, this, [this, target] { pasteBlock(*target); });
    connect(&grid, &GridWidget::copyRequested, this, [target] { copySelectedCells(*target); });
}

void VariableEditor::connectUndo()
{
    // After an undo or redo the map is redrawn from the changed table.
    m_slaveToMasterUndo = std::make_unique<GridUndo>(*ASG_SlaveMaster, [this] { showMap(); });
    m_masterToSlaveUndo = std::make_unique<GridUndo>(*ASG_MasterSlave, [this] { showMap(); });
    // The group switches between the two stacks as the tab changes, and drives the Undo and Redo
    // buttons.
    connectUndoGroup(*this, m_undoGroup, {&m_slaveToMasterUndo->stack(), &m_masterToSlaveUndo->stack()},
                     *m_frame.tabs, Btn_Undo, Btn_Redo);
}

void VariableEditor::connectMap()
{
    // A tab change redraws the map for the newly active grid's table.
    connect(m_frame.tabs, &QTabWidget::currentChanged, this, &VariableEditor::showMap);
    // A click on a variable selects its row in the grid.
    connect(m_map.Map, &ProcessDataMapWidget::variableClicked, this, [this](int index) {
        StringGridWidget& grid = activeGrid();
        // Grid rows start at 1, so index i selects row i + 1. Column 0, the number column, becomes
        // column 1. For example, column 0 and index 4 give cell (1, 5).
        grid.setGridCurrentCell(std::max(grid.gridCurrentColumn(), 1), index + 1);
        grid.setFocus();
    });
}

} // namespace cfq

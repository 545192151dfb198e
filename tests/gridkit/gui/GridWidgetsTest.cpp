// The grid widgets of both kinds and their adapters: grid numbers map onto
// the table, check boxes, read-only flags and texts read and write through
// the adapters, row operations change the widget, and the user's clicks,
// picks and keys arrive as the editors expect them.

#include "gridkit/RowOperations.h"
#include "gridkit/gui/GridAdapters.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

namespace cfq {

// Runs as a Qt test, with each private slot a separate test case. The adapter tests use grid
// numbers: row 0 is the header, column 0 holds the row numbers, and data starts at (1, 1). Calls
// on the widget itself, such as item(), currentRow() or QTableWidget::setCurrentCell, use table
// numbers.
class GridWidgetsTest : public QObject
{
    Q_OBJECT

  private slots:
    void adapterMapsTextsCheckBoxesAndReadOnlyFlags();
    void rowOperationsThroughTheAdapterChangeTheWidget();
    void columnGridShowsYAndNAsCheckBoxes();
    void clickTogglesOnlyEditableCheckBoxes();
    void clickOnARowNumberSelectsTheWholeRow();
    void pickingAnItemWritesTheCellAndTellsTheEditor();
    void enterJumpsToTheNextCellAndWrapsWithTheOptionOn();
    void enterWithTheOptionOffOpensTheEditorAndEndsTheEdit();
    void doubleClickOnAHeaderFitsTheColumnWithTheOptionOn();

  private:
    // Enable (check box), Type (drop-down), Length (read-only), Name,
    // Mnemonic (hidden); four data rows.
    void setUpStringGrid(StringGridWidget& grid);
};

void GridWidgetsTest::setUpStringGrid(StringGridWidget& grid)
{
    // The tests below show what the last three fields do. The third field makes a check-box
    // column, the fourth makes it read-only, and the fifth gives the drop-down items.
    GridColumn enable{50, QColor(255, 216, 176), true, false, {}};
    const QStringList types{QStringLiteral("Bool"), QStringLiteral("Int8"), QStringLiteral("Int16")};
    GridColumn type{120, QColor(224, 250, 254), false, false, types};
    GridColumn length{100, QColor(224, 250, 254), false, true, {}};
    GridColumn name{280, {}, false, false, {}};
    GridColumn mnemonic{100, {}, false, false, {}};
    // The first argument asks for four data rows. The adapter also counts header row 0, so
    // rowCount() later reports 5.
    grid.setupGrid(4, 40, {enable, type, length, name, mnemonic});
    // Hides the last of the five table columns: table column 4, which is grid column 5 (Mnemonic).
    grid.setHiddenColumnCount(1);
    grid.resize(800, 200);
}

// Fills nothing in advance, so every read checks only the mapping and the flags the columns were
// built with.
void GridWidgetsTest::adapterMapsTextsCheckBoxesAndReadOnlyFlags()
{
    StringGridWidget widget;
    setUpStringGrid(widget);
    StringGridAdapter grid(widget);

    // The visible count of 5 is the row-number column 0 plus the four shown data columns.
    // dataColumnCount also includes the hidden fifth column.
    QCOMPARE(grid.rowCount(), 5);
    QCOMPARE(grid.visibleColumnCount(), 5);
    QCOMPARE(grid.hiddenColumnCount(), 1);
    QCOMPARE(grid.dataColumnCount(), 5);
    QVERIFY(widget.isColumnHidden(4));

    // Data cell (column, row) is table cell (row - 1, column - 1).
    grid.setCellText(4, 2, "Speed");
    QCOMPARE(widget.item(1, 3)->text(), QStringLiteral("Speed"));
    // A hidden column still reads and writes through the adapter.
    grid.setCellText(5, 4, "hidden text");
    QCOMPARE(grid.cellText(5, 4), std::string("hidden text"));

    // Row 0 is the horizontal header, column 0 the row numbers, (0, 0) the corner.
    widget.setColumnHeader(2, QStringLiteral("Type"));
    // A column hint becomes the tooltip of the same header item the header text goes to.
    widget.setColumnHint(2, QStringLiteral("Select the Type"));
    // Column 0 addresses the top-left corner, which the adapter reads back as cell (0, 0).
    widget.setColumnHeader(0, QStringLiteral("N"));
    QCOMPARE(widget.horizontalHeaderItem(1)->text(), QStringLiteral("Type"));
    QCOMPARE(widget.horizontalHeaderItem(1)->toolTip(), QStringLiteral("Select the Type"));
    QCOMPARE(grid.cellText(2, 0), std::string("Type"));
    QCOMPARE(grid.cellText(0, 0), std::string("N"));
    // Row numbers are text counting from 1, so data row 3 reads "3".
    QCOMPARE(grid.cellText(0, 3), std::string("3"));

    QVERIFY(grid.hasCheckBox(1, 1));
    QVERIFY(!grid.hasCheckBox(2, 1));
    // The check box is the table item's ItemIsUserCheckable flag at table (0, 0), which is grid
    // (1, 1).
    QVERIFY(widget.item(0, 0)->flags().testFlag(Qt::ItemIsUserCheckable));
    // Grid (1, 3) lands on table row 2, column 0.
    grid.setChecked(1, 3, true);
    QCOMPARE(widget.item(2, 0)->checkState(), Qt::Checked);
    QVERIFY(grid.isChecked(1, 3));

    // Length (column 3) was built read-only and Name (column 4) was not. setReadOnly then flips
    // Qt::ItemIsEditable on the table item in both directions.
    QVERIFY(grid.isReadOnly(3, 1));
    QVERIFY(!grid.isReadOnly(4, 1));
    grid.setReadOnly(3, 1, false);
    QVERIFY(widget.item(0, 2)->flags().testFlag(Qt::ItemIsEditable));
    grid.setReadOnly(4, 1, true);
    QVERIFY(!widget.item(0, 3)->flags().testFlag(Qt::ItemIsEditable));

    // Grid (3, 2) becomes table row 1, column 2. Both the adapter's currentColumn and the widget's
    // selectedRow report back in grid numbers.
    grid.setCurrentCell(3, 2);
    QCOMPARE(widget.currentRow(), 1);
    QCOMPARE(widget.currentColumn(), 2);
    QCOMPARE(grid.currentColumn(), 3);
    QCOMPARE(widget.selectedRow(), 2);
}

void GridWidgetsTest::rowOperationsThroughTheAdapterChangeTheWidget()
{
    StringGridWidget widget;
    setUpStringGrid(widget);
    StringGridAdapter grid(widget);
    // Odd rows (1 and 3) get a checked box, and names read var1 to var4.
    for (int row = 1; row <= 4; ++row) {
        grid.setCellText(2, row, "Int16");
        grid.setCellText(4, row, "var" + std::to_string(row));
        grid.setChecked(1, row, row % 2 == 1);
    }

    // Deleting data row 2 moves rows 3 and 4 up one table row. The freed last row then has an
    // empty name, a checked box and no editable cell.
    deleteGridRow(2, grid, true);
    QCOMPARE(widget.item(1, 3)->text(), QStringLiteral("var3"));
    QCOMPARE(widget.item(1, 0)->checkState(), Qt::Checked);
    QCOMPARE(widget.item(2, 3)->text(), QStringLiteral("var4"));
    QCOMPARE(widget.item(3, 3)->text(), QString());
    QCOMPARE(widget.item(3, 0)->checkState(), Qt::Checked);
    for (int column = 0; column < 5; ++column)
        QVERIFY(!widget.item(3, column)->flags().testFlag(Qt::ItemIsEditable));

    {
        // The scope ends the BulkChange before any check below runs.
        const GridWidget::BulkChange bulk(widget);
        // A new empty row goes in at data row 1, and var1 moves down to table row 1. Every cell of
        // the new row is editable, even in the Length column.
        insertGridRow(1, grid, true);
    }
    QCOMPARE(widget.item(0, 3)->text(), QString());
    QCOMPARE(widget.item(1, 3)->text(), QStringLiteral("var1"));
    for (int column = 0; column < 5; ++column)
        QVERIFY(widget.item(0, column)->flags().testFlag(Qt::ItemIsEditable));
    // The row-number header of table row 0 reads "1" after the insert.
    QCOMPARE(widget.verticalHeaderItem(0)->text(), QStringLiteral("1"));
}

// In a ColumnGridWidget the state of a check box is also the cell's text, "Y" or "N".
void GridWidgetsTest::columnGridShowsYAndNAsCheckBoxes()
{
    ColumnGridWidget widget;
    widget.setupGrid(
        3, 40,
        {GridColumn{50, {}, true, false, {}}, GridColumn{300, QColor(224, 255, 255), false, false, {}}});
    ColumnGridAdapter grid(widget);

    QVERIFY(grid.isCheckBoxColumn(1));
    QVERIFY(!grid.isCheckBoxColumn(2));
    grid.setCellText(2, 3, "Inputs");
    // Inserting at data row 2 gives table row 1 a checked box, shown as "Y". Data row 1 stays
    // unchecked.
    insertGridRow(2, grid, true);
    QCOMPARE(widget.item(1, 0)->text(), QStringLiteral("Y"));
    QVERIFY(widget.isChecked(1, 2));
    QVERIFY(!widget.isChecked(1, 1));
    QCOMPARE(widget.item(2, 1)->text(), QString());

    // Unchecking writes "N", which the adapter reads as plain text.
    widget.setChecked(1, 2, false);
    QCOMPARE(grid.cellText(1, 2), std::string("N"));
}

void GridWidgetsTest::clickTogglesOnlyEditableCheckBoxes()
{
    StringGridWidget strings;
    setUpStringGrid(strings);
    strings.show();
    QVERIFY(QTest::qWaitForWindowExposed(&strings));
    // Each signal carries (column, row, checked) in grid numbers.
    QSignalSpy toggled(&strings, &GridWidget::checkBoxToggled);

    // The box is drawn centred, so the centre of table item (0, 0), which is grid (1, 1), hits it.
    const QPoint centre = strings.visualItemRect(strings.item(0, 0)).center();
    QTest::mouseClick(strings.viewport(), Qt::LeftButton, {}, centre);
    QVERIFY(strings.isChecked(1, 1));
    QCOMPARE(toggled.count(), 1);
    QCOMPARE(toggled.at(0), (QVariantList{1, 1, true}));

    // Once the cell is read-only, the same click neither toggles the box nor emits a signal.
    strings.setReadOnly(1, 1, true);
    QTest::mouseClick(strings.viewport(), Qt::LeftButton, {}, centre);
    QVERIFY(strings.isChecked(1, 1));
    QCOMPARE(toggled.count(), 1);

    // A click beside the centred check box selects the cell only.
    const QRect cell = strings.visualItemRect(strings.item(1, 0));
    QTest::mouseClick(strings.viewport(), Qt::LeftButton, {}, cell.topLeft() + QPoint(2, 2));
    QVERIFY(!strings.isChecked(1, 2));

    // A single check-box column over two rows. A click there turns the cell's text into "Y".
    ColumnGridWidget columns;
    columns.setupGrid(2, 40, {GridColumn{50, {}, true, false, {}}});
    columns.show();
    QVERIFY(QTest::qWaitForWindowExposed(&columns));
    QTest::mouseClick(columns.viewport(), Qt::LeftButton, {},
                      columns.visualItemRect(columns.item(1, 0)).center());
    QCOMPARE(columns.item(1, 0)->text(), QStringLiteral("Y"));
}

void GridWidgetsTest::clickOnARowNumberSelectsTheWholeRow()
{
    StringGridWidget widget;
    setUpStringGrid(widget);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));

    QHeaderView* numbers = widget.verticalHeader();
    // Offset 5 in y falls inside the header section of table row 2, and offset 10 in x falls
    // inside the header itself.
    QTest::mouseClick(numbers->viewport(), Qt::LeftButton, {},
                      QPoint(10, numbers->sectionViewportPosition(2) + 5));
    QVERIFY(widget.selectionModel()->isRowSelected(2, QModelIndex()));
    // Table row 2 is reported as grid row 3.
    QCOMPARE(widget.selectedRow(), 3);
}

void GridWidgetsTest::pickingAnItemWritesTheCellAndTellsTheEditor()
{
    StringGridWidget widget;
    setUpStringGrid(widget);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QSignalSpy picked(&widget, &GridWidget::itemPicked);
    QSignalSpy edited(&widget, &GridWidget::cellEdited);
    // The test fails if Qt prints any warning that mentions closeEditor.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("closeEditor")));

    // These are the widget's own table numbers: row 1, column 1 is the Type cell of data row 2.
    widget.setCurrentCell(1, 1);
    widget.editItem(widget.item(1, 1));
    auto* list = qobject_cast<QComboBox*>(widget.indexWidget(widget.model()->index(1, 1)));
    QVERIFY(list);
    QCOMPARE(list->count(), 3);
    // Emitting activated(2) stands for the user picking the third list entry, "Int16".
    emit list->activated(2);

    QCOMPARE(widget.item(1, 1)->text(), QStringLiteral("Int16"));
    QCOMPARE(picked.count(), 1);
    // The signal reports grid (2, 2) and the picked text. The editor closes, and no cellEdited
    // signal follows.
    QCOMPARE(picked.at(0), (QVariantList{2, 2, QStringLiteral("Int16")}));
    QVERIFY(!widget.indexWidget(widget.model()->index(1, 1)));
    QCOMPARE(edited.count(), 0);

    // The list's popup and focus come and go after the pick; the grid hears
    // of them quietly.
    QApplication::processEvents();
    // Runs deferred deletions so that the editor's teardown happens before the last count.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(edited.count(), 0);
}

void GridWidgetsTest::enterJumpsToTheNextCellAndWrapsWithTheOptionOn()
{
    // Moving on while a cell's editor is open ends it without a word on the
    // console.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("closeEditor")));
    // The option is set before connecting. The double-click test shows that a later change also
    // takes effect.
    TableOptions options;
    options.Enable_Jump_Field_Tables = true;
    StringGridWidget widget;
    setUpStringGrid(widget);
    connectSharedBehaviour(widget, options);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));

    // Column 4 is the last visible one; the hidden column 5 is skipped.
    widget.setGridCurrentCell(4, 3);
    // From column 4, Return moves to column 1 of the next row. Key_Enter below behaves the same,
    // and from the last cell (4, 4) it wraps to (1, 1).
    QTest::keyClick(&widget, Qt::Key_Return);
    QCOMPARE(widget.gridCurrentColumn(), 1);
    QCOMPARE(widget.gridCurrentRow(), 4);
    widget.setGridCurrentCell(4, 4);
    QTest::keyClick(&widget, Qt::Key_Enter);
    QCOMPARE(widget.gridCurrentColumn(), 1);
    QCOMPARE(widget.gridCurrentRow(), 1);
    QVERIFY(!widget.indexWidget(widget.currentIndex()));

    // Enter that ends the edit of a cell moves on as well.
    QSignalSpy edited(&widget, &GridWidget::cellEdited);
    widget.setGridCurrentCell(4, 2);
    // Grid (4, 2) is table (1, 3).
    widget.editItem(widget.item(1, 3));
    QWidget* editor = widget.indexWidget(widget.model()->index(1, 3));
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral("Speed"));
    QTest::keyClick(editor, Qt::Key_Return);
    // Waits until the edit is reported. The extra event pass then proves it is reported only once,
    // as grid (4, 2).
    QTRY_COMPARE(edited.count(), 1);
    QCoreApplication::processEvents();
    QCOMPARE(edited.count(), 1);
    QCOMPARE(edited.at(0), (QVariantList{4, 2}));
    QCOMPARE(widget.item(1, 3)->text(), QStringLiteral("Speed"));
    // After the edit ends, the cursor moves to column 1 of row 3.
    QTRY_COMPARE(widget.gridCurrentRow(), 3);
    QCOMPARE(widget.gridCurrentColumn(), 1);
}

// With Enable_Jump_Field_Tables at its default, Return opens the editor of the current cell. A
// second Return commits the text and closes the editor without moving the cursor.
void GridWidgetsTest::enterWithTheOptionOffOpensTheEditorAndEndsTheEdit()
{
    TableOptions options;
    StringGridWidget widget;
    setUpStringGrid(widget);
    connectSharedBehaviour(widget, options);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QSignalSpy edited(&widget, &GridWidget::cellEdited);

    widget.setGridCurrentCell(4, 2);
    QTest::keyClick(&widget, Qt::Key_Return);
    QWidget* editor = widget.indexWidget(widget.model()->index(1, 3));
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral("Level"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(!widget.indexWidget(widget.model()->index(1, 3)));
    QCOMPARE(edited.count(), 1);
    QCOMPARE(widget.gridText(4, 2), QStringLiteral("Level"));
    QCOMPARE(widget.gridCurrentColumn(), 4);
    QCOMPARE(widget.gridCurrentRow(), 2);
}

void GridWidgetsTest::doubleClickOnAHeaderFitsTheColumnWithTheOptionOn()
{
    TableOptions options;
    StringGridWidget widget;
    setUpStringGrid(widget);
    connectSharedBehaviour(widget, options);
    // Grid column 4 is table column 3. The long header means fitting would widen it far beyond the
    // 30 pixels set here.
    widget.setColumnHeader(4, QStringLiteral("A rather long header text for the Name column"));
    widget.setColumnWidth(3, 30);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QSignalSpy doubleClicked(&widget, &GridWidget::gridDoubleClicked);

    QHeaderView* header = widget.horizontalHeader();
    // Ten pixels inside the Name section, halfway down the header.
    const QPoint onName(header->sectionViewportPosition(3) + 10, header->height() / 2);
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, onName);
    QCOMPARE(doubleClicked.count(), 1);
    // The header is reported as row 0 of grid column 4.
    QCOMPARE(doubleClicked.at(0), (QVariantList{4, 0}));
    QCOMPARE(widget.columnWidth(3), 30);
    // The divider at the column's right edge too.
    const QPoint onDivider(header->sectionViewportPosition(3) + header->sectionSize(3) - 1,
                           header->height() / 2);
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, onDivider);
    QCOMPARE(doubleClicked.count(), 2);
    QCOMPARE(widget.columnWidth(3), 30);

    // Turned on after connecting, and still obeyed.
    options.Double_Click_Auto_Size = true;
    // A double-click on a body cell never resizes the column.
    QTest::mouseDClick(widget.viewport(), Qt::LeftButton, {},
                       widget.visualItemRect(widget.item(0, 3)).center());
    QCOMPARE(widget.columnWidth(3), 30);
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, onName);
    // Only a double-click on the header, whether on the section or on its divider, fits the column
    // to its header text.
    QVERIFY(widget.columnWidth(3) > 200);
    widget.setColumnWidth(3, 30);
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, onDivider);
    QVERIFY(widget.columnWidth(3) > 200);
}

} // namespace cfq

// QTEST_MAIN creates the QApplication and runs each slot. The .moc include is needed because the
// Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(cfq::GridWidgetsTest)
#include "GridWidgetsTest.moc"

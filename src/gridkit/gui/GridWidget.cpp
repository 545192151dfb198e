/*
 * Presents a QTableWidget in grid numbers, with the header row as row 0 and the row numbers as
 * column 0, and funnels user actions into the widget's own signals. setupGrid rebuilds the rows,
 * items and widths from the column layouts, which gridColumn and the delegate read afterwards.
 * Keys go first to the copy and paste signals, then to the key filter, then to Enter's editing.
 * commitData and closeEditor act only for the editor still open on its cell. The corner button is
 * painted by hand to show column 0's header text.
 */
#include "gridkit/gui/GridWidget.h"

#include "gridkit/RowOperations.h"
#include "gridkit/gui/GridDelegate.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QStylePainter>
#include <algorithm>

namespace cfq {
namespace {

constexpr int kRowHeight = 22;
// Behind the number of a row that a warning concerns.
constexpr QRgb kWarningColour = 0xFFFFC440;

// The character a key press types, with Enter as 13; 0 for keys that type
// nothing.
int typedCharacter(const QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return kEnterKey;
    const QString text = event->text();
    // A press that types several characters at once, or none, counts as 0, so the key filter never
    // sees it.
    return text.size() == 1 ? text.at(0).unicode() : 0;
}

} // namespace

GridWidget::GridWidget(QWidget* parent) : QTableWidget(parent)
{
    setItemDelegate(new GridDelegate(this));
    // Contiguous selection lets a click on a row number select the whole row.
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setWordWrap(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setHighlightSections(false);

    // The corner button above the row numbers shows column 0's header text.
    m_corner = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    if (m_corner)
        m_corner->installEventFilter(this);

    // Qt gives the row first and from 0, while the signal carries grid numbers with the column
    // first: table cell (row 2, column 0) is grid (1, 3).
    connect(this, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int column) { emit gridDoubleClicked(column + 1, row + 1); });
    connect(horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int section) { emit gridDoubleClicked(section + 1, 0); });
    // A double click on the divider after a header cell is one on that
    // cell: the column is fitted only when the user's option says so, not by
    // the table's own habit.
    disconnect(horizontalHeader(), &QHeaderView::sectionHandleDoubleClicked, this, nullptr);
    connect(horizontalHeader(), &QHeaderView::sectionHandleDoubleClicked, this,
            [this](int section) { emit gridDoubleClicked(section + 1, 0); });
    connect(verticalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int section) { emit gridDoubleClicked(0, section + 1); });
}

GridWidget::BulkChange::BulkChange(GridWidget& grid) : m_grid(grid), m_quiet(grid.model()) {}

GridWidget::BulkChange::~BulkChange()
{
    // The model's change signals were blocked, so the views never learned of the changes; these
    // updates repaint the cells and both headers once.
    m_grid.viewport()->update();
    m_grid.horizontalHeader()->viewport()->update();
    m_grid.verticalHeader()->viewport()->update();
}

void GridWidget::setupGrid(int dataRows, int fixedColumnWidth, const std::vector<GridColumn>& columns)
{
    m_columns = columns;
    // Dropping to zero rows first deletes every old item, so each data cell below is a new item
    // from makeItem, whatever the previous layout was.
    setRowCount(0);
    setColumnCount(static_cast<int>(columns.size()));
    setRowCount(dataRows);
    {
        // With the guard, filling, for example, 256 rows by 10 columns repaints once instead of
        // announcing 2,560 item insertions one by one.
        const BulkChange bulk(*this);
        for (int column = 0; column < columnCount(); ++column) {
            for (int row = 0; row < dataRows; ++row)
                setItem(row, column, makeItem(columns[static_cast<std::size_t>(column)]));
        }
        for (int row = 0; row < dataRows; ++row)
            setVerticalHeaderItem(row, new QTableWidgetItem(QString::number(row + 1)));
    }
    for (int column = 0; column < columnCount(); ++column)
        setColumnWidth(column, columns[static_cast<std::size_t>(column)].width);
    verticalHeader()->setFixedWidth(fixedColumnWidth);
    setHiddenColumnCount(m_hiddenColumns);
    setCurrentCell(0, 0);
}

QTableWidgetItem* GridWidget::makeItem(const GridColumn&) const
{
    auto* cell = new QTableWidgetItem;
    cell->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable);
    return cell;
}

void GridWidget::setHiddenColumnCount(int count)
{
    m_hiddenColumns = count;
    for (int column = 0; column < columnCount(); ++column)
        setColumnHidden(column, column >= columnCount() - count);
}

void GridWidget::setRowWarning(int row, const QString& hint)
{
    // Creates the header item when the row has none, so a warning can be set on any row in range.
    QTableWidgetItem* header = headerItemAt(Qt::Vertical, row - 1);
    if (header->toolTip() == hint)
        return;
    header->setToolTip(hint);
    header->setBackground(hint.isEmpty() ? QBrush() : QBrush(QColor::fromRgb(kWarningColour)));
}

bool GridWidget::hasRowWarning(int row) const
{
    // A row without a header item has no warning, and none is created here.
    const QTableWidgetItem* header = verticalHeaderItem(row - 1);
    return header && !header->toolTip().isEmpty();
}

QTableWidgetItem* GridWidget::headerItemAt(Qt::Orientation orientation, int section)
{
    const bool horizontal = orientation == Qt::Horizontal;
    QTableWidgetItem* header = horizontal ? horizontalHeaderItem(section) : verticalHeaderItem(section);
    if (!header) {
        header = new QTableWidgetItem;
        if (horizontal)
            setHorizontalHeaderItem(section, header);
        else
            setVerticalHeaderItem(section, header);
    }
    return header;
}

QString GridWidget::gridText(int column, int row) const
{
    // Column 0's header text lives in m_cornerText, since the table has no cell there.
    if (column == 0 && row == 0)
        return m_cornerText;
    if (row == 0)
        return model()->headerData(column - 1, Qt::Horizontal).toString();
    if (column == 0)
        return model()->headerData(row - 1, Qt::Vertical).toString();
    return dataItem(column, row)->text();
}

void GridWidget::setGridText(int column, int row, const QString& text)
{
    if (column == 0 && row == 0) {
        m_cornerText = text;
        if (m_corner)
            m_corner->update();
    } else if (row == 0) {
        headerItemAt(Qt::Horizontal, column - 1)->setText(text);
    } else if (column == 0) {
        headerItemAt(Qt::Vertical, row - 1)->setText(text);
    } else {
        dataItem(column, row)->setText(text);
    }
}

void GridWidget::setColumnHint(int column, const QString& hint)
{
    headerItemAt(Qt::Horizontal, column - 1)->setToolTip(hint);
}

void GridWidget::setGridCurrentCell(int column, int row)
{
    setCurrentCell(row - 1, column - 1);
}

void GridWidget::showFromTop()
{
    setGridCurrentCell(1, 1);
    scrollToTop();
    horizontalScrollBar()->setValue(0);
}

void GridWidget::fitColumn(int column)
{
    // The row-number header has a fixed width, so fitting it means setting that width to its size
    // hint.
    if (column == 0)
        verticalHeader()->setFixedWidth(verticalHeader()->sizeHint().width());
    else
        resizeColumnToContents(column - 1);
}

void GridWidget::pickItem(int column, int row, const QString& text)
{
    // An open list editor is closed before the text is written. Its later commit, or the close its
    // lost focus asks for, then finds no editor on the cell and is ignored.
    if (QWidget* editor = indexWidget(model()->index(row - 1, column - 1)))
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    setGridText(column, row, text);
    emit itemPicked(column, row, text);
}

void GridWidget::toggleByUser(int column, int row)
{
    // The new state is set before the signal, so handlers read the cell already toggled.
    const bool checked = !isChecked(column, row);
    setChecked(column, row, checked);
    emit checkBoxToggled(column, row, checked);
}

void GridWidget::keyPressEvent(QKeyEvent* event)
{
    // Copy and paste are answered before the key filter and never reach the table's default
    // handling.
    if (event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Copy)) {
        if (event->matches(QKeySequence::Paste))
            emit pasteRequested();
        else
            emit copyRequested();
        event->accept();
        return;
    }
    const int key = typedCharacter(event);
    // A key the filter consumes is accepted, so neither the table nor any parent widget acts on
    // it.
    if (key != 0 && keyConsumed(key)) {
        event->accept();
        return;
    }
    if (key == kEnterKey) {
        // An unconsumed Enter opens the current cell's editor and is accepted, so it does not
        // propagate to the dialog.
        edit(currentIndex(), QAbstractItemView::EditKeyPressed, event);
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

std::vector<std::vector<std::string>> GridWidget::selectedCells() const
{
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    if (ranges.isEmpty())
        return {};
    int top = ranges.front().topRow();
    int bottom = ranges.front().bottomRow();
    int left = ranges.front().leftColumn();
    int right = ranges.front().rightColumn();
    // Merges all ranges into one rectangle: ranges over rows 2-3 and 5-6 give rows 2 to 6,
    // including the unselected row 4.
    for (const QTableWidgetSelectionRange& range : ranges) {
        top = std::min(top, range.topRow());
        bottom = std::max(bottom, range.bottomRow());
        left = std::min(left, range.leftColumn());
        right = std::max(right, range.rightColumn());
    }
    std::vector<std::vector<std::string>> cells;
    for (int row = top + 1; row <= bottom + 1; ++row) {
        std::vector<std::string>& texts = cells.emplace_back();
        for (int column = left + 1; column <= right + 1; ++column) {
            // A check box is written as its tick rather than its cell text, using the same texts
            // setChecked writes.
            if (hasCheckBox(column, row))
                texts.emplace_back(isChecked(column, row) ? kTickedText : kClearedText);
            else
                texts.push_back(gridText(column, row).toStdString());
        }
    }
    return cells;
}

void GridWidget::commitData(QWidget* editor)
{
    const QPoint cell = GridDelegate::editedCell(editor);
    // An editor already closed has nothing to commit: a picked list item, or
    // an edit ended by moving the current cell before the delegate's own
    // commit of Enter arrived.
    if (cell.x() < 1 || indexWidget(model()->index(cell.y() - 1, cell.x() - 1)) != editor)
        return;
    // cellEdited follows the write, so handlers read the new text.
    QTableWidget::commitData(editor);
    emit cellEdited(cell.x(), cell.y());
}

void GridWidget::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // A picked list item closed its editor already; the focus it then loses
    // asks again.
    const QPoint cell = GridDelegate::editedCell(editor);
    if (cell.x() < 1 || indexWidget(model()->index(cell.y() - 1, cell.x() - 1)) != editor)
        return;
    QTableWidget::closeEditor(editor, hint);
}

bool GridWidget::eventFilter(QObject* object, QEvent* event)
{
    if (object == m_corner && event->type() == QEvent::Paint) {
        paintCorner();
        // Returning true stops the button's own paint, which would draw an empty header over the
        // text.
        return true;
    }
    return QTableWidget::eventFilter(object, event);
}

void GridWidget::paintCorner()
{
    QStyleOptionHeader option;
    option.initFrom(m_corner);
    option.rect = m_corner->rect();
    option.text = m_cornerText;
    option.textAlignment = Qt::AlignCenter;
    option.position = QStyleOptionHeader::OnlyOneSection;
    option.orientation = Qt::Horizontal;
    QStylePainter painter(m_corner);
    painter.drawControl(QStyle::CE_Header, option);
}

} // namespace cfq

/*
 * Turns model indexes into grid numbers and asks the grid widget for each cell's background, check
 * box, tick and read-only state. Check-box cells show no text and get no editor; a left release on
 * the centred box, or Space, goes to GridWidget::toggleByUser. Other cells get Qt's text editor,
 * or a drop-down list for a column with items. Each editor is tagged with its grid cell so the
 * widget can read it back through editedCell.
 */
#include "gridkit/gui/GridDelegate.h"

#include "gridkit/gui/GridWidget.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace cfq {
namespace {

// Dynamic property of an editor widget holding its grid cell.
constexpr char kEditedCell[] = "cfqGridCell";

// Qt's model columns start at 0 and grid data columns at 1, so model column 0 is grid column 1.
int gridColumnOf(const QModelIndex& index)
{
    return index.column() + 1;
}

int gridRowOf(const QModelIndex& index)
{
    return index.row() + 1;
}

QStyle* styleOf(const QStyleOptionViewItem& option)
{
    return option.widget ? option.widget->style() : QApplication::style();
}

// Where the check box of a cell is drawn and clicked: centred in the cell.
QRect checkBoxRect(const QStyleOptionViewItem& option)
{
    QStyle* style = styleOf(option);
    const QSize size(style->pixelMetric(QStyle::PM_IndicatorWidth, &option, option.widget),
                     style->pixelMetric(QStyle::PM_IndicatorHeight, &option, option.widget));
    return QStyle::alignedRect(option.direction, Qt::AlignCenter, size, option.rect);
}

// Called only for the release and double-click cases of editorEvent, so the cast to a mouse event
// holds; only the left button counts.
bool hitsCheckBox(const QEvent* event, const QStyleOptionViewItem& option)
{
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    return mouse->button() == Qt::LeftButton && checkBoxRect(option).contains(mouse->position().toPoint());
}

} // namespace

GridDelegate::GridDelegate(GridWidget* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

void GridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const int column = gridColumnOf(index);
    const QColor& background = m_grid->gridColumn(column).background;
    if (background.isValid())
        option->backgroundBrush = background;
    if (m_grid->hasCheckBox(column, gridRowOf(index))) {
        // paint() draws the check box centred; the cell shows no text.
        option->features &= ~QStyleOptionViewItem::HasCheckIndicator;
        option->text.clear();
    }
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    const int column = gridColumnOf(index);
    const int row = gridRowOf(index);
    if (!m_grid->hasCheckBox(column, row))
        return;
    QStyleOptionViewItem box(option);
    box.rect = checkBoxRect(option);
    // Clears whatever check and focus state the cell's option carried, so only the grid's own tick
    // decides On or Off.
    box.state &= ~(QStyle::State_On | QStyle::State_Off | QStyle::State_NoChange | QStyle::State_HasFocus);
    box.state |= m_grid->isChecked(column, row) ? QStyle::State_On : QStyle::State_Off;
    if (m_grid->isReadOnly(column, row))
        box.state &= ~QStyle::State_Enabled;
    styleOf(option)->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, option.widget);
}

bool GridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                               const QModelIndex& index)
{
    const int column = gridColumnOf(index);
    const int row = gridRowOf(index);
    if (!m_grid->hasCheckBox(column, row))
        return QStyledItemDelegate::editorEvent(event, model, option, index);

    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        // Returning false lets a click beside the box go on to select the cell as usual.
        if (!hitsCheckBox(event, option))
            return false;
        break;
    case QEvent::MouseButtonDblClick:
        // The release that follows toggles; the double click itself must not.
        return hitsCheckBox(event, option);
    case QEvent::KeyPress: {
        const int key = static_cast<const QKeyEvent*>(event)->key();
        // Only Space and Select toggle; other keys fall through to the view, so arrows still move
        // the current cell.
        if (key != Qt::Key_Space && key != Qt::Key_Select)
            return false;
        break;
    }
    default:
        return false;
    }
    // The event is still consumed on a read-only cell, so the click or key does nothing there
    // instead of reaching the view.
    if (!m_grid->isReadOnly(column, row))
        m_grid->toggleByUser(column, row);
    return true;
}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    const int column = gridColumnOf(index);
    const int row = gridRowOf(index);
    // Returning no editor keeps a double click or a typed key from opening a text editor over the
    // box.
    if (m_grid->hasCheckBox(column, row))
        return nullptr;

    QWidget* editor = nullptr;
    const QStringList& items = m_grid->gridColumn(column).items;
    if (items.isEmpty()) {
        editor = QStyledItemDelegate::createEditor(parent, option, index);
    } else {
        auto* list = new QComboBox(parent);
        list->addItems(items);
        GridWidget* grid = m_grid;
        connect(list, &QComboBox::activated, grid,
                [grid, list, column, row](int item) { grid->pickItem(column, row, list->itemText(item)); });
        // The list opens at once, as a drop-down cell editor does.
        QMetaObject::invokeMethod(list, &QComboBox::showPopup, Qt::QueuedConnection);
        editor = list;
    }
    // editedCell reads this back; GridWidget::commitData and closeEditor compare it with the index
    // widget on that cell.
    editor->setProperty(kEditedCell, QPoint(column, row));
    return editor;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // findText gives -1 for a cell text that is not among the items, which leaves the list with no
    // item chosen.
    if (auto* list = qobject_cast<QComboBox*>(editor))
        list->setCurrentIndex(list->findText(index.data().toString()));
    else
        QStyledItemDelegate::setEditorData(editor, index);
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* list = qobject_cast<QComboBox*>(editor)) {
        // With no item chosen (index -1) the cell keeps its text, so free text never enters a list
        // column.
        if (list->currentIndex() >= 0)
            model->setData(index, list->currentText());
    } else {
        QStyledItemDelegate::setModelData(editor, model, index);
    }
}

QPoint GridDelegate::editedCell(const QWidget* editor)
{
    // An editor without the property yields QPoint(0, 0); its column 0 makes the callers' x < 1
    // test skip it.
    return editor->property(kEditedCell).toPoint();
}

} // namespace cfq

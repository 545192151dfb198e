/*
 * Keeps one grid's undo history as a QUndoStack of recorded steps, and ties several stacks to a
 * tab widget, shortcuts and buttons. Each constructor binds the history's reset, record and write
 * to the widget through the matching adapter kind. record pushes a StepCommand when rows changed.
 * That command's undo and redo call apply, which writes the rows under a BulkChange, moves the
 * current cell and calls the restored callback.
 */
#include "gridkit/gui/GridUndo.h"

#include "gridkit/gui/GridAdapters.h"

#include <QAbstractButton>
#include <QAction>
#include <QTabWidget>
#include <QUndoGroup>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace cfq {

class GridUndo::StepCommand : public QUndoCommand
{
  public:
    StepCommand(GridUndo& owner, GridStep step) : m_owner(owner), m_step(std::move(step)) {}

    void undo() override { m_owner.apply(m_step, false); }
    // The change is on the grid already when the step is pushed.
    void redo() override
    {
        // QUndoStack::push calls redo once. That first call is skipped because the change is
        // already on the grid.
        if (m_pushed)
            m_owner.apply(m_step, true);
        m_pushed = true;
    }

  private:
    GridUndo& m_owner;
    GridStep m_step;
    bool m_pushed = false;
};

GridUndo::GridUndo(StringGridWidget& grid, std::function<void()> restored)
    : m_grid(grid), m_restored(std::move(restored))
{
    readAndWriteThrough<StringGridAdapter>(grid);
}

GridUndo::GridUndo(ColumnGridWidget& grid, std::function<void()> restored)
    : m_grid(grid), m_restored(std::move(restored))
{
    readAndWriteThrough<ColumnGridAdapter>(grid);
}

template <typename Adapter, typename Widget> void GridUndo::readAndWriteThrough(Widget& grid)
{
    // Each call builds a fresh adapter that holds only a reference to the widget, so the widget
    // must outlive this object.
    m_reset = [this, &grid] { m_history.reset(Adapter(grid)); };
    m_record = [this, &grid] { return m_history.record(Adapter(grid)); };
    m_write = [this, &grid](const GridStep& step, bool after) {
        Adapter adapter(grid);
        if (after)
            m_history.redo(step, adapter);
        else
            m_history.undo(step, adapter);
    };
}

void GridUndo::reset()
{
    m_stack.clear();
    m_reset();
}

void GridUndo::record()
{
    GridStep step = m_record();
    // An unchanged grid pushes nothing, so the stack's clean state, and with it changed(), stays
    // as it was.
    if (!step.empty())
        m_stack.push(new StepCommand(*this, std::move(step)));
}

void GridUndo::apply(const GridStep& step, bool after)
{
    {
        const GridWidget::BulkChange bulk(m_grid);
        m_write(step, after);
    }
    // The inner block ends the BulkChange first, so the repaint and signals resume before the
    // current cell moves to the step's first row.
    if (!step.rows.empty())
        m_grid.setGridCurrentCell(std::max(m_grid.gridCurrentColumn(), 1), step.rows.front().row);
    m_restored();
}

void connectUndoGroup(QWidget& window, QUndoGroup& group, std::initializer_list<QUndoStack*> stacks,
                      QTabWidget& tabs, QAbstractButton* undoButton, QAbstractButton* redoButton)
{
    const std::vector<QUndoStack*> byTab(stacks);
    for (QUndoStack* stack : byTab)
        group.addStack(stack);
    // The lambda holds its own copy of the stacks, since the initializer list is gone once this
    // function returns.
    const auto showTab = [&group, byTab](int tab) {
        // A tab with no stack, or -1 when no tab is shown, leaves the last active stack in place.
        if (tab >= 0 && static_cast<std::size_t>(tab) < byTab.size())
            group.setActiveStack(byTab[static_cast<std::size_t>(tab)]);
    };
    showTab(tabs.currentIndex());
    QObject::connect(&tabs, &QTabWidget::currentChanged, &group, showTab);

    QAction* undo = group.createUndoAction(&window);
    undo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Z)});
    QAction* redo = group.createRedoAction(&window);
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    window.addAction(undo);
    window.addAction(redo);

    QObject::connect(undoButton, &QAbstractButton::clicked, &group, &QUndoGroup::undo);
    QObject::connect(redoButton, &QAbstractButton::clicked, &group, &QUndoGroup::redo);
    undoButton->setEnabled(group.canUndo());
    redoButton->setEnabled(group.canRedo());
    QObject::connect(&group, &QUndoGroup::canUndoChanged, undoButton, &QAbstractButton::setEnabled);
    QObject::connect(&group, &QUndoGroup::canRedoChanged, redoButton, &QAbstractButton::setEnabled);
}

} // namespace cfq

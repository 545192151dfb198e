#pragma once

#include "gridkit/GridHistory.h"

#include <QUndoStack>
#include <functional>
#include <initializer_list>

class QAbstractButton;
class QTabWidget;
class QUndoGroup;
class QWidget;

namespace cfq {

class ColumnGridWidget;
class GridWidget;
class StringGridWidget;

// The undo stack of one editor grid. The editor records the grid after every
// change it makes; the rows that changed become one step of the stack. Undo
// and redo write the rows back as they were or became (texts, ticks and
// read-only flags, so computed columns and editability come back too) and then
// call `restored`, for what the editor shows beside the grid.
class GridUndo
{
  public:
    GridUndo(StringGridWidget& grid, std::function<void()> restored);
    GridUndo(ColumnGridWidget& grid, std::function<void()> restored);

    QUndoStack& stack() { return m_stack; }

    // At every opening: an empty stack that starts from the grid as it is.
    void reset();
    // After every change: a new step when rows changed.
    void record();
    // Whether the grid differs from the opening: a step is left that was not
    // undone.
    bool changed() const { return !m_stack.isClean(); }

  private:
    class StepCommand;

    // Writes a step's rows as they were (after false) or became.
    void apply(const GridStep& step, bool after);
    // Sets the history's reading and writing of the grid through the grid
    // kind's adapter.
    template <typename Adapter, typename Widget> void readAndWriteThrough(Widget& grid);

    GridWidget& m_grid;
    GridHistory m_history;
    QUndoStack m_stack;
    std::function<void()> m_restored;
    std::function<void()> m_reset;
    std::function<GridStep()> m_record;
    std::function<void(const GridStep&, bool)> m_write;
};

// Puts the stacks, one per tab in tab order, into the group, the shown tab's
// one active: in the window Ctrl+Z undoes and Ctrl+Y or Ctrl+Shift+Z redo a
// step of it (a cell's editor keeps them for its own text), and so do the two
// buttons, each enabled while it has a step to take.
void connectUndoGroup(QWidget& window, QUndoGroup& group, std::initializer_list<QUndoStack*> stacks,
                      QTabWidget& tabs, QAbstractButton* undoButton, QAbstractButton* redoButton);

} // namespace cfq

#pragma once

#include "gridkit/Grid.h"

#include <string>
#include <vector>

// The undo history of a table editor's grid, as steps of whole data rows.
//
// The history keeps the grid's content as of the last step. After every
// change the editor records the grid: the rows that differ from that content
// become one step, holding each row as it was before and after. Undoing a
// step writes its rows back as they were, redoing it writes them as they
// became; neither records a new step. A row is every data cell of it, hidden
// columns included: text, and for the string-grid kind check box state and
// read-only flag, so computed columns and the editability of cells come back
// with the texts.
namespace cfq {

struct GridCell
{
    std::string text;
    bool checked = false;
    bool readOnly = false;
    bool operator==(const GridCell&) const = default;
};

using GridRowContent = std::vector<GridCell>;

struct GridRowChange
{
    int row = 0; // grid row, from 1
    GridRowContent before;
    GridRowContent after;
};

// One undo step: the rows a change touched.
struct GridStep
{
    std::vector<GridRowChange> rows;
    bool empty() const { return rows.empty(); }
};

class GridHistory
{
  public:
    // Takes the grid's content as the starting point: the state a first
    // undo cannot go behind.
    void reset(const StringGrid& grid);
    void reset(const ColumnGrid& grid);

    // The rows that changed since the last step, as a new step (empty when
    // nothing changed); the grid's content becomes the last step's.
    GridStep record(const StringGrid& grid);
    GridStep record(const ColumnGrid& grid);

    // Writes the step's rows back as they were before it, or as they became.
    void undo(const GridStep& step, StringGrid& grid);
    void undo(const GridStep& step, ColumnGrid& grid);
    void redo(const GridStep& step, StringGrid& grid);
    void redo(const GridStep& step, ColumnGrid& grid);

  private:
    std::vector<GridRowContent> m_rows; // data rows 1 onwards
};

} // namespace cfq

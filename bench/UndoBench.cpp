// Undo and redo in a full variable table (256 rows per direction, 16 groups
// of 16) on the offscreen platform: the step written back into the grid, the
// repaint of its rows and the process-data map drawn anew, as Ctrl+Z and
// Ctrl+Y do it. A step must be taken within one frame (16 ms).
#include "EditorFixture.h"
#include "gridkit/GridHistory.h"
#include "gridkit/gui/GridAdapters.h"
#include "gridkit/gui/StringGridWidget.h"

#include <QApplication>
#include <QUndoGroup>
#include <benchmark/benchmark.h>
#include <stdexcept>

namespace {

using cfq::bench::OpenEditor;

// The editor after unticking the first row: every variable and every group
// boundary moved, so its undo step holds all 256 rows.
struct EditedEditor
{
    explicit EditedEditor(const char* folder = "cfq-bench-undo",
                          cfq::bench::Filler fill = cfq::bench::fillEveryType)
        : editor(folder, fill)
    {
        editor.grid->toggleByUser(1, 1);
        QApplication::processEvents();
        if (!editor.dialog.undoGroup().canUndo())
            throw std::runtime_error("the edit left no undo step");
    }

    void undo()
    {
        editor.dialog.undoGroup().undo();
        QApplication::processEvents();
    }
    void redo()
    {
        editor.dialog.undoGroup().redo();
        QApplication::processEvents();
    }

    OpenEditor editor;
};

// Times undo; the step is taken again between the measurements.
void timeUndo(benchmark::State& loop, EditedEditor& edited)
{
    for (auto _ : loop) {
        edited.undo();
        loop.PauseTiming();
        edited.redo();
        loop.ResumeTiming();
    }
}

void UndoOfEnableTickOnFirstRow(benchmark::State& loop)
{
    EditedEditor edited;
    timeUndo(loop, edited);
}
BENCHMARK(UndoOfEnableTickOnFirstRow)->Unit(benchmark::kMillisecond);

void RedoOfEnableTickOnFirstRow(benchmark::State& loop)
{
    EditedEditor edited;
    for (auto _ : loop) {
        loop.PauseTiming();
        edited.undo();
        loop.ResumeTiming();
        edited.redo();
    }
}
BENCHMARK(RedoOfEnableTickOnFirstRow)->Unit(benchmark::kMillisecond);

// The same step over 256 Strings of Length 255: the map drawn anew is the
// largest a direction can have.
void UndoOfEnableTickWithTheLargestImage(benchmark::State& loop)
{
    EditedEditor edited("cfq-bench-undo-largest", cfq::bench::fillLargest);
    timeUndo(loop, edited);
}
BENCHMARK(UndoOfEnableTickWithTheLargestImage)->Unit(benchmark::kMillisecond);

// What every committed edit pays for its undo step: the grid's 256 rows
// read and compared with the last step's, here with every row changed.
// Undo and redo of the editor's own step change the grid between records.
void RecordStepOf256ChangedRows(benchmark::State& loop)
{
    EditedEditor edited;
    cfq::GridHistory history;
    const cfq::StringGridAdapter grid(*edited.editor.grid);
    history.reset(grid);
    bool undone = false;
    for (auto _ : loop) {
        loop.PauseTiming();
        undone = !undone;
        undone ? edited.undo() : edited.redo();
        loop.ResumeTiming();
        const cfq::GridStep step = history.record(grid);
        if (step.rows.size() != cfq::kVariableRows)
            loop.SkipWithError("the step does not hold every row");
    }
}
BENCHMARK(RecordStepOf256ChangedRows)->Unit(benchmark::kMicrosecond);

} // namespace

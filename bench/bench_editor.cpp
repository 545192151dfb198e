// One edit in a full variable table (256 rows per direction, 16 groups of 16):
// the variable editor's whole reaction - group derivation, placement, the
// repaint of the rows that changed and the process-data map - on the
// offscreen platform.
#include "EditorFixture.h"
#include "ethercat/gui/ProcessDataMapWidget.h"
#include "gridkit/gui/StringGridWidget.h"

#include <QApplication>
#include <QScrollBar>
#include <benchmark/benchmark.h>

namespace {

using cfq::bench::OpenEditor;

// Unticking or ticking the first row moves every variable and every group
// boundary: the most work one edit can cause.
void EnableTickOnFirstRow(benchmark::State& loop)
{
    OpenEditor editor;
    for (auto _ : loop) {
        editor.grid->toggleByUser(1, 1);
        QApplication::processEvents();
    }
}
BENCHMARK(EnableTickOnFirstRow)->Unit(benchmark::kMillisecond);

// A new Length for the String in row 10, left with the cell: every row below
// it is placed anew.
void StringLengthOnRow10(benchmark::State& loop)
{
    OpenEditor editor;
    int length = 4;
    for (auto _ : loop) {
        length = length == 4 ? 200 : 4;
        editor.grid->setGridText(3, 10, QString::number(length));
        emit editor.grid->cellEdited(3, 10);
        QApplication::processEvents();
    }
}
BENCHMARK(StringLengthOnRow10)->Unit(benchmark::kMillisecond);

// Picking a Type in the last row: one row changes.
void TypePickOnLastRow(benchmark::State& loop)
{
    OpenEditor editor;
    bool wide = false;
    for (auto _ : loop) {
        wide = !wide;
        editor.grid->pickItem(2, 256, wide ? QStringLiteral("Float32") : QStringLiteral("Int8"));
        QApplication::processEvents();
    }
}
BENCHMARK(TypePickOnLastRow)->Unit(benchmark::kMillisecond);

// Unticking the first of 256 Strings of Length 255: every variable moves and
// the process-data map of 65536 bytes is rebuilt and its visible lines
// repainted.
void EnableTickWithTheLargestImage(benchmark::State& loop)
{
    OpenEditor editor("cfq-bench-editor-largest", cfq::bench::fillLargest);
    for (auto _ : loop) {
        editor.grid->toggleByUser(1, 1);
        QApplication::processEvents();
    }
}
BENCHMARK(EnableTickWithTheLargestImage)->Unit(benchmark::kMillisecond);

// Scrolling the map of the largest image a page at a time.
void MapPageScrollInTheLargestImage(benchmark::State& loop)
{
    OpenEditor editor("cfq-bench-editor-largest", cfq::bench::fillLargest);
    auto* map = editor.dialog.findChild<cfq::ProcessDataMapWidget*>(QStringLiteral("ProcessDataMap"));
    QScrollBar* bar = map->verticalScrollBar();
    for (auto _ : loop) {
        const int next = bar->value() + bar->pageStep();
        bar->setValue(next > bar->maximum() ? 0 : next);
        map->viewport()->repaint();
    }
}
BENCHMARK(MapPageScrollInTheLargestImage)->Unit(benchmark::kMicrosecond);

} // namespace

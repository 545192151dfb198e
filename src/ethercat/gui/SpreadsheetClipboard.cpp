/*
 * Connects the system clipboard to the grids. Reading parses the clipboard text with
 * clipboard::parseBlock, and writing formats the grid's selected cells with clipboard::blockText.
 */
#include "ethercat/gui/SpreadsheetClipboard.h"

#include "ethercat/ClipboardBlock.h"
#include "gridkit/gui/GridWidget.h"

#include <QClipboard>
#include <QGuiApplication>

namespace cfq {

std::vector<csv::Record> clipboardBlock()
{
    return clipboard::parseBlock(QGuiApplication::clipboard()->text().toStdString());
}

void copySelectedCells(const GridWidget& grid)
{
    const auto cells = grid.selectedCells();
    // An empty selection leaves the clipboard as it was.
    if (!cells.empty())
        QGuiApplication::clipboard()->setText(QString::fromStdString(clipboard::blockText(cells)));
}

} // namespace cfq

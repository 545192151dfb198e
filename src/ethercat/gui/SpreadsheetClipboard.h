#pragma once

#include "ethercat/CsvText.h"

#include <vector>

namespace cfq {

class GridWidget;

// The system clipboard's text as a block of cells, as spreadsheets copy
// them (tab-separated); empty when it holds no text.
std::vector<csv::Record> clipboardBlock();

// Puts the grid's selected cells on the system clipboard as such a block.
void copySelectedCells(const GridWidget& grid);

} // namespace cfq

#pragma once

#include <initializer_list>

class QLabel;
class QSplitter;
class QTabWidget;
class QTableView;
class QWidget;

namespace cfq {

class ProcessDataMapWidget;

// The variable editor's side panel with the process-data map of the active
// tab's direction, and its heading: a caption, the size of the image and the
// warnings.
struct ProcessDataMapPanel
{
    QSplitter* SP_Map;
    QWidget* P_Map;
    QLabel* L_Map;
    QLabel* L_MapSize;
    // The number of warnings for the EtherCAT master; hidden when there are none.
    QLabel* L_EsiWarnings;
    ProcessDataMapWidget* Map;
};

// Puts the panel to the right of the tab control: both go into a splitter
// that takes the tab control's place in its parent's layout, so the user can
// widen the map or drag it shut. The heading closes the dialog's title panel
// at its right, above the map.
ProcessDataMapPanel addProcessDataMapPanel(QTabWidget& tabs, QWidget& title);

// Gives the tab control the width that shows every column of the widest grid
// and the map the rest, as the dialog stands now. A wider dialog widens the
// map. Call it at every opening, once the dialog has its size.
void showGridsWhole(const ProcessDataMapPanel& panel, QTabWidget& tabs,
                    std::initializer_list<const QTableView*> grids);

} // namespace cfq

#pragma once

#include "widgets/Icons.h"

#include <initializer_list>

class QDialog;
class QPushButton;
class QTabWidget;
class QWidget;

// The frame both table editors share: the title panel on top, tabs
// with the Slave To Master and the Master To Slave tab in the middle, each
// holding one grid, and the button panel P_Button at the bottom.
namespace cfq {

class TextBindings;

class GridWidget;
class TitlePanel;

struct TableEditorFrame
{
    TitlePanel* P_Title;
    QTabWidget* tabs;
    QWidget* TS_SlaveToMaster;
    QWidget* TS_MasterToSlave;
    QWidget* P_Button;
};

// Builds the frame around the two grids, the Slave To Master tab active.
TableEditorFrame layOutTableEditor(QDialog& dialog, GridWidget& slaveToMaster, GridWidget& masterToSlave);

// Adds a 110 x 28 button to the right of the panel's buttons so far.
QPushButton* addPanelButton(const TableEditorFrame& frame, const char* objectName);

// Adds a small square button showing the picture, its hint telling what it
// does, to the right of the panel's buttons so far.
QPushButton* addSmallPanelButton(const TableEditorFrame& frame, const char* objectName,
                                 icons::Picture picture);

// Binds the captions of the row buttons both editors share (OK, Cancel,
// Delete, Insert, Copy and Paste Row, in panel order) to the texts from
// firstCaption on, their hints to the six texts after those, and the hints
// of the Undo and Redo buttons.
void bindPanelTexts(TextBindings& texts, std::initializer_list<QPushButton*> rowButtons, int firstCaption,
                    QPushButton* undo, QPushButton* redo);

// Adds a button as wide as its text to the right of the tabs, after the
// buttons there.
QPushButton* addTabButton(const TableEditorFrame& frame, const char* objectName);

} // namespace cfq

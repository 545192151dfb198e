#pragma once

#include "widgets/Icons.h"

#include <QPushButton>
#include <initializer_list>

class QDialog;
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

// The row buttons both editors share, in panel order.
struct RowButtons
{
    QPushButton* ok;
    QPushButton* cancel;
    QPushButton* deleteRow;
    QPushButton* insertRow;
    QPushButton* copyRow;
    QPushButton* pasteRow;
};

// Adds the shared row buttons to the panel, each connected to the editor's
// handler of the same name; Cancel rejects the dialog.
template <typename Editor> RowButtons addRowButtons(const TableEditorFrame& frame, Editor& editor)
{
    const RowButtons buttons{addPanelButton(frame, "Btn_OK"),      addPanelButton(frame, "Btn_Cancel"),
                             addPanelButton(frame, "Btn_DelRow"),  addPanelButton(frame, "Btn_InsRow"),
                             addPanelButton(frame, "Btn_CopyRow"), addPanelButton(frame, "Btn_PasteRow")};
    QObject::connect(buttons.ok, &QPushButton::clicked, &editor, &Editor::Btn_OKClick);
    QObject::connect(buttons.cancel, &QPushButton::clicked, &editor, &Editor::reject);
    QObject::connect(buttons.deleteRow, &QPushButton::clicked, &editor, &Editor::Btn_DelRowClick);
    QObject::connect(buttons.insertRow, &QPushButton::clicked, &editor, &Editor::Btn_InsRowClick);
    QObject::connect(buttons.copyRow, &QPushButton::clicked, &editor, &Editor::Btn_CopyRowClick);
    QObject::connect(buttons.pasteRow, &QPushButton::clicked, &editor, &Editor::Btn_PasteRowClick);
    return buttons;
}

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

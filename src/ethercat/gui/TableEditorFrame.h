#pragma once

#include "widgets/Icons.h"

#include <QPushButton>
#include <initializer_list>
#include <tuple>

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

// Adds the row buttons both editors share to the panel (OK, Cancel, Delete,
// Insert, Copy and Paste Row, in this order), each connected to the editor's
// handler of the same name; Cancel rejects the dialog.
template <typename Editor> auto addRowButtons(const TableEditorFrame& frame, Editor& editor)
{
    const auto buttons =
        std::tuple{addPanelButton(frame, "Btn_OK"),      addPanelButton(frame, "Btn_Cancel"),
                   addPanelButton(frame, "Btn_DelRow"),  addPanelButton(frame, "Btn_InsRow"),
                   addPanelButton(frame, "Btn_CopyRow"), addPanelButton(frame, "Btn_PasteRow")};
    const auto& [ok, cancel, deleteRow, insertRow, copyRow, pasteRow] = buttons;
    QObject::connect(ok, &QPushButton::clicked, &editor, &Editor::Btn_OKClick);
    QObject::connect(cancel, &QPushButton::clicked, &editor, &Editor::reject);
    QObject::connect(deleteRow, &QPushButton::clicked, &editor, &Editor::Btn_DelRowClick);
    QObject::connect(insertRow, &QPushButton::clicked, &editor, &Editor::Btn_InsRowClick);
    QObject::connect(copyRow, &QPushButton::clicked, &editor, &Editor::Btn_CopyRowClick);
    QObject::connect(pasteRow, &QPushButton::clicked, &editor, &Editor::Btn_PasteRowClick);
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

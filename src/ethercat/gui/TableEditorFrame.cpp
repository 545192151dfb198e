/*
 * Builds the dialog frame both table editors share and adds buttons to it. layOutTableEditor must
 * run first. It puts each grid on its own tab page and creates a button panel whose layout ends in
 * a stretch. The panel-button helpers insert before that stretch, so buttons line up from the left
 * in call order. addTabButton creates the tab control's top-right corner widget on first use and
 * appends to it. bindPanelTexts gives each row button a caption index and a hint index offset by
 * the number of buttons.
 */
#include "ethercat/gui/TableEditorFrame.h"

#include "gridkit/gui/GridWidget.h"
#include "i18n/gui/TextBindings.h"
#include "widgets/DialogParts.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>
#include <QTabWidget>

namespace cfq {
namespace {

constexpr int kButtonPanelHeight = 40;
constexpr int kSmallButtonSide = 28;
constexpr int kTabButtonHeight = 24;
// The hints of the Undo and Redo buttons, the same in both editors.
constexpr int kUndoHint = 1103;
constexpr int kRedoHint = 1104;

// Wraps the grid in a page with 2-pixel margins and adds it as a tab with an empty title.
QWidget* tabHolding(QTabWidget* tabs, const char* objectName, GridWidget& grid)
{
    auto* sheet = new QWidget(tabs);
    sheet->setObjectName(QString::fromLatin1(objectName));
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(&grid);
    tabs->addTab(sheet, QString());
    return sheet;
}

} // namespace

TableEditorFrame layOutTableEditor(QDialog& dialog, GridWidget& slaveToMaster, GridWidget& masterToSlave)
{
    TableEditorFrame frame{};
    frame.P_Title = new TitlePanel(&dialog);
    frame.tabs = new QTabWidget(&dialog);
    frame.tabs->setObjectName(QStringLiteral("PageControl1"));
    frame.TS_SlaveToMaster = tabHolding(frame.tabs, "TS_SlaveToMaster", slaveToMaster);
    frame.TS_MasterToSlave = tabHolding(frame.tabs, "TS_MasterToSlave", masterToSlave);
    // Slave To Master is index 0 because it was added first.
    frame.tabs->setCurrentIndex(0);
    // Both tabs always show whole: the tab control is never made narrower
    // than its tabs and the buttons beside them.
    frame.tabs->setUsesScrollButtons(false);
    frame.tabs->setElideMode(Qt::ElideNone);

    frame.P_Button = new QWidget(&dialog);
    frame.P_Button->setObjectName(QStringLiteral("P_Button"));
    frame.P_Button->setFixedHeight(kButtonPanelHeight);
    auto* buttons = new QHBoxLayout(frame.P_Button);
    buttons->setContentsMargins(8, 6, 8, 6);
    buttons->setSpacing(6);
    // The stretch goes in last, so insertWidget(count() - 1) always places new buttons before it.
    buttons->addStretch();

    QVBoxLayout* layout = titledColumn(&dialog, frame.P_Title);
    // The tabs take all extra height, and the button panel keeps its fixed 40 pixels.
    layout->addWidget(frame.tabs, 1);
    layout->addWidget(frame.P_Button);
    return frame;
}

QPushButton* addPanelButton(const TableEditorFrame& frame, const char* objectName)
{
    QPushButton* button = makeButton(frame.P_Button, objectName);
    // Without this, a focused button in a QDialog becomes the default and Enter would click it.
    button->setAutoDefault(false);
    auto* buttons = static_cast<QHBoxLayout*>(frame.P_Button->layout());
    // Left to right, the stretch stays last.
    buttons->insertWidget(buttons->count() - 1, button);
    return button;
}

QPushButton* addSmallPanelButton(const TableEditorFrame& frame, const char* objectName,
                                 icons::Picture picture)
{
    QPushButton* button = makeButton(frame.P_Button, objectName, kSmallButtonSide, kSmallButtonSide);
    button->setAutoDefault(false);
    // A 20-pixel icon inside the 28-pixel square leaves a border around it.
    button->setIcon(icons::icon(picture, 20));
    button->setIconSize(QSize(20, 20));
    auto* buttons = static_cast<QHBoxLayout*>(frame.P_Button->layout());
    buttons->insertWidget(buttons->count() - 1, button);
    return button;
}

void bindPanelTexts(TextBindings& texts, std::initializer_list<QPushButton*> rowButtons, int firstCaption,
                    QPushButton* undo, QPushButton* redo)
{
    // Hints follow the captions. With six buttons and firstCaption 100, the captions are 100–105
    // and the hints 106–111.
    const int hintsAfter = static_cast<int>(rowButtons.size());
    int caption = firstCaption;
    for (QPushButton* button : rowButtons) {
        texts.text(button, caption);
        texts.hint(button, caption + hintsAfter);
        ++caption;
    }
    texts.hint(undo, kUndoHint);
    texts.hint(redo, kRedoHint);
}

QPushButton* addTabButton(const TableEditorFrame& frame, const char* objectName)
{
    QWidget* corner = frame.tabs->cornerWidget(Qt::TopRightCorner);
    // The corner widget is created on the first call and reused after that.
    if (!corner) {
        corner = new QWidget(frame.tabs);
        auto* row = new QHBoxLayout(corner);
        row->setContentsMargins(6, 0, 2, 0);
        row->setSpacing(6);
        frame.tabs->setCornerWidget(corner, Qt::TopRightCorner);
    }
    auto* button = new QPushButton(corner);
    button->setObjectName(QString::fromLatin1(objectName));
    // Only the height is fixed, so the width follows the text.
    button->setFixedHeight(kTabButtonHeight);
    button->setAutoDefault(false);
    corner->layout()->addWidget(button);
    return button;
}

} // namespace cfq

#pragma once

#include <QFrame>
#include <initializer_list>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QResizeEvent;
class QScreen;
class QVBoxLayout;
class QWidget;

namespace cfq {

// The title panel at the top of every dialog: the software code in large grey
// type and the dialog's description in bold grey, 69 pixels high.
class TitlePanel : public QFrame
{
  public:
    explicit TitlePanel(QWidget* parent);

    QLabel* L_SW_Code;
    QLabel* L_SW_Desc;

  protected:
    // The description takes the panel's width, whatever the dialog's.
    void resizeEvent(QResizeEvent* event) override;
};

// A label of plain text (a name or a path may hold "<") with the object name
// used by tests and hints, placed at the geometry given.
QLabel* makeLabel(QWidget* parent, const char* objectName, const QRect& geometry);

// A push button with the object name used by tests and hints.
QPushButton* makeButton(QWidget* parent, const char* objectName, int width = 110, int height = 28);

// The column every dialog stacks its parts in, without margins or spacing:
// the title panel on top, then what the caller adds below it.
QVBoxLayout* titledColumn(QWidget* dialog, TitlePanel* title);

// A dialog's bottom row: the buttons at its right, in the given order. The
// row is laid out on owner when one is given (a button panel).
QHBoxLayout* buttonRow(std::initializer_list<QPushButton*> buttons, QWidget* owner = nullptr);

// The dialog background colour (RGB 248, 247, 237).
void applyDialogBackground(QWidget* dialog);

// A title bar with the close box only, for a window of fixed size.
void offerCloseBoxOnly(QWidget& window);

// Makes a window whose height may change no taller than the free area
// (the screen without its task bars) with its title bar and border, down to
// the least height its content needs; its layout gives the difference to
// what stretches, such as a scroll area. A window that fits keeps its size.
void fitIntoArea(QWidget& window, const QRect& area);

// Puts a window in the middle of the screen's free area; a window larger than
// the area starts at its top left corner.
void centreOnScreen(QWidget& window, const QScreen& screen);

} // namespace cfq

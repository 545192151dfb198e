/*
 * Builds the parts the dialogs share: the white title panel, plain-text labels, fixed-size
 * buttons, the stacking column and the right-aligned button row. It also sets the dialog
 * background and title-bar flags, and fits and centres windows on the screen. The layout helpers
 * install themselves on the widget passed, so a dialog calls titledColumn once and adds its panels
 * below the title.
 */
#include "widgets/DialogParts.h"

#include "model/ModelIdentity.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <algorithm>

namespace cfq {
namespace {

constexpr int kDescriptionLeft = 14;

} // namespace

TitlePanel::TitlePanel(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("P_Title"));
    setFixedHeight(69);
    // The white set in the palette is painted only because the frame fills its background.
    setAutoFillBackground(true);
    QPalette panelPalette = palette();
    panelPalette.setColor(QPalette::Window, Qt::white);
    setPalette(panelPalette);

    L_SW_Code = new QLabel(this);
    L_SW_Code->setObjectName(QStringLiteral("L_SW_Code"));
    L_SW_Code->setTextFormat(Qt::PlainText);
    QFont codeFont = L_SW_Code->font();
    codeFont.setPointSize(18);
    codeFont.setBold(true);
    L_SW_Code->setFont(codeFont);
    L_SW_Code->setStyleSheet(QStringLiteral("color: rgb(128,128,128);"));
    L_SW_Code->move(12, 6);
    L_SW_Code->setText(QString::fromLatin1(model::kSoftwareCode));

    L_SW_Desc = new QLabel(this);
    L_SW_Desc->setObjectName(QStringLiteral("L_SW_Desc"));
    L_SW_Desc->setTextFormat(Qt::PlainText);
    QFont descFont = L_SW_Desc->font();
    descFont.setBold(true);
    L_SW_Desc->setFont(descFont);
    L_SW_Desc->setStyleSheet(QStringLiteral("color: rgb(110,110,110);"));
    L_SW_Desc->setGeometry(kDescriptionLeft, 42, 600, 20);
    L_SW_Code->setMinimumWidth(200);
}

void TitlePanel::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // A 449-wide panel gives a 421-wide description, 14 pixels clear on each side; a panel
    // narrower than 28 gives 0.
    L_SW_Desc->setFixedWidth(std::max(0, width() - 2 * kDescriptionLeft));
}

QLabel* makeLabel(QWidget* parent, const char* objectName, const QRect& geometry)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(objectName));
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(geometry);
    return label;
}

QPushButton* makeButton(QWidget* parent, const char* objectName, int width, int height)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setFixedSize(width, height);
    return button;
}

QVBoxLayout* titledColumn(QWidget* dialog, TitlePanel* title)
{
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(title);
    return column;
}

QHBoxLayout* buttonRow(std::initializer_list<QPushButton*> buttons, QWidget* owner)
{
    // With a null owner the layout sits on no widget, and the caller must add it to another
    // layout.
    auto* row = new QHBoxLayout(owner);
    row->setContentsMargins(10, 6, 10, 6);
    row->addStretch();
    for (QPushButton* button : buttons)
        row->addWidget(button);
    return row;
}

void applyDialogBackground(QWidget* dialog)
{
    QPalette background = dialog->palette();
    background.setColor(QPalette::Window, QColor(248, 247, 237));
    dialog->setPalette(background);
    // Without autofill, the palette's Window colour would not be painted behind the dialog.
    dialog->setAutoFillBackground(true);
}

void offerCloseBoxOnly(QWidget& window)
{
    // Only the window-type bits of the old flags are kept. CustomizeWindowHint drops the default
    // title-bar buttons, and the close button is added back. Qt hides a shown window whose flags
    // change, so this belongs before showing.
    window.setWindowFlags((window.windowFlags() & Qt::WindowType_Mask) | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

void fitIntoArea(QWidget& window, const QRect& area)
{
    // A window of fixed height is left as it is.
    if (window.minimumHeight() == window.maximumHeight())
        return;
    // Before the window first shows, the desktop has not told the size of
    // its title bar and border: take the style's title bar and frames.
    int frame = window.frameGeometry().height() - window.height();
    if (frame <= 0) {
        const QStyle* style = window.style();
        frame = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window) +
                2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &window);
    }
    // An area 700 high, a frame of 31 and a least height of 400 give 669, so an 800-high window
    // shrinks to 669. With an area 300 high the least height of 400 wins. The window only ever
    // shrinks.
    const int least = std::max(window.minimumHeight(), window.minimumSizeHint().height());
    const int fitting = std::max(least, area.height() - frame);
    if (window.height() > fitting)
        window.resize(window.width(), fitting);
}

void centreOnScreen(QWidget& window, const QScreen& screen)
{
    const QRect area = screen.availableGeometry();
    const QSize size = window.frameGeometry().size();
    // An area of 1920 by 1040 at the origin and a 449 by 300 frame give (735, 370); negative
    // offsets are clamped to 0.
    window.move(area.x() + std::max(0, (area.width() - size.width()) / 2),
                area.y() + std::max(0, (area.height() - size.height()) / 2));
}

} // namespace cfq

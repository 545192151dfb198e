/*
 * Inspects a shown Qt window for what a user would see wrong and returns each fault as one line of
 * text, so an empty list means the window passed. The helpers in the unnamed namespace do the work
 * of bringing a control into view (switching tab pages, scrolling), finding an ancestor that clips
 * a widget, and measuring label and header text against the room it is given. The public checks
 * combine them: placementFaults compares geometry and title-bar flags with a WindowRow,
 * controlFaults looks up the row's named controls, textFitFaults repeats its measurement on every
 * tab page, richTextFaults looks at label formats, and areaFitFaults tests the window and its
 * buttons against a screen area. Several steps change the window's current tab or scroll position
 * and then call processEvents so that layouts settle before anything is measured.
 */
#include "WindowChecks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <functional>

namespace cfq::test {
namespace {

// Falls back to the class name when the object has no name, so every message names something; an
// unnamed label reads as "QLabel".
QString nameOf(const QWidget* widget)
{
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

// Shows the tab page that holds the widget, in every tab control around it.
void bringTabForward(QWidget* widget, QWidget* window)
{
    // Walks from the widget up to, but not including, the window. A widget whose parent is a
    // QStackedWidget inside a QTabWidget is a tab page, so it is made current; because the walk
    // goes on upward, nested tab controls are all switched.
    for (QWidget* inner = widget; inner && inner != window; inner = inner->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(inner->parentWidget());
        if (auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr)
            tabs->setCurrentWidget(inner);
    }
    // Lets the newly shown page lay out, so the later size and visibility tests see current
    // values.
    QApplication::processEvents();
}

// Scrolls every scroll area around the widget until the widget shows.
void scrollIntoView(QWidget* widget, QWidget* window)
{
    for (QWidget* inner = widget; inner && inner != window; inner = inner->parentWidget()) {
        // Only areas whose content contains the widget are scrolled; the zero margins scroll just
        // far enough. Inner areas are scrolled before outer ones because the walk goes upward.
        if (auto* area = qobject_cast<QScrollArea*>(inner);
            area && area->widget() && area->widget()->isAncestorOf(widget))
            area->ensureWidgetVisible(widget, 0, 0);
    }
    QApplication::processEvents();
}

// The first ancestor up to the window that cuts part of the widget off.
QWidget* clippingAncestor(const QWidget* widget, QWidget* window)
{
    // Maps the widget's top-left into each ancestor in turn and requires the whole rectangle to
    // fit. For example, a widget 100 px wide at x 250 in a parent 300 px wide spans 250 to 349,
    // which is outside 0 to 299, so that parent is returned. The window itself is tested last.
    for (QWidget* ancestor = widget->parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        const QRect inAncestor(widget->mapTo(ancestor, QPoint(0, 0)), widget->size());
        if (!ancestor->rect().contains(inAncestor))
            return ancestor;
        if (ancestor == window)
            break;
    }
    return nullptr;
}

// Runs check on the window once for every page of its tab controls.
void onEveryPage(QWidget* window, const std::function<void()>& check)
{
    // A window without tab controls is checked once. Otherwise each tab control is stepped through
    // its pages separately, so the check runs once per page of each control (two controls with 3
    // and 2 pages give 5 runs), and each control gets its earlier page back afterwards.
    const QList<QTabWidget*> tabControls = window->findChildren<QTabWidget*>();
    if (tabControls.isEmpty()) {
        check();
        return;
    }
    for (QTabWidget* tabs : tabControls) {
        const int shown = tabs->currentIndex();
        for (int page = 0; page < tabs->count(); ++page) {
            tabs->setCurrentIndex(page);
            QApplication::processEvents();
            check();
        }
        tabs->setCurrentIndex(shown);
    }
}

bool readsAsRichText(const QLabel* label)
{
    // AutoText labels are judged with the same Qt::mightBeRichText guess that QLabel uses.
    return label->textFormat() == Qt::RichText ||
           (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
}

void addLabelFault(const QLabel* label, QStringList& faults)
{
    // An empty label cannot overflow.
    if (label->text().isEmpty())
        return;
    if (label->wordWrap()) {
        // With word wrap, the height the text needs at the current width must fit the label's
        // height. A single word cannot be broken, so each space-separated word must also fit the
        // contents width on its own. Wrapped labels skip the single-line test below.
        if (label->heightForWidth(label->width()) > label->height())
            faults << QStringLiteral("%1: \"%2\" needs more lines than its %3 px")
                          .arg(nameOf(label), label->text())
                          .arg(label->height());
        for (const QString& word : label->text().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (label->fontMetrics().horizontalAdvance(word) > label->contentsRect().width())
                faults << QStringLiteral("%1: \"%2\" is wider than its %3 px")
                              .arg(nameOf(label), word)
                              .arg(label->contentsRect().width());
        }
        return;
    }
    // Rich text is laid out as a document, so its size hint is compared with the whole width.
    // Plain text is measured with the font and compared with the width inside the margins. For
    // example, text needing 120 px in a 110 px contents rectangle gives "needs 120 px, has 110".
    const int needed = readsAsRichText(label) ? label->sizeHint().width()
                                              : label->fontMetrics().horizontalAdvance(label->text());
    const int given = readsAsRichText(label) ? label->width() : label->contentsRect().width();
    if (needed > given)
        faults << QStringLiteral("%1: \"%2\" needs %3 px, has %4")
                      .arg(nameOf(label), label->text())
                      .arg(needed)
                      .arg(given);
}

void addHeaderFaults(const QTableView* grid, QStringList& faults)
{
    const QHeaderView* header = grid->horizontalHeader();
    // The header margin is doubled because it applies on both sides of the text, so a section must
    // be text width plus 2 × margin wide. Hidden sections are not tested.
    const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int section = 0; section < header->count(); ++section) {
        if (header->isSectionHidden(section))
            continue;
        const QString text = grid->model()->headerData(section, Qt::Horizontal).toString();
        const int needed = header->fontMetrics().horizontalAdvance(text) + margin;
        if (needed > header->sectionSize(section))
            faults << QStringLiteral("%1 header \"%2\" needs %3 px, has %4")
                          .arg(nameOf(grid), text)
                          .arg(needed)
                          .arg(header->sectionSize(section));
    }
}

} // namespace

QString shownCaption(const QWidget* window)
{
    const QString displayName = QGuiApplication::applicationDisplayName();
    // Qt's display name defaults to the application name, so when the two are equal nothing is
    // added. A title that already ends with the display name is also left as it is; otherwise the
    // name is appended after a dash.
    if (displayName == QCoreApplication::applicationName() || window->windowTitle().endsWith(displayName))
        return window->windowTitle();
    return window->windowTitle() + QStringLiteral(" \u2014 ") + displayName;
}

QStringList placementFaults(QWidget* window, const WindowRow& row)
{
    QStringList faults;
    // The client area is centred; the frame that a window manager adds is
    // not known before the window shows, so the frame may shift it by its
    // own width.
    const QRect screen = window->screen()->availableGeometry();
    // The frame margins are the distances between the frame geometry and the client geometry on
    // each side.
    const QRect client = window->geometry();
    const QMargins frame(
        client.left() - window->frameGeometry().left(), client.top() - window->frameGeometry().top(),
        window->frameGeometry().right() - client.right(), window->frameGeometry().bottom() - client.bottom());
    // The expected client position is the screen origin plus half of the space left over, clamped
    // at zero so that a window larger than the screen is expected at the screen's top-left. For
    // example, a 694x440 client on a 1920x1040 area at 0,0 is expected at 613,300.
    const QPoint expected(screen.x() + std::max(0, (screen.width() - client.width()) / 2),
                          screen.y() + std::max(0, (screen.height() - client.height()) / 2));
    // The allowed offset on each axis is that axis's two frame margins plus one. With 8 px frames
    // left and right, a client x from 596 to 630 passes for an expected 613.
    if (std::abs(client.x() - expected.x()) > frame.left() + frame.right() + 1 ||
        std::abs(client.y() - expected.y()) > frame.top() + frame.bottom() + 1)
        faults << QStringLiteral("client area at %1,%2 instead of centred at %3,%4 on a %5x%6 screen")
                      .arg(client.x())
                      .arg(client.y())
                      .arg(expected.x())
                      .arg(expected.y())
                      .arg(screen.width())
                      .arg(screen.height());

    const Qt::WindowFlags flags = window->windowFlags();
    // A dimension counts as fixed when its minimum and maximum are equal.
    const bool fixedWidth = window->minimumWidth() == window->maximumWidth();
    const bool fixedHeight = window->minimumHeight() == window->maximumHeight();
    switch (row.frame) {
    case Frame::FixedCloseBoxOnly:
        // This frame needs both dimensions fixed, the customize and close hints set, and none of
        // the minimize, maximize or help hints.
        if (!fixedWidth || !fixedHeight)
            faults << QStringLiteral("its size can be changed");
        if (!(flags & Qt::CustomizeWindowHint) || !(flags & Qt::WindowCloseButtonHint) ||
            (flags &
             (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint)))
            faults << QStringLiteral("its title bar offers more than the close box");
        break;
    case Frame::Resizable:
        if (fixedWidth || fixedHeight)
            faults << QStringLiteral("its size cannot be changed");
        break;
    case Frame::HeightOnly:
        // Only the height may change: the width must be fixed and the height must not be.
        if (!fixedWidth || fixedHeight)
            faults << QStringLiteral("not just its height can be changed");
        break;
    }
    return faults;
}

QStringList controlFaults(QWidget* window, const WindowRow& row)
{
    QStringList faults;
    for (const char* name : row.controls) {
        auto* control = window->findChild<QWidget*>(QString::fromLatin1(name));
        // A missing control is reported and skipped, and the other names are still checked.
        if (!control) {
            faults << QStringLiteral("%1 is missing").arg(QString::fromLatin1(name));
            continue;
        }
        // The control is brought forward on its tab page and scrolled into view first, so a
        // control that is only off-page or scrolled away is not reported as hidden.
        bringTabForward(control, window);
        scrollIntoView(control, window);
        // These tests form one chain, so at most one of hidden, empty or clipped is reported for
        // each control.
        if (!control->isVisible()) {
            faults << QStringLiteral("%1 is hidden").arg(nameOf(control));
        } else if (control->width() <= 0 || control->height() <= 0) {
            faults << QStringLiteral("%1 is %2x%3")
                          .arg(nameOf(control))
                          .arg(control->width())
                          .arg(control->height());
        } else if (const QWidget* clip = clippingAncestor(control, window)) {
            faults << QStringLiteral("%1 (%2x%3) reaches out of %4")
                          .arg(nameOf(control))
                          .arg(control->width())
                          .arg(control->height())
                          .arg(nameOf(clip));
        }
        // The header length is the total width of the visible columns, so a narrower viewport
        // means some columns can only be reached by scrolling.
        if (auto* grid = qobject_cast<QTableView*>(control); grid && grid->isVisible()) {
            const int columns = grid->horizontalHeader()->length();
            if (grid->viewport()->width() < columns)
                faults << QStringLiteral("%1 shows %2 px of its %3 px of columns")
                              .arg(nameOf(grid))
                              .arg(grid->viewport()->width())
                              .arg(columns);
        }
    }
    return faults;
}

QStringList textFitFaults(QWidget* window)
{
    QStringList faults;
    // Only widgets visible on the current pages are measured. Widgets outside any tab control are
    // measured on every page, which repeats their messages word for word.
    onEveryPage(window, [window, &faults] {
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            if (!widget->isVisible())
                continue;
            if (auto* label = qobject_cast<QLabel*>(widget)) {
                addLabelFault(label, faults);
            } else if (auto* grid = qobject_cast<QTableView*>(widget)) {
                addHeaderFaults(grid, faults);
            } else if ((qobject_cast<QAbstractButton*>(widget) &&
                        !qobject_cast<QAbstractButton*>(widget)->text().isEmpty()) ||
                       qobject_cast<QComboBox*>(widget)) {
                if (widget->sizeHint().width() > widget->width())
                    faults << QStringLiteral("%1 needs %2 px, has %3")
                                  .arg(nameOf(widget))
                                  .arg(widget->sizeHint().width())
                                  .arg(widget->width());
            }
        }
    });
    // Removes the repeated messages from widgets that were measured once per page.
    faults.removeDuplicates();
    return faults;
}

QStringList richTextFaults(QWidget* window)
{
    QStringList faults;
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        // Labels that belong to another top-level window parented under this one are left to that
        // window's own check.
        if (label->window() != window)
            continue;
        const bool link =
            label->textFormat() == Qt::RichText && label->text().contains(QStringLiteral("<a "));
        // Only a RichText label holding an anchor may be anything but plain text. An AutoText
        // label is reported even if its current text is plain, because text that looked like HTML
        // would be parsed.
        if (label->textFormat() != Qt::PlainText && !link && !label->text().isEmpty())
            faults << QStringLiteral("%1 would show \"%2\" as HTML if it looked like HTML")
                          .arg(nameOf(label), label->text());
    }
    return faults;
}

QStringList areaFitFaults(QWidget* window, const QRect& area)
{
    QStringList faults;
    // Only the height with the frame is compared with the area's height; width and position are
    // not tested here.
    if (window->frameGeometry().height() > area.height())
        faults << QStringLiteral("%1 px tall with its frame, the area %2 px")
                      .arg(window->frameGeometry().height())
                      .arg(area.height());
    for (const QPushButton* button : window->findChildren<QPushButton*>()) {
        if (!button->isVisible() || button->window() != window)
            continue;
        // Buttons inside a scroll area are scrolled to; the others must show.
        bool scrolled = false;
        // A button with any QScrollArea between it and the window counts as reachable by scrolling
        // and is exempt from the containment test.
        for (const QWidget* inner = button->parentWidget(); inner && inner != window;
             inner = inner->parentWidget())
            scrolled = scrolled || qobject_cast<const QScrollArea*>(inner);
        // The button's rectangle in window coordinates must lie completely inside the window's
        // rectangle.
        const QRect shown(button->mapTo(window, QPoint(0, 0)), button->size());
        if (!scrolled && !window->rect().contains(shown))
            faults << QStringLiteral("%1 at %2,%3 is out of the %4x%5 window")
                          .arg(nameOf(button))
                          .arg(shown.left())
                          .arg(shown.top())
                          .arg(window->width())
                          .arg(window->height());
    }
    return faults;
}

} // namespace cfq::test

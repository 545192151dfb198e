#pragma once

#include "WindowTable.h"

#include <QRect>
#include <QStringList>

class QWidget;

// What a user sees wrong in a shown window, one line per fault; an empty list
// is a window as it must be.
namespace cfq::test {

// The caption the desktop shows in the title bar: Qt adds the application's
// display name to every window title when one is set.
QString shownCaption(const QWidget* window);

// Not centred on its screen (as far as the screen holds it), or a title bar and
// border other than the row's.
QStringList placementFaults(QWidget* window, const WindowRow& row);

// A control of the row that is hidden, empty or reaches out of the window, and a
// grid that shows fewer than all its columns. Controls on other tab pages and
// below the scrolled part of a panel group are brought into view first, as a
// user would.
QStringList controlFaults(QWidget* window, const WindowRow& row);

// Every label, button, check box, drop-down list and grid header whose text
// needs more room than its widget or header section gives, on every tab page.
QStringList textFitFaults(QWidget* window);

// Labels that would read their text as HTML: only links may.
QStringList richTextFaults(QWidget* window);

// What reaches out of the free area of a screen: the window with its title
// bar and border, or one of its buttons out of the window.
QStringList areaFitFaults(QWidget* window, const QRect& area);

} // namespace cfq::test

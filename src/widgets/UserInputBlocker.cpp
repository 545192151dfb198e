/*
 * Blocks user input for the lifetime of an object by filtering every event the application
 * delivers. isUserInput decides which event types count as input; the filter swallows those and
 * passes all others on, so painting and timers go on. The wait cursor is pushed on construction
 * and popped on destruction, and the filter is removed after the cursor, the reverse of the order
 * they were set.
 */
#include "widgets/UserInputBlocker.h"

#include <QApplication>
#include <QEvent>

namespace cfq {
namespace {

bool isUserInput(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::Drop:
        return true;
    case QEvent::Close:
        // The window manager's close box; a window closing itself is not input.
        return event->spontaneous();
    default:
        return false;
    }
}

} // namespace

UserInputBlocker::UserInputBlocker()
{
    QCoreApplication::instance()->installEventFilter(this);
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

UserInputBlocker::~UserInputBlocker()
{
    QApplication::restoreOverrideCursor();
    QCoreApplication::instance()->removeEventFilter(this);
}

bool UserInputBlocker::eventFilter(QObject* watched, QEvent* event)
{
    if (isUserInput(event)) {
        // Returning true stops delivery to the watched object; ignore() also marks the event as
        // not accepted.
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace cfq

/*
 * Shows a process-data map in a scroll area whose vertical scroll bar counts byte lines, not
 * pixels. Each geometry query, hit test and paint goes to a ProcessDataMapPainter built afresh
 * from the map, the byte-and-bit label, the font, the palette, the viewport size and the scroll
 * value. setMap and every resize recompute the scroll range from the painter's line count and
 * whole lines in view. setCurrentIndex picks the outlined variable by table row index and scrolls
 * it into view. Clicks on a variable emit its index, and tool tips list its labelled fields,
 * wrapped to 60-character lines.
 */
#include "ethercat/gui/ProcessDataMapWidget.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextDocument>
#include <QToolTip>
#include <algorithm>
#include <limits>

namespace cfq {
namespace {

// One past the last byte the variable covers. A bit variable at position 10 ends at 11, and a
// 4-byte variable at 10 ends at 14.
std::int64_t endOf(const MappedVariable& variable)
{
    return variable.position + (variable.bit ? 1 : variable.bytes);
}

QString fromStd(const std::string& text)
{
    return QString::fromStdString(text);
}

// A tool tip line holds at most this many characters; a longer name goes on
// over further lines instead of running across the screen.
constexpr qsizetype kToolTipLineLength = 60;

// Breaks the text into lines of at most kToolTipLineLength characters, never
// before breaksFrom: after the last "_" or at the last space that keeps a line
// within the length (the space is dropped), anywhere when a line has neither.
QString wrapped(const QString& text, qsizetype breaksFrom)
{
    QStringList lines;
    qsizetype start = 0;
    while (text.size() - start > kToolTipLineLength) {
        qsizetype end = start + kToolTipLineLength;
        qsizetype next = end;
        // The search walks back from the 60th character and stops above both start and breaksFrom
        // - 1, so a line is never empty. With the caption "Name: ", breaksFrom is 6, so the search
        // stops at index 6 and the caption's space at index 5 never breaks.
        for (qsizetype at = end - 1; at > std::max(start, breaksFrom - 1); --at) {
            if (text[at] == QLatin1Char('_')) {
                // The underscore ends its line, and the next line starts right after it.
                end = next = at + 1;
                break;
            }
            if (text[at] == QLatin1Char(' ')) {
                // The line ends before the space and the next starts after it, which drops the
                // space.
                end = at;
                next = at + 1;
                break;
            }
        }
        // A character outside the basic plane stays whole.
        if (next == end && text[end - 1].isHighSurrogate())
            next = --end;
        // next equals end after a hard cut or an underscore break. Only a hard cut can end on a
        // high surrogate, because the underscore break ends on "_".
        lines << text.mid(start, end - start);
        start = next;
    }
    lines << text.mid(start);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

ProcessDataMapWidget::ProcessDataMapWidget(QWidget* parent) : QAbstractScrollArea(parent)
{
    // A scroll bar that is always there keeps the cells from changing width
    // as the image grows past the view.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Only vertical scrolling exists, and its value is the first line shown.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // An arrow click moves one byte line.
    verticalScrollBar()->setSingleStep(1);
}

void ProcessDataMapWidget::setMap(ProcessDataMap map)
{
    m_map = std::move(map);
    // The range depends on the new map's line count, so it is updated before the repaint.
    updateScrollRange();
    viewport()->update();
}

void ProcessDataMapWidget::setLabel(Label which, const QString& text)
{
    // The array has one slot per Label value, six in all.
    m_labels[static_cast<std::size_t>(which)] = text;
    viewport()->update();
}

void ProcessDataMapWidget::setCurrentIndex(int index)
{
    m_currentIndex = index;
    if (const MappedVariable* current = currentVariable()) {
        const std::int64_t first = firstLine();
        if (endOf(*current) <= first || current->position >= first + painter().wholeLinesInView())
            scrollToByte(current->position);
    }
    viewport()->update();
}

std::int64_t ProcessDataMapWidget::firstLine() const
{
    return verticalScrollBar()->value();
}

int ProcessDataMapWidget::lineCount() const
{
    return static_cast<int>(painter().lineCount());
}

ProcessDataMapPainter ProcessDataMapWidget::painter() const
{
    // Built on every call from the current state, so it always reflects the present scroll value
    // and size.
    return ProcessDataMapPainter(m_map, m_labels[static_cast<std::size_t>(Label::ByteAndBit)], font(),
                                 palette(),
                                 {viewport()->width(), viewport()->height(), verticalScrollBar()->value()});
}

std::optional<ProcessDataMapWidget::Cell> ProcessDataMapWidget::hitTest(QPoint point) const
{
    return painter().hitTest(point);
}

QRect ProcessDataMapWidget::cellRect(Cell cell) const
{
    return painter().cellRect(cell);
}

const MappedVariable* ProcessDataMapWidget::variableAt(QPoint point) const
{
    const std::optional<Cell> cell = hitTest(point);
    return cell ? cellAt(*cell) : nullptr;
}

const MappedVariable* ProcessDataMapWidget::currentVariable() const
{
    // A linear search that returns the first variable with the index, or nullptr when none has it.
    for (const MappedVariable& variable : m_map.variables()) {
        if (variable.index == m_currentIndex)
            return &variable;
    }
    return nullptr;
}

QString ProcessDataMapWidget::toolTipAt(QPoint point) const
{
    const MappedVariable* variable = variableAt(point);
    if (!variable)
        return {};
    const auto line = [this](Label label, const QString& value) {
        const QString caption = m_labels[static_cast<std::size_t>(label)] + QStringLiteral(": ");
        // breaksFrom is the caption's length, so a long value wraps without splitting its caption.
        return wrapped(caption + value, caption.size());
    };
    QStringList lines = {line(Label::Name, fromStd(variable->name)),
                         line(Label::Type, fromStd(variable->type)),
                         line(Label::Position, QString::number(variable->position)),
                         line(Label::StartBit, QString::number(variable->startBit))};
    if (!variable->group.empty())
        lines << line(Label::Group, fromStd(variable->group));
    return lines.join(QLatin1Char('\n'));
}

void ProcessDataMapWidget::scrollToByte(std::int64_t byte)
{
    // QScrollBar::setValue clamps again to the range set in updateScrollRange. With 100 lines and
    // 10 in view the range is 0–90, so byte 95 scrolls to 90.
    verticalScrollBar()->setValue(static_cast<int>(std::clamp<std::int64_t>(byte, 0, lineCount())));
}

void ProcessDataMapWidget::updateScrollRange()
{
    const int lines = painter().wholeLinesInView();
    // Page up and page down move by one screen of whole lines.
    verticalScrollBar()->setPageStep(lines);
    verticalScrollBar()->setRange(0, std::max(0, lineCount() - lines));
}

void ProcessDataMapWidget::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The view height has changed, so the whole lines in view and the range change with it.
    updateScrollRange();
}

void ProcessDataMapWidget::scrollContentsBy(int, int)
{
    // The view scrolls by whole lines: everything moves, so repaint it all.
    viewport()->update();
}

void ProcessDataMapWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // A left click on a variable is consumed. Any other press goes to the base class.
        if (const MappedVariable* variable = variableAt(event->position().toPoint())) {
            emit variableClicked(variable->index);
            return;
        }
    }
    QAbstractScrollArea::mousePressEvent(event);
}

bool ProcessDataMapWidget::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QAbstractScrollArea::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    if (const MappedVariable* variable = variableAt(help->pos()))
        // Names are shown as typed, never as HTML.
        QToolTip::showText(help->globalPos(), Qt::convertFromPlainText(toolTipAt(help->pos())), viewport(),
                           painter().variableRect(*variable));
    else
        QToolTip::hideText();
    // The tool tip event counts as handled whether a tip was shown or hidden.
    return true;
}

void ProcessDataMapWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    // this-> is needed because the local QPainter shadows the member function painter().
    this->painter().paint(painter, currentVariable());
}

} // namespace cfq

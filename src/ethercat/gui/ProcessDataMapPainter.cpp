/*
 * Lays out and paints a process-data map in pixels. The constructor measures the byte-column width
 * and cell width once, from the font, the labels and the view width. lineTop, cellRect and
 * variableRect turn a line and bit into rectangles, and hitTest maps a point back to a cell. paint
 * fills the background, then draws the lines clipped below the header, the variables and the
 * outline of the current one, and draws the header last. showingLines copies the painter for other
 * lines, keeping the measured widths.
 */
#include "ethercat/gui/ProcessDataMapPainter.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <limits>

namespace cfq {
namespace {

// A map narrower than its header and eight readable cells still shows where
// every variable sits, as a strip of colours with the byte numbers.
constexpr int kNarrowCellWidth = 3;
constexpr int kPadding = 4;
constexpr int kLineHeight = ProcessDataMapPainter::kLineHeight;
constexpr int kHeaderHeight = ProcessDataMapPainter::kHeaderHeight;
constexpr int kBitsPerByte = ProcessDataMapPainter::kBitsPerByte;

// Light colours that keep black text readable, one per group in the order of
// the direction's groups (a direction has at most 16).
constexpr QRgb kGroupColours[] = {0xA8D8FF, 0xFFD59E, 0xB8F0B0, 0xF5B8D0, 0xD6C8FF, 0xFFF3A0,
                                  0xA0E8E0, 0xFFC0B0, 0xC8E6A0, 0xE0C8B0, 0xB0C8F0, 0xF0D0F0,
                                  0xD0F0D0, 0xF0E0B0, 0xC0E0F0, 0xE8E8B0};
constexpr QRgb kNoGroupColour = 0xDCDCDC;
const QColor kTypeTextColour(96, 96, 96);

QColor groupColour(int order)
{
    if (order < 0)
        return QColor(kNoGroupColour);
    // Orders wrap around the 16 colours, so order 17 gets colour 1; a negative order, meaning no
    // group, gets grey.
    return QColor(kGroupColours[static_cast<std::size_t>(order) % std::size(kGroupColours)]);
}

std::int64_t endOf(const MappedVariable& variable)
{
    // One past the variable's last line: a Bool covers only its byte, any other variable covers
    // its byte count. For example, position 4 with 2 bytes ends at 6.
    return variable.position + (variable.bit ? 1 : variable.bytes);
}

// The font of the Bool names, which share a byte's width among eight.
QFont smallerFont(QFont font)
{
    // Fonts sized in points shrink by point size, others by pixel size, kept at 1 or more. For
    // example, 10 px becomes 10 × 85 / 100 = 8.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * 0.85);
    else
        font.setPixelSize(std::max(1, font.pixelSize() * 85 / 100));
    return font;
}

QString fromStd(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

ProcessDataMapPainter::ProcessDataMapPainter(const ProcessDataMap& map, const QString& byteAndBitLabel,
                                             const QFont& font, const QPalette& palette, View view,
                                             const std::vector<std::string>* lineLabels)
    : m_map(map), m_byteAndBitLabel(byteAndBitLabel), m_font(font), m_palette(palette), m_view(view),
      m_lineLabels(lineLabels), m_byteColumnWidth(measureByteColumnWidth()),
      m_cellWidth(std::max(kNarrowCellWidth, (m_view.width - m_byteColumnWidth) / kBitsPerByte))
{
}

ProcessDataMapPainter ProcessDataMapPainter::showingLines(std::int64_t firstLine, int height) const
{
    // The copy keeps the widths measured for the original view width and labels; only the lines
    // and height change.
    ProcessDataMapPainter painter = *this;
    painter.m_view.firstLine = firstLine;
    painter.m_view.height = height;
    return painter;
}

std::int64_t ProcessDataMapPainter::lineCount() const
{
    // Capped at int's maximum, so line counts stay within int range.
    return std::min<std::int64_t>(m_map.byteCount(), std::numeric_limits<int>::max());
}

int ProcessDataMapPainter::wholeLinesInView() const
{
    // At least 1 even when the height leaves no room below the header.
    return std::max(1, (m_view.height - kHeaderHeight) / kLineHeight);
}

QString ProcessDataMapPainter::lineLabel(std::int64_t line) const
{
    // Lines without a label, or any line when no labels are given, show their own number.
    if (m_lineLabels && line >= 0 && static_cast<std::size_t>(line) < m_lineLabels->size())
        return fromStd((*m_lineLabels)[static_cast<std::size_t>(line)]);
    return QString::number(line);
}

int ProcessDataMapPainter::byteColumnWidth() const
{
    return m_byteColumnWidth;
}

int ProcessDataMapPainter::measureByteColumnWidth() const
{
    const QFontMetrics metrics(m_font);
    // The widest number is the last line's; an empty map measures "0".
    int widestLine = metrics.horizontalAdvance(QString::number(std::max<std::int64_t>(0, lineCount() - 1)));
    if (m_lineLabels) {
        for (const std::string& label : *m_lineLabels)
            widestLine = std::max(widestLine, metrics.horizontalAdvance(fromStd(label)));
    }
    const int widest = std::max({metrics.horizontalAdvance(m_byteAndBitLabel),
                                 metrics.horizontalAdvance(QStringLiteral("000000")), widestLine});
    // The header reads whole as long as the cells keep at least their narrow
    // width beside it.
    if (widest + 2 * kPadding + kBitsPerByte * kNarrowCellWidth <= m_view.width)
        return widest + 2 * kPadding;
    return widestLine + 2 * kPadding;
}

int ProcessDataMapPainter::cellWidth() const
{
    return m_cellWidth;
}

int ProcessDataMapPainter::lineTop(std::int64_t line) const
{
    const std::int64_t inView = std::clamp<std::int64_t>(line - m_view.firstLine, -1, wholeLinesInView() + 2);
    return kHeaderHeight + static_cast<int>(inView) * kLineHeight;
}

QRect ProcessDataMapPainter::cellRect(Cell cell) const
{
    const int width = cellWidth();
    return {byteColumnWidth() + cell.bit * width, lineTop(cell.byte), width, kLineHeight};
}

QRect ProcessDataMapPainter::variableRect(const MappedVariable& variable) const
{
    if (variable.bit)
        return cellRect({variable.position, variable.startBit});
    const int top = lineTop(variable.position);
    // The height comes from the clamped top of the end line, so a variable running past the view
    // stops just below it.
    return {byteColumnWidth(), top, kBitsPerByte * cellWidth(), lineTop(endOf(variable)) - top};
}

std::optional<ProcessDataMapPainter::Cell> ProcessDataMapPainter::hitTest(QPoint point) const
{
    const int left = byteColumnWidth();
    if (point.y() < kHeaderHeight || point.x() < left)
        return std::nullopt;
    // For example, y = 56 gives (56 - 20) / 18 = 2, which is firstLine + 2.
    const std::int64_t line = m_view.firstLine + (point.y() - kHeaderHeight) / kLineHeight;
    const int bit = (point.x() - left) / cellWidth();
    if (line >= lineCount() || bit >= kBitsPerByte)
        return std::nullopt;
    return Cell{line, bit};
}

void ProcessDataMapPainter::paint(QPainter& painter, const MappedVariable* current) const
{
    painter.setFont(m_font);
    painter.fillRect(0, 0, m_view.width, m_view.height, m_palette.base());
    // The header is drawn after the lines so that it is on top.
    paintLines(painter, current);
    paintHeader(painter);
}

void ProcessDataMapPainter::paintHeader(QPainter& painter) const
{
    const QFontMetrics metrics(m_font);
    const int left = byteColumnWidth();
    const int width = cellWidth();
    painter.fillRect(0, 0, m_view.width, kHeaderHeight, m_palette.button());
    painter.setPen(m_palette.buttonText().color());
    // A map too narrow for the caption over the byte column gives it the
    // whole header: the bit numbers would not read there anyway.
    if (metrics.horizontalAdvance(m_byteAndBitLabel) + 2 * kPadding > left) {
        painter.drawText(QRect(kPadding, 0, m_view.width - kPadding, kHeaderHeight),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(m_byteAndBitLabel, Qt::ElideRight, m_view.width - kPadding));
    } else {
        painter.drawText(QRect(0, 0, left, kHeaderHeight), Qt::AlignCenter, m_byteAndBitLabel);
        if (width >= metrics.horizontalAdvance(QStringLiteral("0"))) {
            for (int bit = 0; bit < kBitsPerByte; ++bit)
                painter.drawText(QRect(left + bit * width, 0, width, kHeaderHeight), Qt::AlignCenter,
                                 QString::number(bit));
        }
    }
    painter.setPen(m_palette.mid().color());
    painter.drawLine(0, kHeaderHeight - 1, m_view.width, kHeaderHeight - 1);
}

void ProcessDataMapPainter::paintLines(QPainter& painter, const MappedVariable* current) const
{
    painter.save();
    painter.setClipRect(0, kHeaderHeight, m_view.width, m_view.height - kHeaderHeight);
    const int left = byteColumnWidth();
    const int width = cellWidth();
    const std::int64_t first = m_view.firstLine;
    // One extra line covers a partly visible line at the bottom; lineCount still bounds it.
    const std::int64_t last = std::min<std::int64_t>(lineCount(), first + wholeLinesInView() + 1);

    // Byte numbers and the empty bit cells.
    for (std::int64_t line = first; line < last; ++line) {
        const int top = lineTop(line);
        painter.fillRect(0, top, left, kLineHeight, m_palette.window());
        painter.setPen(m_palette.windowText().color());
        painter.drawText(QRect(0, top, left - kPadding, kLineHeight), Qt::AlignRight | Qt::AlignVCenter,
                         lineLabel(line));
        painter.setPen(m_palette.midlight().color());
        for (int bit = 0; bit < kBitsPerByte; ++bit)
            painter.drawRect(left + bit * width, top, width - 1, kLineHeight - 1);
    }

    for (const MappedVariable& variable : m_map.variables()) {
        // Stopping at the first variable past the view relies on variables() being in order of
        // position.
        if (variable.position >= last)
            break;
        // Skips variables that end above the view, and non-Bool variables with no bytes, which
        // have no area to fill.
        if (endOf(variable) > first && (variable.bit || variable.bytes > 0))
            paintVariable(painter, variable);
    }

    if (current) {
        painter.setPen(QPen(m_palette.highlight().color(), 2));
        painter.setBrush(Qt::NoBrush);
        // Inset by 1 so the 2-pixel pen stays inside the variable's area.
        painter.drawRect(variableRect(*current).adjusted(1, 1, -1, -1));
    }
    painter.restore();
}

void ProcessDataMapPainter::paintVariable(QPainter& painter, const MappedVariable& variable) const
{
    const QFontMetrics metrics(m_font);
    const QRect area = variableRect(variable);
    const QColor fill = groupColour(variable.groupOrder);
    painter.fillRect(area, fill);

    // A variable without a name is shown by its type.
    const QString name = fromStd(variable.name.empty() ? variable.type : variable.name);
    if (variable.bit) {
        // The smaller font is reset to m_font afterwards, so later variables measure with the
        // normal font.
        painter.setFont(smallerFont(m_font));
        const QRect text = area.adjusted(2, 0, -2, 0);
        painter.setPen(Qt::black);
        painter.drawText(text, Qt::AlignCenter,
                         painter.fontMetrics().elidedText(name, Qt::ElideRight, text.width()));
        painter.setFont(m_font);
    } else {
        // Faint lines between the variable's bytes, then its name and type
        // on its first line in view.
        painter.setPen(fill.darker(115));
        const std::int64_t first = std::max(variable.position, m_view.firstLine);
        // Separator lines are drawn only for the variable's lines in view, and the label goes on
        // its first visible line.
        const std::int64_t end = std::min(endOf(variable), m_view.firstLine + wholeLinesInView() + 1);
        for (std::int64_t line = first + 1; line < end; ++line)
            painter.drawLine(area.left(), lineTop(line), area.right(), lineTop(line));
        const QRect text(area.left() + kPadding, lineTop(first), area.width() - 2 * kPadding, kLineHeight);
        const QString type = fromStd(variable.type);
        const int typeWidth = metrics.horizontalAdvance(type) + 2 * kPadding;
        // The type is drawn only when the whole name and the padded type both fit; otherwise only
        // the name is drawn, elided.
        const bool typeFits = metrics.horizontalAdvance(name) + typeWidth <= text.width();
        painter.setPen(Qt::black);
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(name, Qt::ElideRight, text.width()));
        if (typeFits) {
            painter.setPen(kTypeTextColour);
            painter.drawText(text, Qt::AlignRight | Qt::AlignVCenter, type);
        }
    }
    // The border, in a darker shade of the fill, separates neighbouring variables of the same
    // group.
    painter.setPen(fill.darker(160));
    painter.drawRect(area.adjusted(0, 0, -1, -1));
}

} // namespace cfq

#include "report/gui/ReportPages.h"

#include "report/CellLines.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <QPaintDevice>
#include <algorithm>
#include <numeric>

namespace cfq {
namespace {

constexpr double kMarginMm = 12;
constexpr double kHeaderBandMm = 8;
constexpr double kCellPaddingMm = 1.2;
constexpr double kBlockGapMm = 2.5;
constexpr double kHeadingGapMm = 5;
// The widest a column of numbers grows before it wraps too: a value typed
// into a document may be long.
constexpr int kFixedCharacters = 30;
// A wrapping column keeps at least this many characters when the table is
// squeezed to the page.
constexpr int kNarrowestText = 6;
// A header of a column of numbers keeps up to this many characters on a line.
constexpr int kHeaderCharacters = 16;
// Widths are sums and differences of measured widths: a cell measured to fit
// its column is given this much more, in device units, so that rounding
// never wraps it.
constexpr double kSlack = 0.5;
// The room beside the label of a field and a line of the sign-off block.
constexpr double kSignOffRowMm = 12;
// Labels take at most this part of a fields table.
constexpr double kLabelShare = 0.4;
// The text of a table, smaller on landscape pages.
constexpr double kBodyPoints = 7.5;

QFont reportFont(double points, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(points);
    font.setBold(bold);
    // The report's texts are Latin, Greek or Cyrillic identifiers and words:
    // laid out without complex shaping, which costs most of the time of
    // setting thousands of cells.
    font.setStyleStrategy(QFont::PreferNoShaping);
    font.setKerning(false);
    return font;
}

} // namespace

ReportStyle::ReportStyle(QPaintDevice& device) : m_device(device)
{
    m_fonts[static_cast<int>(ReportFont::Body)] = reportFont(kBodyPoints, false);
    m_fonts[static_cast<int>(ReportFont::Bold)] = reportFont(kBodyPoints, true);
    m_fonts[static_cast<int>(ReportFont::Heading)] = reportFont(12, true);
    m_fonts[static_cast<int>(ReportFont::Subheading)] = reportFont(9.5, true);
    m_fonts[static_cast<int>(ReportFont::Small)] = reportFont(7, false);
    for (int at = 0; at < kReportFonts; ++at) {
        const QFontMetricsF metrics(m_fonts[at], &device);
        m_lineHeights[at] = metrics.height();
        m_ascents[at] = metrics.ascent();
    }
    m_averageCharacter = QFontMetricsF(font(ReportFont::Body), &device).averageCharWidth();
    m_millimetre = device.logicalDpiX() / 25.4;
}

double ReportStyle::width(ReportFont which, const QString& text) const
{
    return QFontMetricsF(font(which), &m_device).horizontalAdvance(text);
}

QSizeF ReportStyle::pageSize(bool landscape) const
{
    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Millimeter) * m_millimetre;
    return landscape ? a4.transposed() : a4;
}

QRectF ReportStyle::headerArea(bool landscape) const
{
    const QSizeF page = pageSize(landscape);
    const double margin = kMarginMm * m_millimetre;
    return {margin, margin, page.width() - 2 * margin, kHeaderBandMm * m_millimetre};
}

QRectF ReportStyle::footerArea(bool landscape) const
{
    const QRectF header = headerArea(landscape);
    return {header.left(), pageSize(landscape).height() - kMarginMm * m_millimetre - header.height(),
            header.width(), header.height()};
}

QRectF ReportStyle::contentArea(bool landscape) const
{
    const QRectF header = headerArea(landscape);
    const QRectF footer = footerArea(landscape);
    return {header.left(), header.bottom(), header.width(), footer.top() - header.bottom()};
}

namespace {

// Places blocks from top to bottom, starting a page when one is full.
class PageFiller
{
  public:
    PageFiller(const ReportStyle& style, const MapImages& maps) : m_style(style), m_maps(maps) {}

    std::vector<ReportPage> fill(const ReportContent& content)
    {
        for (std::size_t at = 0; at < content.blocks.size(); ++at) {
            const ReportBlock& block = content.blocks[at];
            if (m_pages.empty() || m_pages.back().landscape != block.landscape)
                newPage(block.landscape);
            place(block, startOfFollowing(content.blocks, at + 1));
        }
        if (m_pages.empty())
            newPage(false);
        return std::move(m_pages);
    }

  private:
    double mm(double millimetres) const { return millimetres * m_style.millimetre(); }
    QRectF area() const { return m_style.contentArea(m_pages.back().landscape); }
    double room() const { return area().bottom() - m_y; }
    bool atTop() const { return m_y <= area().top() + 0.5; }
    ReportPage& page() { return m_pages.back(); }

    void newPage(bool landscape)
    {
        m_pages.push_back({});
        m_pages.back().landscape = landscape;
        m_y = area().top();
    }
    void continueOnNewPage() { newPage(m_pages.back().landscape); }

    void text(double x, double top, const QString& line, ReportFont font, bool dimmed = false)
    {
        page().texts.push_back({QPointF(x, top + m_style.ascent(font)), line, font, dimmed});
    }

    std::vector<QString> linesOf(const std::string& value, double width, ColumnKind kind,
                                 ReportFont font) const
    {
        const TextWidth measure = [&](std::string_view part) {
            return m_style.width(font, QString::fromUtf8(part.data(), static_cast<qsizetype>(part.size())));
        };
        std::vector<QString> lines;
        for (const std::string& line : cellLines(value, width, kind, measure))
            lines.push_back(QString::fromStdString(line));
        return lines;
    }

    // How much of what follows a heading keeps on the heading's page: a
    // note with the first picture of the map after it, the first picture of
    // a map, or a few lines (a table's header row and first row).
    double startOfFollowing(const std::vector<ReportBlock>& blocks, std::size_t at) const
    {
        if (at >= blocks.size() || blocks[at].kind == ReportBlock::Kind::Heading)
            return 0;
        const double lines = 3 * m_style.lineHeight(ReportFont::Body) + mm(2 * kCellPaddingMm);
        if (blocks[at].kind == ReportBlock::Kind::Note && at + 1 < blocks.size() &&
            blocks[at + 1].kind == ReportBlock::Kind::Map)
            return m_style.lineHeight(ReportFont::Body) + mm(kBlockGapMm) + startOfFollowing(blocks, at + 1);
        if (blocks[at].kind != ReportBlock::Kind::Map)
            return lines;
        const auto& images =
            blocks[at].direction == Direction::SlaveToMaster ? m_maps.slaveToMaster : m_maps.masterToSlave;
        return images.empty() ? 0 : std::min(pictureSize(images.front()).height(), area().height() / 2);
    }

    QSizeF pictureSize(const QImage& image) const
    {
        // The map pictures are drawn at the size they have on a screen.
        const double pixel = m_style.millimetre() * 25.4 / 96;
        QSizeF size(image.width() * pixel, image.height() * pixel);
        if (size.width() > area().width())
            size *= area().width() / size.width();
        if (size.height() > area().height())
            size *= area().height() / size.height();
        return size;
    }

    void place(const ReportBlock& block, double following)
    {
        switch (block.kind) {
        case ReportBlock::Kind::Heading:
            heading(block.text, ReportFont::Heading, following, mm(kHeadingGapMm));
            break;
        case ReportBlock::Kind::Subheading:
            heading(block.text, ReportFont::Subheading, following, mm(kBlockGapMm));
            break;
        case ReportBlock::Kind::Note:
            paragraph(block.text);
            break;
        case ReportBlock::Kind::Fields:
            fields(block.fields, 0);
            break;
        case ReportBlock::Kind::SignOff:
            fields(block.fields, mm(kSignOffRowMm));
            break;
        case ReportBlock::Kind::Table:
            table(block.table);
            break;
        case ReportBlock::Kind::Map:
            pictures(block.direction == Direction::SlaveToMaster ? m_maps.slaveToMaster
                                                                 : m_maps.masterToSlave);
            break;
        }
    }

    // A heading stays with at least the start of what follows it.
    void heading(const std::string& value, ReportFont font, double following, double gapAbove)
    {
        if (!atTop())
            m_y += gapAbove;
        const std::vector<QString> lines = linesOf(value, area().width(), ColumnKind::Text, font);
        const double height = static_cast<double>(lines.size()) * m_style.lineHeight(font);
        if (height + following > room() && !atTop())
            continueOnNewPage();
        for (const QString& line : lines) {
            if (m_style.lineHeight(font) > room())
                continueOnNewPage();
            text(area().left(), m_y, line, font);
            m_y += m_style.lineHeight(font);
        }
        if (font == ReportFont::Heading)
            page().rules.push_back(QLineF(area().left(), m_y, area().right(), m_y));
        m_y += mm(1);
    }

    void paragraph(const std::string& value)
    {
        for (const QString& line : linesOf(value, area().width(), ColumnKind::Text, ReportFont::Body)) {
            if (m_style.lineHeight(ReportFont::Body) > room())
                continueOnNewPage();
            text(area().left(), m_y, line, ReportFont::Body);
            m_y += m_style.lineHeight(ReportFont::Body);
        }
        m_y += mm(kBlockGapMm);
    }

    // Labels beside their values; a sign-off row leaves room to write.
    void fields(const std::vector<ReportField>& entries, double minimumRow)
    {
        ReportTable table;
        table.columns = {{"", ColumnKind::Text, 0}, {"", ColumnKind::Text, 0}};
        for (const ReportField& entry : entries) {
            table.rows.push_back({entry.label, entry.value});
            table.dimmed.push_back(false);
        }
        const double labelWidth = std::min(area().width() * kLabelShare,
                                           widestCell(table, 0, ReportFont::Bold) + mm(2 * kCellPaddingMm));
        const double valueWidth = minimumRow > 0
                                      ? area().width() - labelWidth
                                      : std::max(area().width() * kLabelShare,
                                                 std::min(area().width() - labelWidth,
                                                          widestCell(table, 1) + mm(2 * kCellPaddingMm)));
        rows(table, {labelWidth, valueWidth}, false, minimumRow);
    }

    double widestCell(const ReportTable& table, std::size_t column, ReportFont font = ReportFont::Body) const
    {
        double widest = 0;
        for (const auto& row : table.rows)
            widest = std::max(widest, m_style.width(font, QString::fromStdString(row[column])));
        return widest;
    }

    // Column widths from the content: each column as wide as its widest
    // cell, a wrapping column at most its maximum, then the wrapping columns
    // (and only when that is not enough, all of them) narrowed to the page.
    std::vector<double> columnWidths(const ReportTable& table) const
    {
        const double padding = mm(2 * kCellPaddingMm);
        const double character = m_style.averageCharacter();
        std::vector<double> widths;
        std::vector<double> narrowest;
        std::vector<double> natural; // a wrapping column's widest cell on one line
        for (std::size_t column = 0; column < table.columns.size(); ++column) {
            const ReportColumn& described = table.columns[column];
            const QString header = QString::fromStdString(described.header);
            double widestWord = 0;
            for (const QString& word : header.split(QLatin1Char(' ')))
                widestWord = std::max(widestWord, m_style.width(ReportFont::Bold, word));
            if (described.kind == ColumnKind::Fixed)
                widestWord = std::max(widestWord, std::min(m_style.width(ReportFont::Bold, header),
                                                           kHeaderCharacters * character));
            double width = std::max(widestCell(table, column), widestWord);
            natural.push_back(width + padding);
            const int limit =
                described.kind == ColumnKind::Fixed ? kFixedCharacters : described.maxCharacters;
            if (limit > 0)
                width = std::min(width, std::max(widestWord, limit * character));
            widths.push_back(width + padding);
            if (described.kind == ColumnKind::Fixed)
                natural.back() = widths.back();
            narrowest.push_back(described.kind == ColumnKind::Text
                                    ? std::min(width, kNarrowestText * character) + padding
                                    : widths.back());
        }
        const double available = area().width();
        const auto total = [&] { return std::accumulate(widths.begin(), widths.end(), 0.0); };
        // Room left on the page goes to the wrapping columns whose text is
        // wider than their maximum, so fewer of their cells wrap.
        if (total() < available) {
            double wanted = 0;
            for (std::size_t at = 0; at < widths.size(); ++at)
                wanted += natural[at] - widths[at];
            if (wanted > 0) {
                const double share = std::min(1.0, (available - total()) / wanted);
                for (std::size_t at = 0; at < widths.size(); ++at)
                    widths[at] += (natural[at] - widths[at]) * share;
            }
        }
        if (total() > available) {
            // Narrow the wrapping columns in proportion to what they may give.
            double spare = 0;
            for (std::size_t at = 0; at < widths.size(); ++at)
                spare += widths[at] - narrowest[at];
            const double excess = total() - available;
            if (spare > 0) {
                const double share = std::min(1.0, excess / spare);
                for (std::size_t at = 0; at < widths.size(); ++at)
                    widths[at] -= (widths[at] - narrowest[at]) * share;
            }
        }
        if (total() > available) {
            const double scale = available / total();
            for (double& width : widths)
                width *= scale;
        }
        return widths;
    }

    void table(const ReportTable& content) { rows(content, columnWidths(content), true, 0); }

    struct SetRow
    {
        std::vector<std::vector<QString>> cells;
        std::size_t lines = 1;
    };

    // The lines of each cell; a row of labels has its first cell in bold.
    SetRow setRow(const std::vector<std::string>& cells, const std::vector<double>& widths,
                  const std::vector<ReportColumn>& columns, ReportFont font, bool header, bool labelled) const
    {
        SetRow row;
        const double padding = mm(2 * kCellPaddingMm);
        for (std::size_t at = 0; at < cells.size(); ++at) {
            const ColumnKind kind = header ? ColumnKind::Text : columns[at].kind;
            const ReportFont cellFont = labelled && at == 0 ? ReportFont::Bold : font;
            row.cells.push_back(
                linesOf(cells[at], std::max(1.0, widths[at] - padding + kSlack), kind, cellFont));
            row.lines = std::max(row.lines, row.cells.back().size());
        }
        return row;
    }

    // Draws lines [first, last) of a set row at m_y, with its borders.
    void drawRow(const SetRow& row, const std::vector<double>& widths, std::size_t first, std::size_t last,
                 ReportFont font, bool shaded, bool shadeFirstColumn, bool dimmed, double minimumHeight)
    {
        const double padding = mm(kCellPaddingMm);
        const double lineHeight = m_style.lineHeight(font);
        const double height =
            std::max(minimumHeight, static_cast<double>(last - first) * lineHeight + 2 * padding);
        double x = area().left();
        for (std::size_t column = 0; column < widths.size(); ++column) {
            const QRectF cell(x, m_y, widths[column], height);
            if (shaded || (shadeFirstColumn && column == 0))
                page().shades.push_back(cell);
            page().rules.push_back(QLineF(cell.topLeft(), cell.topRight()));
            page().rules.push_back(QLineF(cell.bottomLeft(), cell.bottomRight()));
            page().rules.push_back(QLineF(cell.topLeft(), cell.bottomLeft()));
            page().rules.push_back(QLineF(cell.topRight(), cell.bottomRight()));
            const std::vector<QString>& lines = row.cells[column];
            for (std::size_t line = first; line < last && line < lines.size(); ++line)
                text(x + padding, m_y + padding + static_cast<double>(line - first) * lineHeight, lines[line],
                     shadeFirstColumn && column == 0 ? ReportFont::Bold : font, dimmed);
            x += widths[column];
        }
        m_y += height;
    }

    // Rows never split across pages; the header row starts every page the
    // table is on. Only a row taller than a whole page is split, between
    // two of its lines.
    void rows(const ReportTable& table, const std::vector<double>& widths, bool withHeader, double minimumRow)
    {
        const double padding = mm(2 * kCellPaddingMm);
        std::vector<std::string> headers;
        for (const ReportColumn& column : table.columns)
            headers.push_back(column.header);
        const SetRow header = setRow(headers, widths, table.columns, ReportFont::Bold, true, false);
        const double lineHeight = m_style.lineHeight(ReportFont::Body);
        const double headerHeight =
            withHeader ? static_cast<double>(header.lines) * m_style.lineHeight(ReportFont::Bold) + padding
                       : 0;
        const auto drawHeader = [&] {
            if (withHeader)
                drawRow(header, widths, 0, header.lines, ReportFont::Bold, true, false, false, 0);
        };

        for (std::size_t at = 0; at < table.rows.size(); ++at) {
            const SetRow row =
                setRow(table.rows[at], widths, table.columns, ReportFont::Body, false, !withHeader);
            const double height = std::max(minimumRow, static_cast<double>(row.lines) * lineHeight + padding);
            const bool first = at == 0;
            if (height + (first ? headerHeight : 0) > room()) {
                if (!atTop())
                    continueOnNewPage();
                drawHeader();
            } else if (first) {
                drawHeader();
            }
            const bool dimmed = at < table.dimmed.size() && table.dimmed[at];
            std::size_t line = 0;
            while (true) {
                const auto fitting = static_cast<std::size_t>(
                    std::max(1.0, std::floor((room() - padding) / lineHeight + 1e-6)));
                const std::size_t last = std::min(row.lines, line + fitting);
                drawRow(row, widths, line, last, ReportFont::Body, false, !withHeader, dimmed,
                        last == row.lines ? minimumRow : 0);
                line = last;
                if (line >= row.lines)
                    break;
                continueOnNewPage();
                drawHeader();
            }
        }
        m_y += mm(kBlockGapMm);
    }

    // Each picture whole on a page, narrowed to the page when it is wider.
    void pictures(const std::vector<QImage>& images)
    {
        for (const QImage& image : images) {
            const QSizeF size = pictureSize(image);
            if (size.height() > room())
                continueOnNewPage();
            page().images.push_back({QRectF(QPointF(area().left(), m_y), size), &image});
            m_y += size.height();
        }
        m_y += mm(kBlockGapMm);
    }

    const ReportStyle& m_style;
    const MapImages& m_maps;
    std::vector<ReportPage> m_pages;
    double m_y = 0;
};

} // namespace

std::vector<ReportPage> layOutReport(const ReportContent& content, const MapImages& maps,
                                     const ReportStyle& style)
{
    return PageFiller(style, maps).fill(content);
}

} // namespace cfq

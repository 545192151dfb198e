/*
 * Turns the laid-out report into PDF bytes. A QPdfWriter writes into an in-memory buffer,
 * ReportStyle measures fonts on that writer, and layOutReport places every block. For each page,
 * PagePainter::frame draws the running header, footer and page number, then paint draws the page
 * itself. The page's orientation is set on the writer before the page begins, and the optional
 * progress callback may stop the run after any page.
 */
#include "report/gui/ReportPainter.h"

#include "i18n/TextTable.h"
#include "report/gui/ReportPages.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace cfq {
namespace {

// Fine enough that text placed by the layout keeps its place in the file.
constexpr int kPdfResolution = 600;
const QColor kShade(232, 232, 232);
const QColor kRule(150, 150, 150);
const QColor kInk(32, 32, 32);
const QColor kDimmedInk(128, 128, 128);

// Margins are zero, so page coordinates start at the paper's corner, which is where ReportStyle
// measures its areas from.
QPageLayout pageLayout(bool landscape)
{
    return QPageLayout(QPageSize(QPageSize::A4), landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF());
}

class PagePainter
{
  public:
    PagePainter(QPainter& painter, const ReportStyle& style) : m_painter(painter), m_style(style) {}

    void paint(const ReportPage& page)
    {
        // Shades are filled without an outline before any rule is drawn, so the borders drawn next
        // stay visible on top of the grey.
        m_painter.setPen(Qt::NoPen);
        m_painter.setBrush(kShade);
        for (const QRectF& shade : page.shades)
            m_painter.drawRect(shade);
        m_painter.setBrush(Qt::NoBrush);
        // Rules are 0.15 mm wide in device units. On the 600 dpi writer a millimetre is about 23.6
        // units, so the pen is about 3.5 units wide.
        m_painter.setPen(QPen(kRule, m_style.millimetre() * 0.15));
        m_painter.drawLines(page.rules.data(), static_cast<int>(page.rules.size()));
        for (const PlacedImage& image : page.images)
            m_painter.drawImage(image.rect, *image.image);
        // Font and pen change only when a text differs from the one before it. The value -1
        // matches no font, so the first text always sets its font. Dimmed starts false to match
        // the kInk pen set next.
        int font = -1;
        bool dimmed = false;
        m_painter.setPen(kInk);
        for (const PlacedText& text : page.texts) {
            if (static_cast<int>(text.font) != font) {
                font = static_cast<int>(text.font);
                m_painter.setFont(m_style.font(text.font));
            }
            if (text.dimmed != dimmed) {
                dimmed = text.dimmed;
                m_painter.setPen(dimmed ? kDimmedInk : kInk);
            }
            m_painter.drawText(text.baseline, text.text);
        }
    }

    // The running header above the content and the footer with the page's
    // number below it; a long project name is cut short with "…".
    void frame(bool landscape, const QString& header, const QString& footer, const QString& pageNumber)
    {
        const QRectF top = m_style.headerArea(landscape);
        const QRectF bottom = m_style.footerArea(landscape);
        const QFont& font = m_style.font(ReportFont::Small);
        const QFontMetricsF metrics(font, m_painter.device());
        m_painter.setFont(font);
        m_painter.setPen(kInk);
        // The footer is cut short to leave room for the page number plus a 4 mm gap. With a 180 mm
        // band and a 10 mm number, the footer may use 166 mm.
        const double numberWidth = metrics.horizontalAdvance(pageNumber);
        const double gap = m_style.millimetre() * 4;
        m_painter.drawText(QPointF(top.left(), top.top() + metrics.ascent()),
                           metrics.elidedText(header, Qt::ElideRight, top.width()));
        const double footerTop = bottom.bottom() - metrics.height();
        m_painter.drawText(QPointF(bottom.left(), footerTop + metrics.ascent()),
                           metrics.elidedText(footer, Qt::ElideRight, bottom.width() - numberWidth - gap));
        m_painter.drawText(QPointF(bottom.right() - numberWidth, footerTop + metrics.ascent()), pageNumber);
        m_painter.setPen(QPen(kRule, m_style.millimetre() * 0.15));
        // Thin rules 1 mm below the header line and 1 mm above the footer line set the frame apart
        // from the content.
        const double underHeader = top.top() + metrics.height() + m_style.millimetre();
        m_painter.drawLine(QLineF(top.left(), underHeader, top.right(), underHeader));
        m_painter.drawLine(QLineF(bottom.left(), footerTop - m_style.millimetre(), bottom.right(),
                                  footerTop - m_style.millimetre()));
    }

  private:
    QPainter& m_painter;
    const ReportStyle& m_style;
};

} // namespace

Result<std::string> paintReportPdf(const ReportContent& content, const MapImages& maps,
                                   const TextTable& texts, const PageProgress& progress)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    bool complete = false;
    {
        // The writer and painter live in this inner scope, so both are gone before pdf is checked
        // and copied out.
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("CFQ4410"));
        writer.setTitle(QString::fromStdString(content.runningHeader));
        writer.setResolution(kPdfResolution);
        // Fonts are measured and the report is laid out with the writer in portrait. The first
        // page's own orientation is set only afterwards, before painting begins.
        writer.setPageLayout(pageLayout(false));
        const ReportStyle style(writer);
        const std::vector<ReportPage> pages = layOutReport(content, maps, style);
        writer.setPageLayout(pageLayout(pages.front().landscape));

        QPainter painter;
        if (!painter.begin(&writer))
            return Result<std::string>::failure(texts[TextId::ReportNotLaidOut]);
        painter.setRenderHint(QPainter::Antialiasing, false);
        PagePainter pagePainter(painter, style);
        const QString header = QString::fromStdString(content.runningHeader);
        const QString footer = QString::fromStdString(content.runningFooter);
        const int count = static_cast<int>(pages.size());
        // A new page that cannot be made turns complete false and ends the loop. painter.end()
        // must also succeed for the bytes to be used.
        complete = true;
        for (int at = 0; at < count && complete; ++at) {
            if (at > 0) {
                writer.setPageLayout(pageLayout(pages[static_cast<std::size_t>(at)].landscape));
                complete = writer.newPage();
            }
            if (!complete)
                break;
            pagePainter.frame(pages[static_cast<std::size_t>(at)].landscape, header, footer,
                              QString::fromStdString(pageNumberText(texts, at + 1, count)));
            pagePainter.paint(pages[static_cast<std::size_t>(at)]);
            // Progress is told of each finished page as (drawn, total). A false answer ends the
            // painter and returns an empty error, which marks a stop rather than a failure.
            if (progress && !progress(at + 1, count)) {
                painter.end();
                return Result<std::string>::failure("");
            }
        }
        complete = painter.end() && complete;
    }
    if (!complete || pdf.isEmpty())
        return Result<std::string>::failure(texts[TextId::ReportNotLaidOut]);
    return std::string(pdf.constData(), static_cast<std::size_t>(pdf.size()));
}

} // namespace cfq

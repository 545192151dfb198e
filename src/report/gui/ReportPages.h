#pragma once

#include "report/ReportContent.h"
#include "report/gui/ReportDocument.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QString>
#include <vector>

class QPaintDevice;

// The configuration report laid out on A4 pages: every block of the content
// placed, tables in columns that fit the page, rows kept whole, the header
// row repeated on each page a table continues on.
namespace cfq {

// The fonts of the report, measured on the device it is drawn on.
enum class ReportFont
{
    Body,
    Bold,
    Heading,
    Subheading,
    Small,
};
inline constexpr int kReportFonts = 5;

struct PlacedText
{
    QPointF baseline; // where the text starts, on its base line
    QString text;
    ReportFont font = ReportFont::Body;
    bool dimmed = false;
};

struct PlacedImage
{
    QRectF rect;
    const QImage* image = nullptr;
};

struct ReportPage
{
    bool landscape = false;
    std::vector<QRectF> shades; // header cells and labels, filled light grey
    std::vector<QLineF> rules;  // cell borders and heading rules
    std::vector<PlacedText> texts;
    std::vector<PlacedImage> images;
};

// The page geometry and fonts, in the units of the device that measures.
class ReportStyle
{
  public:
    explicit ReportStyle(QPaintDevice& device);

    const QFont& font(ReportFont which) const { return m_fonts[static_cast<int>(which)]; }
    double width(ReportFont which, const QString& text) const;
    double lineHeight(ReportFont which) const { return m_lineHeights[static_cast<int>(which)]; }
    double ascent(ReportFont which) const { return m_ascents[static_cast<int>(which)]; }
    double averageCharacter() const { return m_averageCharacter; }
    double millimetre() const { return m_millimetre; }

    // The content area of a page, header and footer excluded, from the
    // page's top left corner.
    QRectF contentArea(bool landscape) const;
    // The band of the running header and of the footer.
    QRectF headerArea(bool landscape) const;
    QRectF footerArea(bool landscape) const;
    QSizeF pageSize(bool landscape) const;

  private:
    QPaintDevice& m_device;
    QFont m_fonts[kReportFonts];
    double m_lineHeights[kReportFonts]{};
    double m_ascents[kReportFonts]{};
    double m_averageCharacter = 0;
    double m_millimetre = 0;
};

// The pages of the content; maps are the pictures of each direction's map.
std::vector<ReportPage> layOutReport(const ReportContent& content, const MapImages& maps,
                                     const ReportStyle& style);

} // namespace cfq

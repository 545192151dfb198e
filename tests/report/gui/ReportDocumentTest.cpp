// The report files: an HTML document carrying its pictures, and a PDF whose
// text a PDF reader finds (pdftotext, from poppler-utils).

#include "report/gui/ReportDocument.h"

#include "i18n/TextTable.h"
#include "report/PngImage.h"
#include "support/TempDir.h"

#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QTest>
#include <random>
#include <vector>

namespace cfq {

namespace {

ConfigurationReport exampleReport()
{
    const std::filesystem::path folder = CFQ_EXAMPLE_PROJECT;
    auto report = readConfigurationReport(projectFiles(folder), "Weighing_Scale");
    return std::move(report).value();
}

// A picture in a single colour, in RGB32, the format `encodePng` is fed with below.
QImage picture(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

TextTable englishTexts()
{
    TextTable texts;
    texts.resetToEnglish();
    return texts;
}

} // namespace

// QtTest runs each private slot as a test function; a slot ending in `_data` supplies the rows of
// the slot with the same name.
class ReportDocumentTest : public QObject
{
    Q_OBJECT

  private slots:
    void pngDecodesToTheSamePixels_data();
    void pngDecodesToTheSamePixels();
    void htmlCarriesItsPicturesAsPng();
    void pdfTextNamesTheVariables();
    void pdfOfLongValuesShowsThemCut();
    void pdfIsChosenByTheFileName();
};

void ReportDocumentTest::pngDecodesToTheSamePixels_data()
{
    QTest::addColumn<QImage>("image");
    QTest::newRow("one pixel") << picture(1, 1, QColor(1, 2, 3));
    QTest::newRow("odd width, one colour") << picture(7, 3, QColor(200, 100, 50));

    // Every byte value in every channel, the rows alternately rising and
    // falling, so that the difference to the row above wraps around.
    QImage ramps(256, 4, QImage::Format_RGB32);
    for (int y = 0; y < ramps.height(); ++y)
        for (int x = 0; x < 256; ++x) {
            const int value = y % 2 == 0 ? x : 255 - x;
            // Blue steps by 7 per pixel, so neighbouring pixels differ by more than one in that
            // channel.
            ramps.setPixel(x, y, qRgb(value, 255 - value, (value * 7) % 256));
        }
    QTest::newRow("ramps") << ramps;

    // A fixed seed gives the same noise on every run. The top byte is forced to 0xff so the RGB32
    // pixels compare equal after decoding.
    std::mt19937 random(4410);
    QImage noise(33, 17, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, 0xff000000u | (random() & 0xffffffu));
    QTest::newRow("noise") << noise;

    // A picture cut out of a wider one: its rows lie further apart than its
    // width. The wider picture holds the pixels for the whole test run.
    static const QImage wide = [] {
        QImage image(64, 9, QImage::Format_RGB32);
        image.fill(QColor(10, 20, 30));
        QPainter painter(&image);
        painter.fillRect(2, 2, 5, 5, Qt::magenta);
        painter.end();
        return image;
    }();
    QTest::newRow("rows further apart")
        << QImage(wide.constBits(), 9, 9, wide.bytesPerLine(), QImage::Format_RGB32);
}

void ReportDocumentTest::pngDecodesToTheSamePixels()
{
    QFETCH(QImage, image);
    // `encodePng` takes the width, the height, the row stride in pixels (bytes per line / 4, as an
    // RGB32 pixel takes 4 bytes) and the first pixel. For the cut picture the stride is 64 against
    // a width of 9.
    const std::string png =
        encodePng({image.width(), image.height(), static_cast<std::size_t>(image.bytesPerLine()) / 4,
                   reinterpret_cast<const std::uint32_t*>(image.constBits())});
    const QImage decoded =
        QImage::fromData(QByteArray(png.data(), static_cast<qsizetype>(png.size())), "PNG");
    QVERIFY(!decoded.isNull());
    QCOMPARE(decoded.size(), image.size());
    // Qt's own PNG reader decodes the result, and every pixel is compared, so a wrong filter or a
    // wrong stride shows up as a mismatch.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            QCOMPARE(decoded.pixel(x, y), image.pixel(x, y));
}

void ReportDocumentTest::htmlCarriesItsPicturesAsPng()
{
    const MapImages maps{{picture(40, 30, Qt::red), picture(40, 10, Qt::green)}, {picture(20, 20, Qt::blue)}};
    const auto html =
        reportHtmlDocument(buildReportContent(exampleReport(), englishTexts(), "2025-03-14"), maps);
    QVERIFY(html);
    const QString text = QString::fromStdString(html.value());
    const QString prefix = QStringLiteral("src=\"data:image/png;base64,");
    // Three pictures in the maps give three embedded sources.
    QCOMPARE(text.count(prefix), 3);
    // Only the first source is decoded: the base64 text runs from the prefix to the next quote,
    // and the first picture is the red 40×30 one.
    const int start = text.indexOf(prefix) + prefix.size();
    const QByteArray base64 = text.mid(start, text.indexOf(QLatin1Char('"'), start) - start).toLatin1();
    const QImage decoded = QImage::fromData(QByteArray::fromBase64(base64), "PNG");
    QCOMPARE(decoded.size(), QSize(40, 30));
    QCOMPARE(decoded.pixelColor(5, 5), QColor(Qt::red));
}

// The text a PDF reader finds in the PDF; empty when it cannot be read.
QString pdfText(const std::string& pdf)
{
    // The PDF is written to a temporary file, and pdftotext is given "-" so that it prints the
    // text on standard output.
    const test::TempDir dir;
    const std::filesystem::path file = dir / "report.pdf";
    test::writeFile(file, pdf);
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QString::fromStdString(file.string()), QStringLiteral("-")});
    // A run longer than 30 seconds or a non-zero exit gives the empty text that callers treat as
    // "could not be read".
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
        return {};
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

void ReportDocumentTest::pdfTextNamesTheVariables()
{
    const MapImages maps{{picture(300, 400, Qt::cyan)}, {picture(300, 200, Qt::yellow)}};
    const TextTable texts = englishTexts();
    const auto pdf =
        reportPdfDocument(buildReportContent(exampleReport(), texts, "2025-03-14 09:30"), maps, texts);
    QVERIFY(pdf);
    // The PDF header is checked on every platform, before the text check is skipped on Windows.
    QVERIFY(pdf.value().starts_with("%PDF-"));
#ifdef _WIN32
    QSKIP("pdftotext (poppler-utils) is a Linux program: the Linux build and the installer's smoke run read "
          "the PDF "
          "back");
#endif

    const QString text = pdfText(pdf.value());
    QVERIFY2(!text.isEmpty(), "pdftotext (poppler-utils) did not read the PDF");
    for (const char* expected : {"Weighing_Scale", "Scale RS485", "Gross_Weight", "Raw_Counts",
                                 "Command_Word", "Zero_Range_Percent", "Measurement", "#x00000E00"})
        QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
}

// Names of 60,000 characters: a PDF of a few pages, not a blank one, each
// value cut after its first thousand characters.
void ReportDocumentTest::pdfOfLongValuesShowsThemCut()
{
    ConfigurationReport report = exampleReport();
    const std::string longName(60000, 'N');
    // The first eight rows get a name of 60000 characters in Slave To Master and a mnemonic of
    // that length in Master To Slave.
    for (int row = 0; row < 8; ++row) {
        report.slaveToMaster.setCell(row, VarField::Name, longName);
        report.masterToSlave.setCell(row, VarField::Mnemonic, longName);
    }
    const TextTable texts = englishTexts();
    // No map pictures, so the size bound reflects the text alone.
    const auto pdf = reportPdfDocument(buildReportContent(report, texts, "2025-03-14 09:30"), {}, texts);
    QVERIFY(pdf);
    QVERIFY(pdf.value().size() < 2000000);
#ifdef _WIN32
    QSKIP("pdftotext (poppler-utils) is a Linux program: the Linux build and the installer's smoke run read "
          "the PDF "
          "back");
#endif
    // `simplified` collapses line breaks and runs of spaces, so "(60000 characters)" is found even
    // when the PDF breaks it across lines.
    const QString text = pdfText(pdf.value()).simplified();
    QVERIFY(text.contains(QStringLiteral("(60000 characters)")));
    QVERIFY(text.contains(QStringLiteral("Weighing_Scale")));
}

void ReportDocumentTest::pdfIsChosenByTheFileName()
{
    // The choice rests on the extension alone, in any case; a name without an extension is not a
    // PDF.
    QVERIFY(isPdfFile("out/Report.pdf"));
    QVERIFY(isPdfFile("REPORT.PDF"));
    QVERIFY(!isPdfFile("report.html"));
    QVERIFY(!isPdfFile("report"));
}

} // namespace cfq

QTEST_MAIN(cfq::ReportDocumentTest)
#include "ReportDocumentTest.moc"

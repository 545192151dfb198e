// The report files: an HTML document carrying its pictures, and a PDF whose
// text a PDF reader finds (pdftotext, from poppler-utils).

#include "outputs/gui/ReportDocument.h"

#include "i18n/TextTable.h"
#include "support/TempDir.h"

#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QTest>

namespace cfq::outputs {

namespace {

ConfigurationReport exampleReport()
{
    // CFQ_EXAMPLE_PROJECT names an example project folder at build time; value() takes the report
    // read for Weighing_Scale.
    const std::filesystem::path folder = CFQ_EXAMPLE_PROJECT;
    auto report = readConfigurationReport(projectFiles(folder), "Weighing_Scale");
    return std::move(report).value();
}

QImage picture(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

TextTable englishTexts()
{
    TextTable texts;
    texts.Init_Text_Table();
    return texts;
}

} // namespace

class ReportDocumentTest : public QObject
{
    Q_OBJECT

  private slots:
    void htmlCarriesItsPicturesAsPng();
    void pdfTextNamesTheVariables();
    void pdfIsChosenByTheFileName();
};

void ReportDocumentTest::htmlCarriesItsPicturesAsPng()
{
    // Two groups hold three pictures in all, so the document must carry three PNG data URIs. The
    // first of them is the 40 by 30 red picture.
    const MapImages maps{{picture(40, 30, Qt::red), picture(40, 10, Qt::green)}, {picture(20, 20, Qt::blue)}};
    const auto html = reportHtmlDocument(exampleReport(), englishTexts(), "2025-03-14", maps);
    QVERIFY(html);
    const QString text = QString::fromStdString(html.value());
    const QString prefix = QStringLiteral("src=\"data:image/png;base64,");
    QCOMPARE(text.count(prefix), 3);
    // The base64 text runs from the end of the first prefix to the next double quote. Decoding it
    // must give back the red picture's size and colour.
    const int start = text.indexOf(prefix) + prefix.size();
    const QByteArray base64 = text.mid(start, text.indexOf(QLatin1Char('"'), start) - start).toLatin1();
    const QImage decoded = QImage::fromData(QByteArray::fromBase64(base64), "PNG");
    QCOMPARE(decoded.size(), QSize(40, 30));
    QCOMPARE(decoded.pixelColor(5, 5), QColor(Qt::red));
}

void ReportDocumentTest::pdfTextNamesTheVariables()
{
    const MapImages maps{{picture(300, 400, Qt::cyan)}, {picture(300, 200, Qt::yellow)}};
    const auto pdf = reportPdfDocument(exampleReport(), englishTexts(), "2025-03-14 09:30", maps);
    QVERIFY(pdf);
    QVERIFY(pdf.value().starts_with("%PDF-"));

    const test::TempDir dir;
    const std::filesystem::path file = dir / "report.pdf";
    test::writeFile(file, pdf.value());
    QProcess pdftotext;
    // Given - as its output file, pdftotext writes the extracted text to standard output; the test
    // waits up to 30 s for it.
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QString::fromStdString(file.string()), QStringLiteral("-")});
    QVERIFY2(pdftotext.waitForFinished(30000), "pdftotext (poppler-utils) did not run");
    QCOMPARE(pdftotext.exitCode(), 0);
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    // Each expected string must appear somewhere in the extracted text, and the failure message
    // names the one not found.
    for (const char* expected : {"Weighing_Scale", "Scale RS485", "Gross_Weight", "Raw_Counts",
                                 "Command_Word", "Zero_Range_Percent", "Measurement", "#x00000E00"})
        QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
}

void ReportDocumentTest::pdfIsChosenByTheFileName()
{
    // The choice goes by a .pdf ending in any letter case, whatever folder comes before it; a name
    // with no extension is not a PDF.
    QVERIFY(isPdfFile("out/Report.pdf"));
    QVERIFY(isPdfFile("REPORT.PDF"));
    QVERIFY(!isPdfFile("report.html"));
    QVERIFY(!isPdfFile("report"));
}

} // namespace cfq::outputs

QTEST_MAIN(cfq::outputs::ReportDocumentTest)
#include "ReportDocumentTest.moc"

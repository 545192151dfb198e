// The PDF report as a reader gets it back (pdftotext and pdfinfo, from
// poppler-utils): every column of every variable row on the page and whole,
// the pages no larger than A4, and numbered "Page N of M".

#include "ethercat/GroupDocument.h"
#include "ethercat/MemoryVariableTable.h"
#include "ethercat/VariableDocument.h"
#include "ethercat/VariableTypes.h"
#include "i18n/TextTable.h"
#include "params/ParameterDocument.h"
#include "report/gui/ReportDocument.h"
#include "report/gui/ReportMaps.h"
#include "report/gui/ReportPages.h"
#include "support/TempDir.h"

#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace cfq {
namespace {

// The dimensions of a generated project.
struct Project
{
    std::size_t nameLength;      // of every variable's name
    std::size_t initValueLength; // of every Slave To Master initial value
    int rows;                    // per direction
};

// Pads `start` with `fill` up to `length` and never shortens it: "S2M_group_1_" (12 characters)
// becomes 40 by adding 28 'g's.
std::string sized(const std::string& start, std::size_t length, char fill)
{
    std::string text = start;
    text.resize(std::max(length, start.size()), fill);
    return text;
}

// Rows 0, 3, 6 and so on are UInt16 of length 2, and the others are strings of the largest length.
// Numbers from 1000 keep every name's digits the same width. The initial value repeats one letter,
// cycling A to Z by row.
void fill(VariableTable& table, const std::string& prefix, const Project& project)
{
    for (int index = 0; index < project.rows; ++index) {
        const std::string number = std::to_string(1000 + index);
        table.setCell(index, VarField::Type, index % 3 == 0 ? "UInt16" : std::string(kStringType));
        table.setCell(index, VarField::Length, index % 3 == 0 ? "2" : std::to_string(kMaxVarLength));
        table.setCell(index, VarField::Name,
                      sized(prefix + "_name_" + number + "_", project.nameLength, 'x'));
        table.setCell(index, VarField::Mnemonic, "Mnemonic " + prefix + " " + number);
        table.setCell(index, VarField::InitValue, std::string(project.initValueLength, 'A' + index % 26));
    }
}

// Stops the whole run with the error text when a document cannot be written, because nothing after
// it could be checked.
void require(const Status& done)
{
    if (!done)
        qFatal("%s", done.error().c_str());
}

// The documents are written and then read back, so the report is built just as it would be for a
// project on disk. Every direction gets the largest number of groups, each with a 40-character
// name and a count of "16".
ConfigurationReport readProject(const std::filesystem::path& folder, const Project& project)
{
    CommunicationParameters parameters;
    parameters.EtherCAT_Slave_Name = "Layout";
    require(writeParGen(parameters, folder / "ParGen.xml"));
    MemoryVariableTable slaveToMaster;
    MemoryVariableTable masterToSlave;
    fill(slaveToMaster, "S2M", project);
    fill(masterToSlave, "M2S", project);
    require(saveVariables(folder / "EtherCAT_Slave.xml", slaveToMaster, masterToSlave));
    GroupLists groups;
    for (int group = 1; group <= kMaxGroups; ++group) {
        const std::string number = std::to_string(group);
        groups.slaveToMaster.push_back({sized("S2M_group_" + number + "_", 40, 'g'), "16", "S2M " + number});
        groups.masterToSlave.push_back({sized("M2S_group_" + number + "_", 40, 'g'), "16", "M2S " + number});
    }
    require(saveGroupLists(folder / "EtherCAT_Slave_Group.xml", groups));
    auto report = readConfigurationReport(projectFiles(folder), "Layout");
    if (!report)
        qFatal("%s", report.error().c_str());
    return std::move(report).value();
}

// Standard output of the program, or an empty text when it fails, exits with a non-zero code or
// takes longer than 60 seconds.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A value whose pieces sit on consecutive lines of its row, from the row's
// first line on, each piece whole words of the line; spaces at a break are
// gone.
bool foundWhole(const std::vector<QStringList>& rowLines, QString value)
{
    // Spaces are dropped from the value, so a word broken by the layout at a space still matches.
    // Each line must consume at least one of its words as the next piece of the value. An empty
    // value is never reported as found.
    value.remove(QLatin1Char(' '));
    for (const QStringList& words : rowLines) {
        bool matched = false;
        for (const QString& word : words) {
            if (!word.isEmpty() && value.startsWith(word)) {
                value.remove(0, word.size());
                matched = true;
                if (value.isEmpty())
                    return true;
            }
        }
        if (!matched)
            return false;
    }
    return false;
}

} // namespace

class ReportPdfLayoutTest : public QObject
{
    Q_OBJECT

  private slots:
    void everyColumnOfEveryRowIsOnThePage_data();
    void everyColumnOfEveryRowIsOnThePage();
    void noTextPassesTheContentArea();
};

void ReportPdfLayoutTest::everyColumnOfEveryRowIsOnThePage_data()
{
    QTest::addColumn<int>("nameLength");
    QTest::addColumn<int>("initValueLength");
    QTest::addColumn<int>("rows");
    // The largest project: 40-character names, 255-character initial values and the full number of
    // variable rows.
    QTest::newRow("maximal project") << 40 << 255 << kVariableRows;
    QTest::newRow("names of 255 characters") << 255 << 12 << 40;
    QTest::newRow("names of 32 characters") << 32 << 9 << 12;
}

void ReportPdfLayoutTest::everyColumnOfEveryRowIsOnThePage()
{
    QFETCH(int, nameLength);
    QFETCH(int, initValueLength);
    QFETCH(int, rows);
    const test::TempDir dir;
    const Project project{static_cast<std::size_t>(nameLength), static_cast<std::size_t>(initValueLength),
                          rows};
    const ConfigurationReport report = readProject(dir.path(), project);
    TextTable texts;
    texts.resetToEnglish();
    // The maps are drawn with the report code itself, with "Byte/Bit" as their label.
    const MapImages maps = reportMapImages(report, QStringLiteral("Byte/Bit"));
    const auto pdf = reportPdfDocument(buildReportContent(report, texts, "2025-03-14 09:30"), maps, texts);
    QVERIFY(pdf);
    const std::filesystem::path file = dir / "report.pdf";
    test::writeFile(file, pdf.value());
    const QString path = QString::fromStdString(file.string());
#ifdef _WIN32
    QSKIP("pdftotext (poppler-utils) is a Linux program: the Linux build and the installer's smoke run read "
          "the PDF "
          "back");
#endif

    const QString text =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    QVERIFY2(!text.isEmpty(), "pdftotext (poppler-utils) did not read the PDF");
    // pdftotext separates pages with form feeds, and the text after the last one is dropped when
    // it is blank.
    QStringList pages = text.split(QLatin1Char('\f'));
    if (pages.last().trimmed().isEmpty())
        pages.removeLast();
    const int count = static_cast<int>(pages.size());
    for (int page = 1; page <= count; ++page)
        QVERIFY2(pages[page - 1].contains(QStringLiteral("Page %1 of %2").arg(page).arg(count)),
                 qPrintable(QStringLiteral("page %1").arg(page)));

    // A4 upright or sideways, never larger.
    const QString info = run(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                                         QStringLiteral("-l"), QString::number(count), path});
    const QRegularExpression size(QStringLiteral(R"(Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts)"));
    int sizes = 0;
    for (auto match = size.globalMatch(info); match.hasNext(); ++sizes) {
        const auto found = match.next();
        const double width = found.captured(1).toDouble();
        const double height = found.captured(2).toDouble();
        // A4 is about 595.3 × 841.9 points. Comparing the larger and the smaller side allows
        // either orientation, and the small margins allow for rounding in pdfinfo's output.
        QVERIFY(std::max(width, height) <= 842.5 && std::min(width, height) <= 595.8);
    }
    // One size line per page, so every page was measured.
    QCOMPARE(sizes, count);

    // The variable rows in the order of the tables, each from its first line
    // (row number, Enable, Type, Length) to the next row, header or footer.
    const QRegularExpression rowStart(QStringLiteral(R"(^\s*(\d+)\s+(Yes|No)\s+(\S+)\s+(\d+)\s)"));
    std::vector<std::vector<QStringList>> found;
    bool inRow = false;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (rowStart.match(line).hasMatch()) {
            found.emplace_back();
            inRow = true;
        } else if (line.contains(QStringLiteral("Page ")) || line.contains(QLatin1Char('\f')) ||
                   line.trimmed().startsWith(QStringLiteral("N "))) {
            inRow = false;
        }
        if (inRow)
            found.back().push_back(line.split(QLatin1Char(' '), Qt::SkipEmptyParts));
    }
    // Rows of both directions, each counted once.
    QCOMPARE(static_cast<int>(found.size()), 2 * rows);
    std::size_t at = 0;
    // `kDirections` is taken to follow the order of the tables in the PDF, so `at` walks through
    // `found` in step with it.
    for (Direction direction : kDirections) {
        const VariableTable& table = report.table(direction);
        for (int index = 0; index < rows; ++index, ++at) {
            const std::vector<QStringList>& row = found[at];
            const QStringList& first = row.front();
            const auto cell = [&](VarField field) {
                return QString::fromStdString(table.cell(index, field));
            };
            const QString where =
                QStringLiteral("row %1 of direction %2").arg(index + 1).arg(static_cast<int>(direction));
            // The first line must hold more than seven words: number, Enable, Type, Length,
            // Position, Start Bit and at least a piece of the other columns.
            QVERIFY2(first.size() > 7, qPrintable(where));
            QCOMPARE(first[0], QString::number(index + 1));
            QCOMPARE(first[2], cell(VarField::Type));
            QCOMPARE(first[3], cell(VarField::Length));
            // Position and Start Bit may stand anywhere on the first line, since how the wrapped
            // columns split into words is not fixed.
            QVERIFY2(first.contains(cell(VarField::Position)), qPrintable(where));
            QVERIFY2(first.contains(cell(VarField::StartBit)), qPrintable(where));
            QVERIFY2(foundWhole(row, cell(VarField::Name)), qPrintable(where + QStringLiteral(": name")));
            QVERIFY2(foundWhole(row, cell(VarField::Group)), qPrintable(where + QStringLiteral(": group")));
            QVERIFY2(foundWhole(row, cell(VarField::Mnemonic)),
                     qPrintable(where + QStringLiteral(": mnemonic")));
            // Only Slave To Master tables have an Init Value column.
            if (direction == Direction::SlaveToMaster)
                QVERIFY2(foundWhole(row, cell(VarField::InitValue)),
                         qPrintable(where + QStringLiteral(": init")));
        }
    }
}

// Whatever the values, every text the layout places lies inside the page's
// content area: long values wrap, they never run off the page.
void ReportPdfLayoutTest::noTextPassesTheContentArea()
{
    const test::TempDir dir;
    // Names and initial values of 255 characters in 30 rows per direction.
    ConfigurationReport report = readProject(dir.path(), {255, 255, 30});
    const std::string thousand(1000, 'W');
    // Each value of 1000 'W's has no spaces, so it can only fit by being broken inside the value,
    // whatever column it is in.
    report.slaveToMaster.setCell(3, VarField::Mnemonic, thousand);
    report.slaveToMaster.setCell(4, VarField::Type, thousand);
    report.masterToSlave.setCell(5, VarField::Name, thousand);
    report.groups.slaveToMaster[0].Group_Name = thousand;
    report.parameters.EtherCAT_Slave_Name = thousand;
    TextTable texts;
    texts.resetToEnglish();
    const ReportContent content = buildReportContent(report, texts, "today");

    // The writer is a paint device only: at 600 dpi `ReportStyle` measures text with its metrics,
    // and `layOutReport` gives the placed texts of every page for checking.
    QPdfWriter writer(QString::fromStdString((dir / "measure.pdf").string()));
    writer.setResolution(600);
    const ReportStyle style(writer);
    const std::vector<ReportPage> pages = layOutReport(content, {}, style);
    QVERIFY(pages.size() > 2);
    for (const ReportPage& page : pages) {
        // The content area depends on the page's orientation; it is widened by half a unit on each
        // side to allow for rounding.
        const QRectF area = style.contentArea(page.landscape).adjusted(-0.5, -0.5, 0.5, 0.5);
        for (const PlacedText& placed : page.texts) {
            // The right edge of a text is its baseline start plus its measured width. Vertically,
            // only the baseline is held to the area.
            const double right = placed.baseline.x() + style.width(placed.font, placed.text);
            QVERIFY2(placed.baseline.x() >= area.left() && right <= area.right(), qPrintable(placed.text));
            QVERIFY2(placed.baseline.y() <= area.bottom() && placed.baseline.y() >= area.top(),
                     qPrintable(placed.text));
        }
    }
}

} // namespace cfq

QTEST_MAIN(cfq::ReportPdfLayoutTest)
#include "ReportPdfLayoutTest.moc"

/*
 * Routes the four Import and Export buttons through one importTable and one exportTable. Each call
 * takes a VariableTableFormat holding the dialog filter, the extension, the size cap and the
 * reader and writer functions. An import reads, parses for the active grid's direction, confirms,
 * replaces the table, recomputes groups and Place, and records one undo step. An export suggests a
 * name from the project and the direction, asks before overwriting, writes the file, and names the
 * written file in the status line.
 */
#include "ethercat/VariableCsv.h"
#include "ethercat/VariableWorkbook.h"
#include "ethercat/gui/VariableEditor.h"
#include "files/FileToWrite.h"
#include "gridkit/gui/StringGridWidget.h"
#include "i18n/TextTable.h"
#include "platform/AtomicFile.h"
#include "platform/PathText.h"
#include "widgets/StatusLine.h"

#include <filesystem>

// Import and Export of the active tab's table, as a CSV file or an Excel
// workbook: the files in which I/O lists are kept.
namespace cfq {

// A kind of file that holds a variable table.
struct VariableTableFormat
{
    // Dialog filter in the form "label|pattern", as kCsv shows.
    const char* filter;
    const char* extension;
    // Byte cap handed to readWholeFile, so a larger file fails before it is parsed.
    std::uintmax_t largestFile;
    // Both formats parse into a CsvImport, so importTable handles their failures and variables the
    // same way.
    CsvImport (*read)(std::string_view bytes, Direction direction);
    Status (*write)(const std::filesystem::path& target, const VariableTable& table, Direction direction,
                    const TextTable& texts);
};

namespace {

// Adapts the CSV writer to the format's write signature; the text table is not used.
Status writeCsv(const std::filesystem::path& target, const VariableTable& table, Direction direction,
                const TextTable&)
{
    return writeFileAtomically(target, writeVariableCsv(table, direction));
}

const VariableTableFormat kCsv{"CSV File (*.csv)|*.csv", "csv", kLargestCsvFile, readVariableCsv, writeCsv};
const VariableTableFormat kWorkbook{"Excel Workbook (*.xlsx)|*.xlsx", "xlsx", kLargestWorkbookFile,
                                    readVariableWorkbook, writeVariableWorkbook};

} // namespace

void VariableEditor::Btn_ImportCsvClick()
{
    importTable(kCsv);
}

void VariableEditor::Btn_ExportCsvClick()
{
    exportTable(kCsv);
}

void VariableEditor::Btn_ImportXlsxClick()
{
    importTable(kWorkbook);
}

void VariableEditor::Btn_ExportXlsxClick()
{
    exportTable(kWorkbook);
}

void VariableEditor::importTable(const VariableTableFormat& format)
{
    StringGridWidget& grid = activeGrid();
    const auto source = m_services.messages.openFileName({m_project.Project_Path, format.filter});
    if (!source)
        return;
    const Result<std::string> bytes = readWholeFile(*source, format.largestFile);
    if (!bytes) {
        m_services.messages.error(bytes.error());
        return;
    }
    // The format's reader gets the active grid's direction, since the two directions have
    // different columns.
    const CsvImport imported = format.read(bytes.value(), directionOf(grid));
    if (imported.failure) {
        m_services.messages.error(imported.failure->message(m_textTable));
        return;
    }
    // importConfirmation decides between a question and a plain warning. When ask is false, the
    // warning is shown and nothing is imported.
    const ImportConfirmation confirmation = importConfirmation(imported, m_textTable);
    if (!confirmation.ask) {
        m_services.messages.warning(confirmation.text);
        return;
    }
    if (!m_services.messages.question(confirmation.text))
        return;
    {
        // The table is rewritten and the row flags restored under one bulk change, as the CSV
        // import does.
        const GridWidget::BulkChange bulk(grid);
        applyImportedVariables(table(grid), imported.variables);
        for (int row = 1; row <= kVariableRows; ++row)
            restoreRowAccess(grid, row);
    }
    assignGroups(grid);
    Place(grid);
    // The undo step is recorded after assignGroups and Place, so a single undo reverts the
    // imported rows together with their derived columns.
    recordChange(grid);
}

void VariableEditor::exportTable(const VariableTableFormat& format)
{
    StringGridWidget& grid = activeGrid();
    // For example, project "Line1" on a tab with CSV gives "Line1_" + directionWord(...) + ".csv".
    const std::string suggestedName =
        m_project.Project_Name + "_" + std::string(directionWord(directionOf(grid))) + "." + format.extension;
    const auto target = askFileToWrite(
        m_services.messages, {m_project.Project_Path, format.filter, format.extension, suggestedName},
        m_textTable[TextId::OverwriteFileQuestion]);
    if (!target)
        return;
    // On success, the status line shows the FileWritten text followed by the path with native
    // separators, because of make_preferred.
    if (const Status written = format.write(*target, table(grid), directionOf(grid), m_textTable); !written)
        m_services.messages.error(written.error());
    else
        L_Status->showMessage(
            m_texts.textOf(TextId::FileWritten) +
            QString::fromStdString(utf8FromPath(std::filesystem::path(*target).make_preferred())));
}

} // namespace cfq

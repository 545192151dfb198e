// Excel workbooks through the variable editor's Import XLSX. Bit 0 of the
// first byte picks the direction; with bit 1 set the rest is not a zip
// archive but its parts as text, each after a line "@@ NAME", packed into an
// archive here, so that mutations reach the XML past the archive's
// checksums. An accepted import is placed and validated as the editor does,
// and its export reads back as the same variables.

#include "FuzzFolder.h"
#include "PlacedImport.h"
#include "ethercat/VariableWorkbook.h"
#include "i18n/TextTable.h"
#include "platform/AtomicFile.h"

#include <vector>
#include <zip.h>

namespace {

// The parts "@@ NAME\n" + content as a zip archive of stored entries.
std::string archiveOf(std::string_view text)
{
    std::vector<std::pair<std::string, std::string>> parts;
    constexpr std::string_view kMark = "@@ ";
    std::size_t at = text.find(kMark);
    while (at != std::string_view::npos) {
        const std::size_t nameEnd = text.find('\n', at);
        if (nameEnd == std::string_view::npos)
            break;
        const std::size_t next = text.find(std::string("\n") + std::string(kMark), nameEnd);
        const std::size_t end = next == std::string_view::npos ? text.size() : next;
        parts.emplace_back(std::string(text.substr(at + kMark.size(), nameEnd - at - kMark.size())),
                           std::string(text.substr(nameEnd + 1, end - nameEnd - 1)));
        at = next == std::string_view::npos ? next : next + 1;
    }
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (!archive)
        std::abort();
    zip_source_keep(buffer);
    for (const auto& [name, content] : parts) {
        const zip_int64_t index = zip_file_add(
            archive, name.c_str(), zip_source_buffer(archive, content.data(), content.size(), 0), 0);
        if (index >= 0)
            zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    zip_close(archive);
    std::string bytes;
    if (zip_source_open(buffer) == 0) {
        char chunk[65536];
        zip_int64_t got = 0;
        while ((got = zip_source_read(buffer, chunk, sizeof chunk)) > 0)
            bytes.append(chunk, static_cast<std::size_t>(got));
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    zip_error_fini(&error);
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const cfq::Direction direction =
        (data[0] & 1) != 0 ? cfq::Direction::SlaveToMaster : cfq::Direction::MasterToSlave;
    const std::string_view rest = cfq::fuzz::asText(data + 1, size - 1);
    const std::string workbook = (data[0] & 2) != 0 ? archiveOf(rest) : std::string(rest);
    const cfq::CsvImport imported = cfq::readVariableWorkbook(workbook, direction);
    if (imported.failure)
        return 0;
    const cfq::MemoryVariableTable table = cfq::fuzz::placedAndChecked(imported.variables, direction);

    static const cfq::TextTable texts = [] {
        cfq::TextTable table;
        table.resetToEnglish();
        return table;
    }();
    // A text longer than a cell holds is the one thing an export refuses.
    static const cfq::fuzz::FuzzFolder folder;
    const std::filesystem::path file = folder.path() / "table.xlsx";
    if (!cfq::writeVariableWorkbook(file, table, direction, texts))
        return 0;
    const auto exported = cfq::readWholeFile(file, cfq::kLargestWorkbookFile);
    cfq::fuzz::require(exported.ok());
    const cfq::CsvImport again = cfq::readVariableWorkbook(exported.value(), direction);
    cfq::fuzz::require(!again.failure && again.variables == imported.variables);
    return 0;
}

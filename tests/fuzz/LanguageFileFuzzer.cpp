// Language files through the reader the configurator applies them with.

#include "FuzzFolder.h"
#include "i18n/Language.h"
#include "i18n/TextTable.h"

// Each input is written to a file first, because applyLanguageFile reads from a path rather than
// from memory.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The folder is static, so it lives for the whole process and every input overwrites the same
    // Fuzz.lng inside it.
    static const cfq::fuzz::FuzzFolder folder;
    const std::filesystem::path file = folder.path() / "Fuzz.lng";
    cfq::fuzz::writeBytes(file, cfq::fuzz::asText(data, size));
    cfq::TextTable table;
    table.resetToEnglish();
    // Every byte sequence must be accepted, and the table must still hold exactly kTextTableSize
    // entries afterwards.
    cfq::fuzz::require(cfq::applyLanguageFile(table, file));
    cfq::fuzz::require(table.size() == cfq::kTextTableSize);
    return 0;
}

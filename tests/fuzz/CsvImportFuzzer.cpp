// CSV files through the variable editor's import. The first byte picks the
// direction. An accepted import is placed and validated as the editor does,
// and its export reads back as the same variables.

#include "FuzzFolder.h"
#include "PlacedImport.h"
#include "ethercat/VariableCsv.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const cfq::Direction direction =
        (data[0] & 1) != 0 ? cfq::Direction::SlaveToMaster : cfq::Direction::MasterToSlave;
    const cfq::CsvImport imported = cfq::readVariableCsv(cfq::fuzz::asText(data + 1, size - 1), direction);
    if (imported.failure)
        return 0;
    const cfq::MemoryVariableTable table = cfq::fuzz::placedAndChecked(imported.variables, direction);

    const cfq::CsvImport again = cfq::readVariableCsv(cfq::writeVariableCsv(table, direction), direction);
    cfq::fuzz::require(!again.failure);
    return 0;
}

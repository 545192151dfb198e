// The settings file Mavrel.xml through the start-up's reader and the writer
// of Options OK: whatever it held, the file written back is well-formed.

#include "FuzzFolder.h"
#include "files/Xml.h"
#include "settings/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const cfq::fuzz::FuzzFolder folder;
    const std::filesystem::path file = cfq::settingsFile(folder.path());
    cfq::fuzz::writeBytes(file, cfq::fuzz::asText(data, size));
    const cfq::Settings settings = cfq::loadSettings(file);
    cfq::fuzz::require(cfq::saveSettings(settings, file).ok());
    cfq::fuzz::require(cfq::xml::load(file).ok());
    return 0;
}

// The settings file Mavrel.xml through the start-up's reader and the writer
// of Options OK: whatever it held, the file written back is well-formed.

#include "FuzzFolder.h"
#include "app/AppState.h"
#include "files/Xml.h"
#include "settings/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const cfq::fuzz::FuzzFolder folder;
    cfq::AppState state;
    state.Exe_Dir = folder.path();
    cfq::fuzz::writeBytes(cfq::settingsFile(state), cfq::fuzz::asText(data, size));
    cfq::readSettings(state);
    cfq::fuzz::require(cfq::writeSettings(state).ok());
    cfq::fuzz::require(cfq::xml::load(cfq::settingsFile(state)).ok());
    return 0;
}

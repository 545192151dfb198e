/*
 * Maps the application record to and from the settings file in Exe_Dir. readSettings moves the
 * loaded project name, device address and options into the record, and writeSettings saves those
 * same three values back.
 */
#include "app/AppSettings.h"

#include "app/AppState.h"
#include "settings/Settings.h"

namespace cfq {

std::filesystem::path settingsFile(const AppState& state)
{
    return settingsFile(state.folders.Exe_Dir);
}

void readSettings(AppState& state)
{
    Settings settings = loadSettings(settingsFile(state));
    state.project.Project_Name = std::move(settings.Project_Name);
    state.update.Device_IP_Address = std::move(settings.Device_IP_Address);
    state.options = std::move(settings.options);
}

Status writeSettings(const AppState& state)
{
    return saveSettings({state.project.Project_Name, state.update.Device_IP_Address, state.options},
                        settingsFile(state));
}

} // namespace cfq

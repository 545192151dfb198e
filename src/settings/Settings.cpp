/*
 * Loads and saves the program's settings as an XML file through two tables. Each text setting
 * names a group element, the child holding the value, an accessor into Settings and a default.
 * Flag settings share one group and count as set only for the text "1". Load and save walk the
 * same tables, so element names and order match in both directions.
 */
#include "settings/Settings.h"

#include "files/Xml.h"
#include "model/ModelIdentity.h"

namespace cfq {
namespace {

constexpr const char* kRoot = "Conf_Settings";

// Each setting names the value of the record it keeps.
struct TextSetting
{
    const char* group;
    const char* name;
    // Accessors return a reference into the record, so the same entry reads a field when saving
    // and fills it when loading.
    std::string& (*field)(Settings&);
    const char* fallback;
};

struct FlagSetting
{
    const char* name;
    bool& (*field)(Settings&);
};

constexpr TextSetting kTextSettings[] = {
    {"lastproj", "projectname", [](Settings& s) -> std::string& { return s.Project_Name; }, ""},
    {"lastipadd", "ipaddress", [](Settings& s) -> std::string& { return s.Device_IP_Address; },
     model::kDefaultDeviceAddress},
    {"lastlang", "language", [](Settings& s) -> std::string& { return s.options.Language_Name; },
     model::kDefaultLanguage},
};

constexpr const char* kFlagGroup = "lastinternet";
constexpr FlagSetting kFlagSettings[] = {
    {"enable_internet", [](Settings& s) -> bool& { return s.options.Enable_Internet; }},
    {"enable_update", [](Settings& s) -> bool& { return s.options.Enable_Update; }},
    {"enable_jump_field_tables",
     [](Settings& s) -> bool& { return s.options.tables.Enable_Jump_Field_Tables; }},
    {"Double_Click_Auto_Size", [](Settings& s) -> bool& { return s.options.tables.Double_Click_Auto_Size; }},
};

std::optional<std::string> settingText(pugi::xml_node root, const char* group, const char* name)
{
    return xml::childText(xml::childElement(root, group), name);
}

} // namespace

std::filesystem::path settingsFile(const std::filesystem::path& configuratorFolder)
{
    return configuratorFolder / "Mavrel.xml";
}

Settings loadSettings(const std::filesystem::path& file)
{
    // A settings file that is missing or cannot be read (a folder, a link
    // to itself) leaves every setting at its default.
    pugi::xml_node root;
    xml::Document document;
    // document stays alive until the end because root is only a handle into it.
    if (auto loaded = xml::load(file)) {
        document = std::move(loaded).value();
        root = xml::firstTopLevelNode(*document);
    }
    Settings settings;
    for (const TextSetting& setting : kTextSettings)
        setting.field(settings) = settingText(root, setting.group, setting.name).value_or(setting.fallback);
    for (const FlagSetting& setting : kFlagSettings)
        setting.field(settings) = settingText(root, kFlagGroup, setting.name) == "1";
    return settings;
}

Status saveSettings(const Settings& settings, const std::filesystem::path& file)
{
    // The accessors need a non-const Settings, so saving works on a copy.
    Settings values = settings;
    pugi::xml_document document;
    pugi::xml_node root = document.append_child(kRoot);
    for (const TextSetting& setting : kTextSettings)
        xml::appendTextElement(root.append_child(setting.group), setting.name, setting.field(values));
    pugi::xml_node flags = root.append_child(kFlagGroup);
    for (const FlagSetting& setting : kFlagSettings)
        xml::appendTextElement(flags, setting.name, setting.field(values) ? "1" : "0");
    return xml::save(document, file);
}

} // namespace cfq

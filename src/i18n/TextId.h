#pragma once

#include <vector>

namespace cfq {

// The entries of the text table that the code composes or shows as messages,
// by name. The captions a window binds to its controls keep their index in
// the window's binding table, beside the control's name.
enum class TextId : int
{
    // Main window and start-up.
    NoConfigurationOpened = 9,
    UseStepOne = 10,
    OpenedConfiguration = 11,
    ProjectNotValid = 18,
    NewVersionAvailable = 19,
    FolderNotCreated = 27,
    SettingsNotSaved = 28,
    ReportTitle = 83,
    ReportProject = 84,
    ReportDate = 85,
    ReportParameters = 86,
    ReportYes = 87,
    ReportNo = 88,
    ReportVariables = 89,
    ReportGroups = 90,
    ReportVariablesClaimed = 91,
    ReportIdentity = 92,
    ReportVendorId = 93,
    ReportProductCode = 94,
    ReportRevision = 95,
    ReportSyncManagers = 96,
    ReportStartAddress = 97,
    ReportSize = 98,
    ReportNone = 99,
    ReportCharacters = 111,
    ReportNotLaidOut = 112,
    ReportVersion = 113,
    ReportParametersNotSet = 114,
    ReportDeviceImages = 115,
    ReportFile = 116,
    ReportCrc32 = 117,
    ReportNotCompiled = 118,
    ReportSizeComputed = 119,
    ReportSizeDeclared = 120,
    ReportSignOff = 121,
    ReportCommissionedBy = 122,
    ReportSignature = 123,
    ReportPage = 124,
    ReportPageOf = 125,
    ReportWriting = 126,

    // New configuration.
    ProjectNameRefused = 105,
    ProjectFolderExists = 106,
    ProjectNameEmpty = 107,

    // Options: language pages, the version check and the language question.
    SelectedLanguage = 304,
    LanguagePage = 305,
    LanguagePageOf = 306,
    OptionsNewVersionAvailable = 314,
    NoUpdateAvailable = 315,
    ChangeLanguageFrom = 316,
    ChangeLanguageTo = 317,
    ChangeLanguageEnd = 318,

    // Set Communication: the unreadable document and the checks.
    ParametersUnreadable = 407,
    ParametersKeptAs = 408,
    SlaveNameEmpty = 411,
    RevisionNumberRange = 412,
    TwoStopBitsNeedNoParity = 458,
    IpAddressOctetRange = 720,  // 720 to 723, one per octet
    SubnetMaskOctetRange = 724, // 724 to 727
    GatewayOctetRange = 728,    // 728 to 731
    NodeAddressRange = 989,
    PrimaryDnsOctetRange = 1563,   // 1563 to 1566
    SecondaryDnsOctetRange = 1567, // 1567 to 1570

    // Variable editor.
    VariableDeleteQuestion = 1033,
    VariableErrorRow = 1051,
    StmArrayLength = 1052,
    StmArrayOddDigits = 1053,
    StmArrayTooManyBytes = 1054,
    StmArrayNotHex = 1055,
    StmStringLength = 1056,
    StmStringTooLong = 1057,
    MtsLength = 1058,
    StmRowWithoutType = 1063,
    MtsRowWithoutType = 1064,
    CsvReplaceQuestion = 1069,
    CsvNotImportedLine = 1070,
    CsvUnknownType = 1071,
    CsvBadLength = 1072,
    CsvTooManyRows = 1073,
    CsvUnclosedQuote = 1074,
    CsvTextAfterQuote = 1075,
    CsvFieldCount = 1076,
    CsvBadEnable = 1077,
    CsvMissingColumn = 1078,
    CsvArrayBecameNumber = 1097,
    CsvNulCharacter = 1098,
    CsvNotImported = 1113,
    CsvFileEmpty = 1114,
    ImportHoldsNoVariables = 1115,
    ImportReplaceLeavingOut = 1116,
    MapSize = 1081,
    MapByteAndBit = 1082,
    VariablesUnreadable = 1084,
    VariablesKeptAs = 1085,
    WorkbookNotImportedRow = 1087,
    WorkbookNotImported = 1088,
    WorkbookNotAWorkbook = 1089,
    WorkbookNoWorksheet = 1090,
    WorkbookUnreadablePart = 1091,
    WorkbookFormula = 1092,
    WorkbookDate = 1093,
    WorkbookErrorValue = 1094,
    WorkbookNotWritten = 1095,
    WorkbookTextTooLong = 1096,
    WorkbookCellTooLong = 1099,

    // Row paste, shared by the table editors.
    OverwriteRowQuestion = 1100,
    CopyDoesNotFit = 1101,
    CopyFirst = 1102,
    // Blocks of cells pasted from a spreadsheet, in both table editors.
    BlockNotPastedLine = 1109,
    BlockPastLastRow = 1110,
    BlockPastLastColumn = 1111,
    // Cancel, Escape or the close box of an editor after edits.
    DiscardChangesQuestion = 1112,
    // What an EtherCAT master or the slave's EEPROM may not take.
    EsiWarningRow = 1140,
    EsiWarningEntryTooLong = 1141,
    EsiWarningPdoNotWholeBytes = 1142,
    EsiWarningEepromTooSmall = 1143,
    EsiWarningCount = 1144,
    EsiWrittenWithWarnings = 1145,
    EsiWarningsMore = 1146,
    ReportEsiWarnings = 1147,

    // Outputs.
    OverwriteFileQuestion = 1105,
    FileWritten = 1117,
    DoesNotFitDeviceMemory = 1106,
    DeviceNotFound = 1236,
    CheckIpAddress = 1237,
    UpdateFileUnreadable = 1238,

    // Group editor; the direction names are also those of the device outputs.
    SlaveToMaster = 5314,
    MasterToSlave = 5315,
    GroupDeleteQuestion = 5322,
    GroupErrorRow = 5325,
    StmNumVariablesRange = 5326,
    StmNumVariablesTotal = 5327,
    MtsNumVariablesRange = 5328,
    MtsNumVariablesTotal = 5329,
    StmRowWithoutName = 5330,
    MtsRowWithoutName = 5331,
    GroupsUnreadable = 5332,
    GroupsKeptAs = 5333,
    GroupBlockBadSize = 5334,
};

// The index of an entry.
constexpr int textIndex(TextId id)
{
    return static_cast<int>(id);
}

// The entry `offset` places after `first`, in a run of texts such as the four
// octets of an address.
constexpr TextId textAfter(TextId first, int offset)
{
    return static_cast<TextId>(textIndex(first) + offset);
}

// Appends the indices of the texts to a window's list of the texts it shows.
inline void appendTextIndices(std::vector<int>& indices, const std::vector<TextId>& texts)
{
    for (TextId id : texts)
        indices.push_back(textIndex(id));
}

} // namespace cfq

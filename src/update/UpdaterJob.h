#pragma once

#include "base/Result.h"
#include "files/Xml.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace cfq {

// The choices of the update dialog that decide the updater job file.
struct UpdaterJob
{
    // The four address fields joined with "." exactly as typed.
    std::string IP_Address_Dev;
    // 0 firmware and configuration, 1 firmware only, 2 configuration only.
    int Update_Option = 0;
    bool Read_Back = true;
    std::filesystem::path Master_Dir;
    std::filesystem::path Project_Path;
};

// The job file the updater reads: Exe_Dir/Ethernet_Update.xml.
std::filesystem::path updaterJobFile(const std::filesystem::path& exeDir);

// The job document: the device address, its ports and protection values, and
// one Operation per file to transfer (the firmware image, then bank1.bin,
// then bank2.bin, as far as the option includes them).
xml::Document buildUpdaterJob(const UpdaterJob& job);

// The files the job names, in the order of its operations.
std::vector<std::filesystem::path> jobFiles(const UpdaterJob& job);

// The first file the job names that is missing or cannot be read (a folder
// at its place included): an updater started on such a job fails. Nothing
// when every file can be read.
std::optional<std::filesystem::path> unreadableJobFile(const UpdaterJob& job);

// Builds the job document and writes it whole into exeDir, replacing any
// earlier job file.
Status writeUpdaterJob(const UpdaterJob& job, const std::filesystem::path& exeDir);

} // namespace cfq

#pragma once

#include "DeviceLink.h"
#include "JobFile.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace cfqtools {

// The updater's exit codes, which the configurator and scripts read.
enum ExitCode : int
{
    kDone = 0,
    kJobRefused = 1,
    kDeviceFailed = 2,
};

// Where the job comes from: the job file, and the port that replaces the
// job's Boot_Port (empty: the job's own).
struct UpdateRequest
{
    std::filesystem::path jobFile;
    std::string portOverride;
};

// The request the environment gives: CFQ_JOB_FILE, or the job file in the
// configurator's working folder; CFQ_BOOT_PORT.
UpdateRequest requestFromEnvironment();

// Follows an update as it runs: the console prints it, the window shows it.
// Exactly one of refused, transferFailed and done ends each run.
class UpdateReport
{
  public:
    virtual ~UpdateReport() = default;

    virtual void jobAccepted(const UpdateJob& job) = 0;
    virtual void transferStarted(std::size_t index, const Transfer& transfer, std::size_t size) = 0;
    virtual void progressed(DeviceLink::Stage stage, std::size_t done) = 0;
    virtual void transferFailed(std::size_t index, const Transfer& transfer, const std::string& failure) = 0;
    virtual void refused(const std::vector<std::string>& problems) = 0;
    virtual void done() = 0;
};

// Reads the job, checks it and places each of its files into the device,
// telling the report each step; the exit code.
ExitCode runUpdate(const UpdateRequest& request, UpdateReport& report);

} // namespace cfqtools

/*
 * Builds the updater's request from the environment and runs one update. The job is read and
 * checked, then each transfer's file is read and written to the device through one DeviceLink, and
 * every step is passed to the UpdateReport. The checks on the job, its device address and its port
 * all come before jobAccepted, so a refused job never reaches the device.
 */
#include "UpdateRun.h"

#include "LoopbackUdp.h"
#include "base/WholeNumber.h"
#include "platform/AtomicFile.h"
#include "platform/ExeDir.h"
#include "update/UpdaterJob.h"

#include <cstdlib>
#include <optional>

namespace cfqtools {
namespace {

std::string environment(const char* name)
{
    // getenv gives null for an unset variable; both that and a set but empty variable become the
    // empty string, which callers read as not given.
    const char* value = std::getenv(name);
    return value ? value : "";
}

ExitCode refuse(UpdateReport& report, const std::vector<std::string>& problems)
{
    report.refused(problems);
    return kJobRefused;
}

// The port to serve: the job's, or the override when one is given.
std::optional<std::uint16_t> devicePort(const UpdateJob& job, const std::string& portOverride)
{
    if (portOverride.empty())
        return job.bootPort;
    const std::int32_t chosen = cfq::readInt32Or(portOverride, 0);
    // Only 1 to 65535 passes, so the cast below cannot wrap; both 0, the fallback passed to
    // readInt32Or, and 70000 are refused.
    if (chosen < 1 || chosen > 65535)
        return std::nullopt;
    return static_cast<std::uint16_t>(chosen);
}

} // namespace

UpdateRequest requestFromEnvironment()
{
    UpdateRequest request;
    request.jobFile = environment("CFQ_JOB_FILE");
    if (request.jobFile.empty())
        request.jobFile = cfq::updaterJobFile(cfq::workingFolderFor(cfq::executableFolder()));
    request.portOverride = environment("CFQ_BOOT_PORT");
    return request;
}

ExitCode runUpdate(const UpdateRequest& request, UpdateReport& report)
{
    auto reading = readUpdateJob(request.jobFile);
    if (auto* problems = std::get_if<std::vector<std::string>>(&reading))
        return refuse(report, *problems);
    const UpdateJob& job = std::get<UpdateJob>(reading);

    const auto device = loopbackAddress(job.deviceAddress);
    if (!device)
        return refuse(report,
                      {"device " + job.deviceAddress + " is not on the loopback network of the simulator"});
    const auto port = devicePort(job, request.portOverride);
    if (!port)
        return refuse(report, {"CFQ_BOOT_PORT " + request.portOverride + " is no port"});
    report.jobAccepted(job);

    DeviceLink link(*device, *port);
    const auto progress = [&report](DeviceLink::Stage stage, std::size_t done) {
        report.progressed(stage, done);
    };
    for (std::size_t index = 0; index < job.transfers.size(); ++index) {
        const Transfer& transfer = job.transfers[index];
        // A file that cannot be read ends the run as refused, even after earlier transfers have
        // reached the device.
        const auto bytes = cfq::readWholeFile(transfer.file, kDeviceMemorySize);
        if (!bytes)
            return refuse(report, {bytes.error()});
        report.transferStarted(index, transfer, bytes.value().size());
        // The short-circuit runs goToApplication only after a successful write, and only for a
        // transfer that asks for it.
        if (!link.writeImage(transfer.startAddress, bytes.value(), transfer.readBack, progress) ||
            (transfer.goToAppAfter && !link.goToApplication())) {
            report.transferFailed(index, transfer, link.failure());
            return kDeviceFailed;
        }
    }
    report.done();
    return kDone;
}

} // namespace cfqtools

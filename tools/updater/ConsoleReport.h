#pragma once

#include "UpdateRun.h"

#include <ostream>

namespace cfqtools {

// The updater's report on the console: a line for each file sent and one at
// the end on the output, the problems and the failure on the error output.
class ConsoleReport : public UpdateReport
{
  public:
    ConsoleReport(std::ostream& out, std::ostream& err) : m_out(out), m_err(err) {}

    void jobAccepted(const UpdateJob&) override {}
    void transferStarted(std::size_t index, const Transfer& transfer, std::size_t size) override;
    void progressed(DeviceLink::Stage, std::size_t) override {}
    void transferFailed(std::size_t index, const Transfer& transfer, const std::string& failure) override;
    void refused(const std::vector<std::string>& problems) override;
    void done() override;

  private:
    std::ostream& m_out;
    std::ostream& m_err;
};

// Runs the update with its report on the standard output and error.
ExitCode runOnConsole(const UpdateRequest& request);

} // namespace cfqtools

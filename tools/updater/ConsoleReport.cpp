/*
 * Prints the update's steps on the console, each line starting with kPrefix. Started transfers and
 * the final line go to the output stream; problems and failures go to the error stream.
 */
#include "ConsoleReport.h"

#include "platform/PathText.h"

#include <iostream>

namespace cfqtools {
namespace {

constexpr const char* kPrefix = "Ethernet_Update: ";

} // namespace

void ConsoleReport::transferStarted(std::size_t, const Transfer& transfer, std::size_t size)
{
    // std::dec restores decimal after the hex address, since the stream keeps its base for later
    // output.
    m_out << kPrefix << cfq::utf8FromPath(transfer.file) << " (" << size << " bytes) to 0x" << std::hex
          << transfer.startAddress << std::dec << std::endl;
}

void ConsoleReport::transferFailed(std::size_t, const Transfer& transfer, const std::string& failure)
{
    m_err << kPrefix << cfq::utf8FromPath(transfer.file) << ": " << failure << '\n';
}

void ConsoleReport::refused(const std::vector<std::string>& problems)
{
    for (const std::string& problem : problems)
        m_err << kPrefix << problem << '\n';
}

void ConsoleReport::done()
{
    // endl flushes, so whoever watches the output sees the line at once.
    m_out << kPrefix << "done" << std::endl;
}

ExitCode runOnConsole(const UpdateRequest& request)
{
    ConsoleReport report(std::cout, std::cerr);
    return runUpdate(request, report);
}

} // namespace cfqtools

#include "platform/ProcessRunner.h"
#include "platform/WindowsText.h"

#include <windows.h>

namespace cfq {
namespace {

using Clock = std::chrono::steady_clock;

class OwnedHandle
{
  public:
    explicit OwnedHandle(HANDLE handle = nullptr) : m_handle(handle) {}
    ~OwnedHandle()
    {
        if (m_handle)
            CloseHandle(m_handle);
    }
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;

    HANDLE get() const { return m_handle; }

  private:
    HANDLE m_handle;
};

DWORD pauseMilliseconds()
{
    return static_cast<DWORD>(ProcessRunner::kPause.count());
}

// The updater may signal the event "HandleCed" while the configurator waits
// for it: a signal ends one pause early, nothing more. The event is the
// configurator's while it waits (an existing one of that name is shared).
class WindowsProcessRunner final : public ProcessRunner
{
  public:
    Outcome startAndWait(const std::filesystem::path& program, const std::string& parameter, bool hidden,
                         std::chrono::milliseconds limit, const std::function<void()>& whileWaiting) override
    {
        const OwnedHandle event(CreateEventW(nullptr, FALSE, FALSE, L"HandleCed"));
        const OwnedHandle process(start(program, parameter, hidden));
        if (event.get())
            ResetEvent(event.get());
        if (!process.get())
            return Outcome::NotStarted;

        const Clock::time_point started = Clock::now();
        for (;;) {
            // The process handle itself tells the end: an exit code of 259
            // (STILL_ACTIVE) would be mistaken for a running program.
            if (WaitForSingleObject(process.get(), 0) == WAIT_OBJECT_0) {
                pause(event.get());
                return Outcome::Ended;
            }
            if (Clock::now() - started >= limit)
                return Outcome::StillRunning;
            pause(event.get());
            if (whileWaiting)
                whileWaiting();
        }
    }

  private:
    static void pause(HANDLE event)
    {
        if (event)
            WaitForSingleObject(event, pauseMilliseconds());
        else
            Sleep(pauseMilliseconds());
    }

    // The process handle of the started program, or null when it could not
    // be started. The program inherits the configurator's current folder.
    static HANDLE start(const std::filesystem::path& program, const std::string& parameter, bool hidden)
    {
        std::wstring commandLine = L"\"" + program.native() + L"\"";
        if (!parameter.empty())
            commandLine += L" " + windows::wideFromUtf8(parameter);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = static_cast<WORD>(hidden ? SW_HIDE : SW_SHOWNORMAL);
        PROCESS_INFORMATION started{};
        if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                            &startup, &started))
            return nullptr;
        CloseHandle(started.hThread);
        return started.hProcess;
    }
};

} // namespace

std::unique_ptr<ProcessRunner> makeProcessRunner()
{
    return std::make_unique<WindowsProcessRunner>();
}

} // namespace cfq

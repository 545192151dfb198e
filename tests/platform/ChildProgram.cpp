// A program for the tests of starting and waiting: its one argument says what
// it does, as WHAT:VALUE (no blank, so that every system hands it over as one
// argument).
//   exit:N        ends at once with exit code N
//   sleep:MS      ends after MS milliseconds
//   signal:FILE   signals the event "HandleCed" where the system has one,
//                 writes "signalled" or "no event" into FILE, then sleeps
//                 300 ms before it ends
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

bool signalUpdaterEvent()
{
#ifdef _WIN32
    const HANDLE event = OpenEventW(EVENT_MODIFY_STATE, FALSE, L"HandleCed");
    if (!event)
        return false;
    SetEvent(event);
    CloseHandle(event);
    return true;
#else
    return false;
#endif
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    const std::string order = argv[1];
    const std::size_t colon = order.find(':');
    const std::string what = order.substr(0, colon);
    const std::string value = colon == std::string::npos ? std::string() : order.substr(colon + 1);
    if (what == "exit")
        return std::atoi(value.c_str());
    if (what == "sleep") {
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(value.c_str())));
        return 0;
    }
    if (what == "signal") {
        std::ofstream(value) << (signalUpdaterEvent() ? "signalled" : "no event");
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return 0;
    }
    return 2;
}

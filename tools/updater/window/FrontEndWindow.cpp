/*
 * Shows the update in a window, and falls back to the console when no window can open.
 */
#include "BackgroundUpdate.h"
#include "ConsoleReport.h"
#include "DisplayChoice.h"
#include "UpdaterFrontEnd.h"
#include "UpdaterWindow.h"

#include <QApplication>

namespace cfqtools {
namespace {

// How long a done update stays on the screen.
constexpr std::chrono::milliseconds kDoneShownFor{1500};

} // namespace

int showUpdate(int argc, char** argv, const UpdateRequest& request)
{
    if (!windowCanOpen(displayEnvironment(), CFQ_DEFAULT_QT_PLATFORM))
        return runOnConsole(request);

    QApplication application(argc, argv);
    UpdaterWindow window(kDoneShownFor);
    BackgroundUpdate update(request);
    window.follow(update.worker());
    window.show();
    // The thread starts only after follow() has connected the window, so no step is missed; exec
    // returns once the window closes, which end() allows.
    update.start();
    application.exec();
    return window.exitCode();
}

} // namespace cfqtools

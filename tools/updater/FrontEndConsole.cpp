/*
 * Front end without a window: runs the update reporting on the console.
 */
#include "ConsoleReport.h"
#include "UpdaterFrontEnd.h"

namespace cfqtools {

int showUpdate(int, char**, const UpdateRequest& request)
{
    return runOnConsole(request);
}

} // namespace cfqtools

// Stand-in for the device updater: reads the job file the configurator
// wrote, checks it, and places each named file into the device simulator.
//
// The job file is Ethernet_Update.xml in the configurator's folder of its own
// files, found by the configurator's rule from this program's folder, or the
// file named by CFQ_JOB_FILE. CFQ_BOOT_PORT replaces the job's Boot_Port (tests
// run the simulator on a free port). Only loopback addresses are served.
//
// The update shows in a window of its own; without a display, or with
// CFQ_UPDATER_CONSOLE=1, it is reported on the console instead.
//
// Exit code: 0 done, 1 job refused (nothing sent), 2 the device failed.

#include "UpdaterFrontEnd.h"

int main(int argc, char** argv)
{
    return cfqtools::showUpdate(argc, argv, cfqtools::requestFromEnvironment());
}

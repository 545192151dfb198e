#include "app/AppState.h"
#include "app/ModelIdentity.h"
#include "app/UMavreloFirmWare.h"
#include "options/VersionNumber.h"
#include "platform/ExeDir.h"
#include "platform/QtMessageService.h"
#include "platform/SharedData.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>

#include <iostream>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("CFQ4410"));

    cfq::AppState state;
    state.Program_Dir = cfq::executableFolder();
    cfq::QtMessageService messages;
    cfq::Services services{messages, [](const std::string& url) {
                               QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
                           }};

    // The working folder is seeded with what the program ships (from
    // <prefix>/share/cfq4410 when installed, else from beside the program)
    // once, and again with each newer release; a program that works in its
    // own folder seeds nothing.
    const std::filesystem::path workingFolder = cfq::workingFolderFor(state.Program_Dir);
    const std::filesystem::path shipped = cfq::shippedFolderFor(state.Program_Dir);
    if (shipped != workingFolder) {
        const int release = cfq::Conv_Version(cfq::model::kSoftwareVersion);
        if (const cfq::Status seeded = cfq::seedWorkingFolder(shipped, workingFolder, release); !seeded)
            std::cerr << seeded.error() << '\n';
    }

    cfq::TFMavreloFirmWare mainWindow(state, services, workingFolder);
    mainWindow.show();
    return application.exec();
}

/*
 * Program entry: creates the Qt application, sets the program folder to the executable's folder,
 * and starts the configurator with a message service and a URL opener that hands links to the
 * desktop.
 */
#include "app/AppState.h"
#include "app/Launch.h"
#include "app/MainWindow.h"
#include "model/ModelIdentity.h"
#include "platform/ExeDir.h"
#include "widgets/QtMessageService.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);

    cfq::AppState state;
    state.folders.programDir = cfq::executableFolder();
    cfq::QtMessageService messages(cfq::model::kSoftwareCode);
    // The returned window lives until exec returns, because the event loop needs it.
    const auto mainWindow =
        cfq::startConfigurator(state, {messages, [](const std::string& url) {
                                           QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
                                       }});
    return application.exec();
}

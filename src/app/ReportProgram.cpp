// cfq4410-report PROJECT_DIR OUT.html|OUT.pdf: the configuration report of
// a project, for the command-line tool's report command, which runs this
// program in its place. It draws with Qt on the offscreen platform, so it
// needs no display.

#include "cli/CliCommand.h"
#include "cli/ProjectArgument.h"
#include "i18n/TextTable.h"
#include "platform/PathText.h"
#include "report/gui/ProjectReport.h"

#include <QGuiApplication>
#include <ctime>
#include <iostream>

namespace {

// Qt's own notes (a missing runtime folder, font lookups) are no business of
// the tool's user; its standard error carries only the tool's messages.
void dropQtNotes(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::cerr << message.toStdString() << '\n';
}

} // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(dropQtNotes);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 3) {
        std::cerr << cfq::cli::kToolName << ": usage: " << cfq::cli::kToolName
                  << " report PROJECT_DIR OUT.html|OUT.pdf\n";
        return cfq::cli::kUsageError;
    }
    cfq::TextTable texts;
    texts.resetToEnglish();
    const std::string folder = arguments[1].toStdString();
    const std::string target = arguments[2].toStdString();
    const auto project = cfq::cli::openProjectArgument(folder, texts);
    if (!project) {
        std::cerr << cfq::cli::kToolName << ": " << project.error() << '\n';
        return cfq::cli::kDataError;
    }
    const std::string name = cfq::utf8FromPath(project.value().folder.filename());
    if (const cfq::Status written =
            cfq::writeProjectReport(project.value().files, name, texts, target, std::time(nullptr));
        !written) {
        std::cerr << cfq::cli::kToolName << ": " << written.error() << '\n';
        return cfq::cli::kDataError;
    }
    std::cout << target << '\n';
    return cfq::cli::kSuccess;
}

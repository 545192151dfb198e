/*
 * Implements the message service with Qt's modal dialogs. Every message box goes through showBox,
 * which titles it with the caption and shows the text as plain text. Both file dialogs start in
 * the folder remembered for their filter string, falling back to the request's folder, and on
 * success record the chosen file's parent folder under that same string, so files of one kind keep
 * returning to where the last one went while other kinds are unaffected. Filters arrive as
 * description|pattern pairs and are turned into Qt's ;;-separated list.
 */
#include "widgets/QtMessageService.h"

#include "platform/PathText.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

namespace cfq {
namespace {

QWidget* parentWindow()
{
    // May be null when no window of the application is active; the dialog then has no parent.
    return QApplication::activeWindow();
}

QString toQString(const std::filesystem::path& path)
{
    // Converts through the UTF-8 form from utf8FromPath; remember() converts back with
    // pathFromUtf8.
    return QString::fromStdString(utf8FromPath(path));
}

// The extension of a filter entry such as "PDF Report (*.pdf)"; empty when
// it names none.
QString extensionOfFilter(const QString& filter)
{
    // The last "*." is taken, so a filter with several patterns yields the final one; in "PDF
    // Report (*.pdf)" star is 12, end is 17 and the result is "pdf".
    const qsizetype star = filter.lastIndexOf(QStringLiteral("*."));
    const qsizetype end = filter.indexOf(QLatin1Char(')'), star);
    // Also rejects a filter with no closing parenthesis after the pattern.
    if (star < 0 || end <= star)
        return {};
    return filter.mid(star + 2, end - star - 2);
}

// Chooses the filter of the suggested name's extension, and that extension
// for a name typed without one.
void suggestName(QFileDialog& dialog, const QString& name)
{
    if (name.isEmpty())
        return;
    // The text after the last dot; a name with no dot yields the whole name, which then matches no
    // filter.
    const QString extension = name.section(QLatin1Char('.'), -1);
    for (const QString& filter : dialog.nameFilters()) {
        // When several filters share the extension, the last one stays selected.
        if (extensionOfFilter(filter).compare(extension, Qt::CaseInsensitive) == 0) {
            dialog.selectNameFilter(filter);
            dialog.setDefaultSuffix(extension);
        }
    }
    // Runs even when no filter matched, so the name is still offered.
    dialog.selectFile(name);
}

} // namespace

QMessageBox::StandardButton QtMessageService::showBox(QMessageBox::Icon icon, const std::string& text,
                                                      QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, QString::fromStdString(m_caption), QString::fromStdString(text), buttons,
                    parentWindow());
    box.setTextFormat(Qt::PlainText);
    // exec() returns the StandardButton the user pressed, so the cast keeps the same value.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void QtMessageService::error(const std::string& text)
{
    showBox(QMessageBox::Critical, text, QMessageBox::Ok);
}

void QtMessageService::warning(const std::string& text)
{
    showBox(QMessageBox::Warning, text, QMessageBox::Ok);
}

bool QtMessageService::question(const std::string& text)
{
    // Any result other than Yes, including closing the box, counts as no.
    return showBox(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

QString toQtFilter(const std::string& filter)
{
    const QStringList parts = QString::fromStdString(filter).split(u'|');
    QStringList filters;
    // Keeps the descriptions at even positions and drops the patterns; an unpaired last part is
    // ignored. "HTML Report (*.html)|*.html|PDF Report (*.pdf)|*.pdf" becomes "HTML Report
    // (*.html);;PDF Report (*.pdf)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i];
    return filters.join(QStringLiteral(";;"));
}

QString QtMessageService::startFolder(const std::string& filter,
                                      const std::filesystem::path& initialFolder) const
{
    const auto last = m_lastFolders.find(filter);
    // The filter string itself is the key, so two requests share a remembered folder only when
    // their filters match exactly.
    return toQString(last == m_lastFolders.end() ? initialFolder : last->second);
}

std::filesystem::path QtMessageService::remember(const std::string& filter, const QString& chosenFile)
{
    std::filesystem::path file = pathFromUtf8(chosenFile.toStdString());
    // The folder is stored, not the file, so the next dialog of this kind opens there.
    m_lastFolders[filter] = file.parent_path();
    return file;
}

std::optional<std::filesystem::path> QtMessageService::saveFileName(const SaveRequest& request)
{
    QFileDialog dialog(parentWindow(), QString(), startFolder(request.filter, request.initialFolder),
                       toQtFilter(request.filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The request's extension is the default until suggestName or a chosen filter replaces it.
    dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
    suggestName(dialog, QString::fromStdString(request.suggestedName));
    // With several filters, a name typed without an extension takes that of
    // the filter chosen ("(*.pdf)" gives ".pdf").
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        // The connection belongs to the dialog, so the captured reference is valid whenever the
        // signal can fire.
        if (const QString extension = extensionOfFilter(filter); !extension.isEmpty())
            dialog.setDefaultSuffix(extension);
    });
    // The overwrite question is the configurator's own.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // Accepted with no file selected is treated as a cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return remember(request.filter, dialog.selectedFiles().first());
}

std::optional<std::filesystem::path> QtMessageService::openFileName(const OpenRequest& request)
{
    const QString file = QFileDialog::getOpenFileName(parentWindow(), QString(),
                                                      startFolder(request.filter, request.initialFolder),
                                                      toQtFilter(request.filter));
    // getOpenFileName returns an empty string on cancel.
    if (file.isEmpty())
        return std::nullopt;
    return remember(request.filter, file);
}

} // namespace cfq

#include "widgets/QtMessageService.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

namespace cfq {
namespace {

QWidget* parentWindow()
{
    return QApplication::activeWindow();
}

} // namespace

QMessageBox::StandardButton QtMessageService::showBox(QMessageBox::Icon icon, const std::string& text,
                                                      QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, QString::fromStdString(m_caption), QString::fromStdString(text), buttons,
                    parentWindow());
    box.setTextFormat(Qt::PlainText);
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
    return showBox(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

QString toQtFilter(const std::string& filter)
{
    const QStringList parts = QString::fromStdString(filter).split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i];
    return filters.join(QStringLiteral(";;"));
}

std::optional<std::filesystem::path> QtMessageService::saveFileName(const SaveRequest& request)
{
    QFileDialog dialog(parentWindow(), QString(), QString::fromStdString(request.initialFolder.string()),
                       toQtFilter(request.filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
    // With several filters, a name typed without an extension takes that of
    // the filter chosen ("(*.pdf)" gives ".pdf").
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        const qsizetype star = filter.lastIndexOf(QStringLiteral("*."));
        const qsizetype end = filter.indexOf(QLatin1Char(')'), star);
        if (star >= 0 && end > star)
            dialog.setDefaultSuffix(filter.mid(star + 2, end - star - 2));
    });
    // The overwrite question is the configurator's own.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return std::filesystem::path(dialog.selectedFiles().first().toStdString());
}

std::optional<std::filesystem::path> QtMessageService::openFileName(const OpenRequest& request)
{
    const QString file = QFileDialog::getOpenFileName(parentWindow(), QString(),
                                                      QString::fromStdString(request.initialFolder.string()),
                                                      toQtFilter(request.filter));
    if (file.isEmpty())
        return std::nullopt;
    return std::filesystem::path(file.toStdString());
}

} // namespace cfq

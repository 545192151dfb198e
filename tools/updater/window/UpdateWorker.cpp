/*
 * Turns each report call that runUpdate makes on the worker's thread into a signal carrying Qt
 * types, ending with finished and the exit code.
 */
#include "UpdateWorker.h"

#include "platform/PathText.h"

namespace cfqtools {

void UpdateWorker::run()
{
    // finished comes after the report's last call, so receivers see the outcome before the exit
    // code.
    emit finished(runUpdate(m_request, *this));
}

void UpdateWorker::jobAccepted(const UpdateJob& job)
{
    // Both lists are built in transfer order, so entry i of each belongs to transfer i, the index
    // that later signals use.
    QStringList files;
    QList<quint32> startAddresses;
    for (const Transfer& transfer : job.transfers) {
        files.append(QString::fromStdString(cfq::utf8FromPath(transfer.file)));
        startAddresses.append(transfer.startAddress);
    }
    emit operationsListed(QString::fromStdString(job.deviceAddress), files, startAddresses);
}

void UpdateWorker::transferStarted(std::size_t index, const Transfer&, std::size_t size)
{
    emit operationStarted(static_cast<int>(index), static_cast<qint64>(size));
}

void UpdateWorker::progressed(DeviceLink::Stage stage, std::size_t done)
{
    // Only ReadingBack counts as reading back; every other stage is shown as writing.
    emit operationProgressed(stage == DeviceLink::Stage::ReadingBack, static_cast<qint64>(done));
}

void UpdateWorker::transferFailed(std::size_t index, const Transfer&, const std::string& failure)
{
    emit operationFailed(static_cast<int>(index), QString::fromStdString(failure));
}

void UpdateWorker::refused(const std::vector<std::string>& problems)
{
    QStringList texts;
    for (const std::string& problem : problems)
        texts.append(QString::fromStdString(problem));
    emit jobRefused(texts);
}

void UpdateWorker::done()
{
    emit jobDone();
}

} // namespace cfqtools

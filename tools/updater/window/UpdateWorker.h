#pragma once

#include "UpdateRun.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace cfqtools {

// Runs the update on the thread it lives on and tells each step as a signal,
// so that a window on another thread receives them queued and its event loop
// never waits for the device.
class UpdateWorker : public QObject, private UpdateReport
{
    Q_OBJECT

  public:
    explicit UpdateWorker(UpdateRequest request) : m_request(std::move(request)) {}

  public slots:
    void run();

  signals:
    // The device's address, and each operation's file and start address.
    void operationsListed(const QString& device, const QStringList& files,
                          const QList<quint32>& startAddresses);
    void operationStarted(int index, qint64 size);
    void operationProgressed(bool readingBack, qint64 done);
    void operationFailed(int index, const QString& failure);
    void jobRefused(const QStringList& problems);
    void jobDone();
    void finished(int exitCode);

  private:
    void jobAccepted(const UpdateJob& job) override;
    void transferStarted(std::size_t index, const Transfer& transfer, std::size_t size) override;
    void progressed(DeviceLink::Stage stage, std::size_t done) override;
    void transferFailed(std::size_t index, const Transfer& transfer, const std::string& failure) override;
    void refused(const std::vector<std::string>& problems) override;
    void done() override;

    UpdateRequest m_request;
};

} // namespace cfqtools

#pragma once

#include <QWidget>
#include <chrono>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;

namespace cfqtools {

class UpdateWorker;

// The updater's window: the job's operations, each with its file, start
// address and state; the bytes of the running one, written and then read back
// when the job asks for it; and the outcome. After a
// done update it closes by itself; after a failure it stays until the user
// closes it. While the update runs it cannot be closed, so that no device is
// left with half a file without the user seeing why.
class UpdaterWindow : public QWidget
{
    Q_OBJECT

  public:
    explicit UpdaterWindow(std::chrono::milliseconds closeDelay, QWidget* parent = nullptr);

    // Shows the steps of the worker's update as they arrive.
    void follow(const UpdateWorker& worker);

    // The update's exit code; -1 while it runs.
    int exitCode() const { return m_exitCode; }

    QLabel* L_Device;
    QTreeWidget* TV_Operations;
    QLabel* L_Operation;
    QProgressBar* PB_Bytes;
    QLabel* L_Bytes;
    QLabel* L_Outcome;
    QPlainTextEdit* E_Details;
    QPushButton* Btn_Close;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void listOperations(const QString& device, const QStringList& files,
                        const QList<quint32>& startAddresses);
    void startOperation(int index, qint64 size);
    void showProgress(bool readingBack, qint64 done);
    void failOperation(int index, const QString& failure);
    void refuseJob(const QStringList& problems);
    void finishJob();
    void end(int exitCode);

    void finishRunning();
    void setState(int index, const QString& state);
    void fitOperations();
    void showFailure(const QString& outcome, const QString& details);

    std::chrono::milliseconds m_closeDelay;
    int m_running = -1;
    qint64 m_size = 0;
    bool m_readingBack = false;
    int m_exitCode = -1;
};

} // namespace cfqtools

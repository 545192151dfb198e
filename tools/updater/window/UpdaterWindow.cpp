/*
 * Builds the update window and changes it from the worker's signals, which reach it queued on its
 * own thread in the order they were sent. Rows of the operations list are indexed like the job's
 * transfers, and m_running, m_size and m_readingBack hold the running operation between
 * startOperation and showProgress. A row is marked done only when the next operation starts or the
 * job ends, since no signal reports one transfer's success. end() stores the exit code, and that
 * is what lets the window close.
 */
#include "UpdaterWindow.h"

#include "UpdateWorker.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <initializer_list>

namespace cfqtools {
namespace {

// The column order matches the header labels set in the constructor.
enum Column
{
    kFile,
    kStartAddress,
    kState,
};

template <typename Widget> Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Gives eight upper-case hex digits; for example, 0x8000 gives "0x00008000".
QString hexAddress(quint32 address)
{
    return QStringLiteral("0x") + QString::number(address, 16).toUpper().rightJustified(8, QLatin1Char('0'));
}

// Room for the three operations of a whole update before the job is read.
constexpr int kOperationsShown = 3;
// Room below the last operation, in pixels.
constexpr int kListPadding = 4;

// For example, reading back 512 bytes of a 2048-byte file gives "512 of 2048 bytes read back".
QString bytesText(bool readingBack, qint64 done, qint64 size)
{
    return (readingBack ? QStringLiteral("%1 of %2 bytes read back")
                        : QStringLiteral("%1 of %2 bytes written"))
        .arg(done)
        .arg(size);
}

} // namespace

UpdaterWindow::UpdaterWindow(std::chrono::milliseconds closeDelay, QWidget* parent)
    : QWidget(parent),
      L_Device(named(new QLabel(QStringLiteral("Reading the job file..."), this), "L_Device")),
      TV_Operations(named(new QTreeWidget(this), "TV_Operations")),
      L_Operation(named(new QLabel(this), "L_Operation")),
      PB_Bytes(named(new QProgressBar(this), "PB_Bytes")), L_Bytes(named(new QLabel(this), "L_Bytes")),
      L_Outcome(named(new QLabel(this), "L_Outcome")),
      E_Details(named(new QPlainTextEdit(this), "E_Details")),
      Btn_Close(named(new QPushButton(QStringLiteral("Close"), this), "Btn_Close")), m_closeDelay(closeDelay)
{
    setWindowTitle(QStringLiteral("Ethernet_Update"));

    TV_Operations->setHeaderLabels(
        {QStringLiteral("File"), QStringLiteral("Start address"), QStringLiteral("State")});
    TV_Operations->setRootIsDecorated(false);
    TV_Operations->setSelectionMode(QAbstractItemView::NoSelection);
    TV_Operations->setFocusPolicy(Qt::NoFocus);
    TV_Operations->header()->setSectionResizeMode(kFile, QHeaderView::Stretch);
    TV_Operations->header()->setSectionResizeMode(kStartAddress, QHeaderView::ResizeToContents);
    TV_Operations->header()->setSectionResizeMode(kState, QHeaderView::ResizeToContents);
    TV_Operations->header()->setStretchLastSection(false);

    // The bar stays empty until the first operation sets its real range.
    PB_Bytes->setRange(0, 1);
    PB_Bytes->setValue(0);
    QFont outcomeFont = L_Outcome->font();
    outcomeFont.setBold(true);
    L_Outcome->setFont(outcomeFont);
    E_Details->setReadOnly(true);
    E_Details->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Details take at most five lines plus 12 pixels, and stay hidden until a failure shows them.
    E_Details->setMaximumHeight(5 * fontMetrics().lineSpacing() + 12);
    E_Details->hide();
    Btn_Close->setEnabled(false);
    connect(Btn_Close, &QPushButton::clicked, this, &QWidget::close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(L_Device);
    layout->addWidget(TV_Operations);
    layout->addWidget(L_Operation);
    layout->addWidget(PB_Bytes);
    layout->addWidget(L_Bytes);
    layout->addWidget(L_Outcome);
    layout->addWidget(E_Details);
    layout->addWidget(Btn_Close, 0, Qt::AlignRight);
    setMinimumWidth(560);
    fitOperations();
}

void UpdaterWindow::follow(const UpdateWorker& worker)
{
    // The worker emits from its own thread, so these connections run each slot queued on this
    // window's thread.
    connect(&worker, &UpdateWorker::operationsListed, this, &UpdaterWindow::listOperations);
    connect(&worker, &UpdateWorker::operationStarted, this, &UpdaterWindow::startOperation);
    connect(&worker, &UpdateWorker::operationProgressed, this, &UpdaterWindow::showProgress);
    connect(&worker, &UpdateWorker::operationFailed, this, &UpdaterWindow::failOperation);
    connect(&worker, &UpdateWorker::jobRefused, this, &UpdaterWindow::refuseJob);
    connect(&worker, &UpdateWorker::jobDone, this, &UpdaterWindow::finishJob);
    connect(&worker, &UpdateWorker::finished, this, &UpdaterWindow::end);
}

void UpdaterWindow::listOperations(const QString& device, const QStringList& files,
                                   const QList<quint32>& startAddresses)
{
    L_Device->setText(QStringLiteral("Updating the device at %1").arg(device));
    for (qsizetype i = 0; i < files.size(); ++i) {
        // The row shows only the file name; the tooltip keeps the full path.
        auto* row =
            new QTreeWidgetItem(TV_Operations, {QFileInfo(files[i]).fileName(), hexAddress(startAddresses[i]),
                                                QStringLiteral("waiting")});
        row->setToolTip(kFile, files[i]);
    }
    fitOperations();
}

void UpdaterWindow::startOperation(int index, qint64 size)
{
    // Starting operation i means operation i-1 ended well, so its row turns done here.
    finishRunning();
    m_running = index;
    m_size = size;
    m_readingBack = false;
    setState(index, QStringLiteral("writing"));
    const QTreeWidgetItem* row = TV_Operations->topLevelItem(index);
    L_Operation->setText(QStringLiteral("Operation %1 of %2: %3 to %4")
                             .arg(index + 1)
                             .arg(TV_Operations->topLevelItemCount())
                             .arg(row->text(kFile), row->text(kStartAddress)));
    // A size of 0 would make the range 0..0, which QProgressBar shows as busy; the floor of 1
    // keeps a normal 0..1 bar.
    PB_Bytes->setRange(0, static_cast<int>(std::max<qint64>(size, 1)));
    PB_Bytes->setValue(0);
    L_Bytes->setText(bytesText(false, 0, size));
}

void UpdaterWindow::showProgress(bool readingBack, qint64 done)
{
    // The row's state changes once, on the first read-back step; startOperation resets the flag
    // for the next file.
    if (readingBack && !m_readingBack) {
        m_readingBack = true;
        setState(m_running, QStringLiteral("reading back"));
    }
    PB_Bytes->setValue(static_cast<int>(done));
    L_Bytes->setText(bytesText(readingBack, done, m_size));
}

void UpdaterWindow::failOperation(int index, const QString& failure)
{
    // finishRunning is not called here, so the failing row reads failed rather than done.
    setState(index, QStringLiteral("failed"));
    showFailure(QStringLiteral("The device failed."),
                TV_Operations->topLevelItem(index)->text(kFile) + QStringLiteral(": ") + failure);
}

void UpdaterWindow::refuseJob(const QStringList& problems)
{
    // A file that cannot be read is refused before its own start, so the running row is the last
    // one written, and it ended well.
    finishRunning();
    // A job refused as it was read has no operations to show.
    if (TV_Operations->topLevelItemCount() == 0) {
        L_Device->setText(QStringLiteral("Nothing was sent to the device."));
        for (QWidget* progress :
             std::initializer_list<QWidget*>{TV_Operations, L_Operation, PB_Bytes, L_Bytes})
            progress->hide();
    }
    showFailure(QStringLiteral("The job was refused."), problems.join(QLatin1Char('\n')));
}

void UpdaterWindow::finishJob()
{
    finishRunning();
    // Fills the bar even when the last progress step stayed below its maximum.
    PB_Bytes->setValue(PB_Bytes->maximum());
    L_Outcome->setText(QStringLiteral("Done: every file is in the device."));
}

void UpdaterWindow::end(int exitCode)
{
    m_exitCode = exitCode;
    Btn_Close->setEnabled(true);
    Btn_Close->setFocus();
    // Only a done update closes by itself after m_closeDelay; a refused or failed one waits for
    // the user.
    if (exitCode == kDone)
        QTimer::singleShot(m_closeDelay, this, &QWidget::close);
}

void UpdaterWindow::closeEvent(QCloseEvent* event)
{
    // m_exitCode is -1 until end() runs, so any request to close is ignored while the update runs.
    if (m_exitCode < 0)
        event->ignore();
    else
        event->accept();
}

// The operation that ran has ended well: the next one starts, or the job ends
// without a failure of the device.
void UpdaterWindow::finishRunning()
{
    // m_running is -1 before the first operation, so nothing is marked.
    if (m_running >= 0)
        setState(m_running, QStringLiteral("done"));
}

void UpdaterWindow::setState(int index, const QString& state)
{
    // index must name an existing row, since topLevelItem gives null otherwise.
    TV_Operations->topLevelItem(index)->setText(kState, state);
}

void UpdaterWindow::showFailure(const QString& outcome, const QString& details)
{
    L_Outcome->setText(outcome);
    E_Details->setPlainText(details);
    E_Details->show();
    // Grows the window to make room for the details.
    adjustSize();
}

// The list as tall as its operations, so that the window has no empty room.
void UpdaterWindow::fitOperations()
{
    // The list has room for at least three rows: one operation still gets room for three, and five
    // operations get five.
    const int rows = std::max(TV_Operations->topLevelItemCount(), kOperationsShown);
    // The font-based floor covers the list before any row exists.
    const int rowHeight = std::max(TV_Operations->sizeHintForRow(0), fontMetrics().height() + 2);
    // For example, a 24-pixel header, three 20-pixel rows and a 1-pixel frame give 24 + 60 + 2 + 4
    // = 90 pixels.
    TV_Operations->setFixedHeight(TV_Operations->header()->sizeHint().height() + rows * rowHeight +
                                  2 * TV_Operations->frameWidth() + kListPadding);
    adjustSize();
}

} // namespace cfqtools

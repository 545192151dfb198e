#include "BackgroundUpdate.h"

namespace cfqtools {

BackgroundUpdate::BackgroundUpdate(UpdateRequest request) : m_worker(std::move(request))
{
    m_worker.moveToThread(&m_thread);
    QObject::connect(&m_thread, &QThread::started, &m_worker, &UpdateWorker::run);
    // Direct: the thread ends even while the owner waits for it.
    QObject::connect(&m_worker, &UpdateWorker::finished, &m_thread, &QThread::quit, Qt::DirectConnection);
}

BackgroundUpdate::~BackgroundUpdate()
{
    m_thread.wait();
}

void BackgroundUpdate::start()
{
    m_thread.start();
}

} // namespace cfqtools

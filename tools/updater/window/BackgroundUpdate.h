#pragma once

#include "UpdateWorker.h"

#include <QThread>

namespace cfqtools {

// The update on a thread of its own: start() runs it once; the object waits
// for the thread's end when it goes.
class BackgroundUpdate
{
  public:
    explicit BackgroundUpdate(UpdateRequest request);
    ~BackgroundUpdate();
    BackgroundUpdate(const BackgroundUpdate&) = delete;
    BackgroundUpdate& operator=(const BackgroundUpdate&) = delete;

    // Connect to its signals before start().
    const UpdateWorker& worker() const { return m_worker; }
    void start();

  private:
    QThread m_thread;
    UpdateWorker m_worker;
};

} // namespace cfqtools

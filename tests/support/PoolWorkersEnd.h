#pragma once

// The end of Qt's global thread pool's workers, before a test process exits.
//
// Qt's painting and image conversions hand work to the global thread pool, which keeps its
// workers waiting for more. QThreadPool::waitForDone ends and joins them, but a join
// (QThread::wait) returns once a worker has finished its run, before its system thread has
// ended: the worker's thread data is freed by that thread's own exit, a moment later. The leak
// check runs as the process exits; under load it could find a worker still ending and report
// its thread data as a direct leak of 152 bytes from QtCore, once in a few dozen runs. So the
// process waits (a few seconds at most) until no worker is left: the workers carry Qt's name
// "Thread (pooled)", which the system shows for each thread of the process.

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QString>
#include <QThread>
#include <QThreadPool>

namespace support {

inline bool PoolWorkerRunning() {
    const QDir threads(QStringLiteral("/proc/self/task"));
    for (const QString& thread : threads.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(threads.filePath(thread + QStringLiteral("/comm")));
        if (name.open(QIODevice::ReadOnly) && name.readAll().startsWith("Thread (pooled)")) return true;
    }
    return false;
}

inline void EndPoolWorkers() {
    QThreadPool::globalInstance()->waitForDone();
    const QDeadlineTimer deadline(5000);
    while (PoolWorkerRunning() && !deadline.hasExpired()) QThread::msleep(1);
}

}  // namespace support

#include "core/check/CheckRunner.h"

#include <QMetaObject>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <mutex>

// Where workers post their results: the runner while it lives. The runner
// clears it as it goes, under the lock, so a worker that finishes later
// posts nothing (and what it posted before goes with the runner's events).
struct CheckRunner::Mailbox {
    std::mutex lock;
    CheckRunner* runner = nullptr;
    // The check whose result is still wanted: one overtaken or stopped
    // before a worker took it up is not run at all.
    std::atomic<quint64> wanted{0};
};

namespace {

// The workers stay for the whole run: a check on a thread whose heap is
// already warm costs what tidy costs, where a fresh thread's first check pays
// for its heap too. The pool is never destroyed, so nothing waits for a
// check still running when the program ends.
QThreadPool& workers()
{
    static QThreadPool* const pool = [] {
        auto* p = new QThreadPool;
        p->setExpiryTimeout(-1);
        p->setMaxThreadCount(std::max(2, QThread::idealThreadCount() / 2));
        return p;
    }();
    return *pool;
}

}  // namespace

CheckRunner::CheckRunner(QObject* parent)
    : QObject(parent), mailbox_(std::make_shared<Mailbox>()), check_(checkPage)
{
    mailbox_->runner = this;
}

CheckRunner::~CheckRunner()
{
    const std::lock_guard<std::mutex> guard(mailbox_->lock);
    mailbox_->runner = nullptr;
}

void CheckRunner::start(const QString& text, const CheckOptions& options)
{
    const quint64 serial = ++serial_;
    mailbox_->wanted = serial;
    running_ = true;
    workers().start([mailbox = mailbox_, check = check_, text, options, serial] {
        if (mailbox->wanted != serial)
            return;
        const QList<Finding> findings = check(text, options);
        const std::lock_guard<std::mutex> guard(mailbox->lock);
        if (CheckRunner* runner = mailbox->runner)
            QMetaObject::invokeMethod(
                runner, [runner, serial, findings] { runner->deliver(serial, findings); },
                Qt::QueuedConnection);
    });
}

void CheckRunner::stop()
{
    mailbox_->wanted = ++serial_;
    running_ = false;
}

void CheckRunner::deliver(quint64 serial, const QList<Finding>& findings)
{
    if (serial != serial_)
        return;  // stopped, or overtaken by a newer check
    running_ = false;
    emit finished(findings);
}

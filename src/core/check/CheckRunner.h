#pragma once

#include "core/check/PageCheck.h"

#include <QObject>

#include <functional>
#include <memory>

// Runs page checks on a worker thread, each over its own copy of the text,
// and hands the newest one's findings back on the thread that asked. Tidy
// cannot be stopped, so a check that was stopped or overtaken by a newer one
// runs to its end on its own and its result is dropped; nothing ever waits
// for a worker, not even the runner's end.
class CheckRunner : public QObject {
    Q_OBJECT
public:
    explicit CheckRunner(QObject* parent = nullptr);
    ~CheckRunner() override;

    // Starts a check of `text`; an earlier one still running is dropped.
    void start(const QString& text, const CheckOptions& options);
    // Drops the running check.
    void stop();
    bool running() const { return running_; }

    // How a check is run; the default is checkPage. For tests and the benchmark.
    using Check = std::function<QList<Finding>(QStringView, const CheckOptions&)>;
    void setCheck(Check check) { check_ = std::move(check); }

signals:
    // The findings of the check started last.
    void finished(const QList<Finding>& findings);

private:
    struct Mailbox;
    void deliver(quint64 serial, const QList<Finding>& findings);

    std::shared_ptr<Mailbox> mailbox_;
    quint64 serial_ = 0;
    bool running_ = false;
    Check check_;
};

#pragma once

#include "core/check/CheckRunner.h"

#include <QObject>
#include <QTimer>

#include <functional>

// Check as I Type: the page on screen is checked again once typing has
// paused, on a worker thread over a copy of its text, so that a keystroke
// only restarts a timer. A check overtaken by more typing is dropped, and a
// page above kLargeCheckedPage is not checked as typed.
class TypingCheck : public QObject {
    Q_OBJECT
public:
    // How long typing must pause before the page is checked again.
    static constexpr int kPauseMs = 500;

    // What it reads of the page on screen and the settings: a copy of the
    // text, its size as the size panel counts it, the check's settings.
    struct Source {
        std::function<QString()> text;
        std::function<qint64()> size;
        std::function<CheckOptions()> options;
    };
    explicit TypingCheck(Source source, QObject* parent = nullptr);

    void setOn(bool on);
    bool on() const { return on_; }

    // The page was typed in: its findings are no longer current.
    void pageChanged();
    // Another page is on screen: it is checked at once.
    void pageShown();

    // For tests and the benchmark: how a check is run.
    void setCheck(CheckRunner::Check check) { runner_.setCheck(std::move(check)); }

signals:
    // The findings of the page on screen; empty when they are not current.
    void findingsChanged(const QList<Finding>& findings);

private:
    void checkNow();
    void clear();

    Source source_;
    CheckRunner runner_;
    QTimer pause_;
    bool on_ = false;
    bool shown_ = false;  // findings are on show
};

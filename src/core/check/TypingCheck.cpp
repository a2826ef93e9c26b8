/*
 * Turns page events into checks: typing drops the running check and restarts the pause, while the
 * end of the pause, another page or switching on leads to checkNow(). The runner's findings go
 * straight out by signal, and shown_ remembers whether the last list had entries, so that further
 * typing does not send an empty one per keystroke.
 */
#include "core/check/TypingCheck.h"

TypingCheck::TypingCheck(Source source, QObject* parent) : QObject(parent), source_(std::move(source))
{
    pause_.setSingleShot(true);
    pause_.setInterval(kPauseMs);
    connect(&pause_, &QTimer::timeout, this, &TypingCheck::checkNow);
    connect(&runner_, &CheckRunner::finished, this, [this](const QList<Finding>& findings) {
        shown_ = !findings.isEmpty();
        emit findingsChanged(findings);
    });
}

void TypingCheck::setOn(bool on)
{
    if (on == on_)
        return;
    on_ = on;
    if (on)
        checkNow();
    else
        clear();
}

void TypingCheck::pageChanged()
{
    if (!on_)
        return;
    // Kept cheap: every keystroke comes here.
    runner_.stop();
    pause_.start();
    if (shown_)
        clear();
}

void TypingCheck::pageShown()
{
    if (!on_)
        return;
    clear();
    checkNow();
}

void TypingCheck::checkNow()
{
    pause_.stop();
    // The size is asked first, so a page above the limit is never copied.
    if (!on_ || source_.size() > kLargeCheckedPage) {
        runner_.stop();
        return;
    }
    runner_.start(source_.text(), source_.options());
}

void TypingCheck::clear()
{
    runner_.stop();
    pause_.stop();
    shown_ = false;
    emit findingsChanged({});
}

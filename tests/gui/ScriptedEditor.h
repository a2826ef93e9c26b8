#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <memory>

// The real editor in a process of its own (tagloom_test_editor script),
// started in a directory, given commands one at a time and ended the hard way.
class ScriptedEditor {
public:
    // `killAtStep`: the editor kills itself at that step of a recovery (0: never).
    ScriptedEditor(const QString& directory, const QStringList& files = {}, int killAtStep = 0)
    {
        process_.setWorkingDirectory(directory);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (killAtStep > 0)
            environment.insert(QStringLiteral("TAGLOOM_TEST_KILL_AT_STEP"),
                               QString::number(killAtStep));
        process_.setProcessEnvironment(environment);
        process_.start(QStringLiteral(TAGLOOM_TEST_EDITOR),
                       QStringList{QStringLiteral("script")} + files);
        started_ = process_.waitForStarted(10000);
    }
    ~ScriptedEditor()
    {
        if (process_.state() != QProcess::NotRunning)
            kill();
    }
    ScriptedEditor(const ScriptedEditor&) = delete;
    ScriptedEditor& operator=(const ScriptedEditor&) = delete;

    // Waits for a line that starts with `prefix`; false when the editor ended
    // first. Lines read on the way are kept in output().
    bool waitFor(const QString& prefix)
    {
        for (;;) {
            for (qsizetype i = seen_; i < output_.size(); ++i) {
                if (output_[i].startsWith(prefix)) {
                    seen_ = i + 1;
                    return true;
                }
            }
            if (!started_ || process_.state() == QProcess::NotRunning)
                return false;
            if (!process_.waitForReadyRead(30000) && process_.state() != QProcess::NotRunning)
                return false;
            read();
        }
    }
    // Started and past the recovery question, if any came (see asked()).
    bool start()
    {
        if (!waitFor(QStringLiteral("started")))
            return false;
        asked_ = !output_.filter(QRegularExpression(QStringLiteral("^asked: Recover pages"))).isEmpty();
        return true;
    }
    // Started, the recovery question answered "ok" or "cancel".
    bool startAnswering(const QString& answer)
    {
        if (!waitFor(QStringLiteral("asked: Recover pages: Recover the unsaved pages of the last "
                                    "session?")))
            return false;
        asked_ = true;
        send(QStringLiteral("answer ") + answer);
        return waitFor(QStringLiteral("started"));
    }
    bool asked() const { return asked_; }

    // Sends one command and waits for it to be done; what it printed.
    QStringList run(const QString& command)
    {
        send(command);
        const qsizetype from = output_.size();
        const QString name = command.section(QLatin1Char(' '), 0, 0);
        EXPECT_TRUE(waitFor(QStringLiteral("done ") + name)) << "running " << command.toStdString();
        return output_.mid(from, seen_ - 1 - from);
    }
    void send(const QString& command) { process_.write((command + QLatin1Char('\n')).toUtf8()); }

    // The pages that hold something.
    QStringList pages() { return run(QStringLiteral("pages")); }
    // What the message panel says and said: "status ..." and "history ...".
    QString history() { return run(QStringLiteral("status")).filter(QStringLiteral("history ")).join(""); }

    void kill()
    {
        process_.kill();
        process_.waitForFinished(10000);
    }
    // Waits for the editor to end; true when it ended normally with 0.
    bool waitForEnd()
    {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(30000))
            return false;
        read();
        return process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
    }
    bool killedItself()
    {
        process_.waitForFinished(30000);
        read();
        return process_.exitStatus() == QProcess::CrashExit;
    }
    const QStringList& output() const { return output_; }
    qint64 pid() const { return process_.processId(); }

private:
    void read()
    {
        pending_ += process_.readAllStandardOutput();
        qsizetype end;
        while ((end = pending_.indexOf('\n')) >= 0) {
            output_.append(QString::fromUtf8(pending_.left(end)));
            pending_.remove(0, end + 1);
        }
    }

    QProcess process_;
    bool started_ = false;
    bool asked_ = false;
    QByteArray pending_;
    QStringList output_;
    qsizetype seen_ = 0;
};

/*
 * Drives the main window from code by finding its actions and dialog fields by object name. A
 * modal dialog blocks the call that opens it, so the answer is always queued with whenModal first
 * and the action triggered after; the answer then runs inside the dialog's own event loop.
 */
#include "Drive.h"

#include "gui/window/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

void whenModal(std::function<void(QWidget*)> answer)
{
    // With an interval of 0 the timer polls on each pass of the event loop until a modal widget is
    // up. If none appears it stays armed and answers whichever comes next.
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            // Stopped before answering, since the answer may run events of its own and the timer
            // would fire again.
            timer->stop();
            timer->deleteLater();
            answer(modal);
        }
    });
    timer->start(0);
}

void answerFileDialog(const QString& path)
{
    whenModal([path](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        const QFileInfo info(path);
        dialog->setDirectory(info.absolutePath());
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(info.fileName());
        // QFileDialog's accept is protected, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

void openThroughDialog(MainWindow& w, const QString& path)
{
    answerFileDialog(path);
    action(w, "Open")->trigger();
}

void findThroughDialog(MainWindow& w, const QString& word)
{
    whenModal([word](QWidget* d) {
        d->findChild<QLineEdit*>(QStringLiteral("findtext"))->setText(word);
        d->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    });
    action(w, "find")->trigger();
}

void replaceThroughDialog(MainWindow& w, const QString& word, const QString& with)
{
    whenModal([word, with](QWidget* d) {
        d->findChild<QLineEdit*>(QStringLiteral("findtext"))->setText(word);
        d->findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(with);
        d->findChild<QCheckBox*>(QStringLiteral("Check3"))->setChecked(false);
        d->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    });
    action(w, "replace")->trigger();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // Opening for writing only truncates an existing file; the destructor closes it.
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

QString mb(double megabytes)
{
    // 0.05 gives "0.05 MB" and 20 gives "20 MB". runLongLines cuts the last three characters off,
    // so the suffix must keep that length.
    return QString::number(megabytes, 'f', megabytes < 1 ? 2 : 0) + QStringLiteral(" MB");
}

std::unique_ptr<MainWindow> newWindow(const QString& dir)
{
    // The current directory belongs to the whole process, so it changes for windows already open
    // too. It is set, and the settings file removed, before the window is constructed.
    QDir::setCurrent(dir);
    QFile::remove(dir + QStringLiteral("/tglm.ini"));
    auto w = std::make_unique<MainWindow>();
    w->show();
    (void)QTest::qWaitForWindowExposed(w.get());
    return w;
}

QAction* action(MainWindow& w, const char* name)
{
    // Null when no action has this object name; the callers use the result at once, so the names
    // they pass must match.
    return w.findChild<QAction*>(QString::fromLatin1(name));
}

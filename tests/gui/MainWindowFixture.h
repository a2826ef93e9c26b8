#pragma once

#include "mainwindow/MainWindow.h"
#include "mainwindow/PageEditor.h"
#include "support/TempDirTest.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include <memory>

// Runs `answer` on the next modal dialog once it is open.
inline void whenModal(std::function<void(QWidget*)> answer)
{
    auto* timer = new QTimer(qApp);
    timer->setObjectName(QStringLiteral("whenModal"));
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            answer(modal);
        }
    });
    timer->start(10);
}

// The real main window, shown offscreen, started in a fresh directory.
class MainWindowTest : public TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        beforeStart();
        window = std::make_unique<MainWindow>();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        editor()->setFocus();
    }
    void TearDown() override
    {
        // An answer left waiting means the expected dialog never came.
        const QList<QTimer*> answers = qApp->findChildren<QTimer*>(QStringLiteral("whenModal"));
        for (QTimer* t : answers)
            EXPECT_FALSE(t->isActive()) << "a dialog that was to be answered never opened";
        qDeleteAll(answers);
        window.reset();
        TempDirTest::TearDown();
    }

    // Files to put in the directory before the window starts.
    virtual void beforeStart() {}

    PageEditor* editor() const { return window->activeEditor(); }
    template <typename T = QObject>
    T* find(const QString& name) const
    {
        return window->findChild<T*>(name);
    }
    QAction* action(const QString& name) const { return find<QAction>(name); }
    QPushButton* button(const QString& name) const { return find<QPushButton>(name); }

    void setPage(const QString& text, int selStart = 0, int selLength = 0)
    {
        editor()->setText(text);
        editor()->setSelStart(selStart);
        editor()->setSelLength(selLength);
    }

    std::unique_ptr<MainWindow> window;
};

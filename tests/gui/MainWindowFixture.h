#pragma once

#include "mainwindow/MainWindow.h"
#include "mainwindow/PageEditor.h"
#include "support/TempDirTest.h"

#include <QAction>
#include <QPushButton>
#include <QTest>

#include <memory>

// The real main window, shown offscreen, started in a fresh directory.
class MainWindowTest : public TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        window = std::make_unique<MainWindow>();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        editor()->setFocus();
    }
    void TearDown() override
    {
        window.reset();
        TempDirTest::TearDown();
    }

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

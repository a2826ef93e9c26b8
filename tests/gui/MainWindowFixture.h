#pragma once

#include "gui/editor/PageEditor.h"
#include "gui/window/MainWindow.h"
#include "support/TempDirTest.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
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
    // What the file name box shows.
    QString fileNameBox() const { return find<QLineEdit>(QStringLiteral("filetext"))->text(); }
    QPushButton* button(const QString& name) const { return find<QPushButton>(name); }

    void answerFileDialog(const QString& name)
    {
        whenModal([name](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            ASSERT_TRUE(dialog);
            // A name the dialog does not know yet is typed, as a person would.
            const QFileInfo info(name);
            dialog->setDirectory(info.absolutePath());
            // The name box ignores selectFile() while it has the focus.
            auto* nameBox = dialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_TRUE(nameBox);
            nameBox->setText(info.fileName());
            QMetaObject::invokeMethod(dialog, "accept");
        });
    }
    void answerMessageBox(QMessageBox::StandardButton button, QString* question = nullptr)
    {
        whenModal([button, question](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_TRUE(box);
            if (question)
                *question = box->windowTitle() + ": " + box->text();
            box->button(button)->click();
        });
    }
    void writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    void setPage(const QString& text, int selStart = 0, int selLength = 0)
    {
        editor()->setText(text);
        editor()->setSelStart(selStart);
        editor()->setSelLength(selLength);
    }

    std::unique_ptr<MainWindow> window;
};

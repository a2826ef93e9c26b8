#pragma once

#include "core/CommandTable.h"
#include "core/EditorCore.h"
#include "mainwindow/GuiCommandView.h"

#include <QMainWindow>

#include <memory>

class PageEditor;
class QCheckBox;
class QFrame;

// The editor window "Main": the toolbar frame, the two page controls in one
// place, and the menus built from the command table.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    EditorCore& core() { return *core_; }
    PageEditor* activeEditor() const { return active_; }
    QString programDirectory() const { return programDirectory_; }
    QString workDirectory() const { return workDirectory_; }

    // A menu entry or a plain toolbar button.
    void runCommand(const CommandSpec& command);
    // A toolbar button released with mouse button `button` (1 left, 2 right, 4 middle).
    void runToolbarCommand(const CommandSpec& command, int button);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildWidgets();
    void connectEditor(PageEditor* editor);
    void arrange();
    void applyPlacement(int widthTwips, int heightTwips);

    QString programDirectory_;
    QString workDirectory_;
    std::unique_ptr<EditorCore> core_;
    GuiCommandView view_;
    QWidget* client_ = nullptr;
    QFrame* frame_ = nullptr;
    QCheckBox* leftTag_ = nullptr;
    QCheckBox* rightTag_ = nullptr;
    PageEditor* noScroll_ = nullptr;
    PageEditor* scroll_ = nullptr;
    PageEditor* active_ = nullptr;
    bool toolbarOn_ = true;
    bool autoHelpOn_ = true;
};

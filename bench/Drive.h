#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class MainWindow;
class QAction;

// Driving the main window as a person would: its dialogs answered, its
// commands given through their actions.

inline constexpr qsizetype MB = 1024 * 1024;

// Answers the next modal dialog the way a person would.
void whenModal(std::function<void(QWidget*)> answer);

// Names `path` in the next file dialog and accepts it.
void answerFileDialog(const QString& path);

// File Open through the dialog.
void openThroughDialog(MainWindow& w, const QString& path);

// The Find dialog once, for `word` as a whole word from the start.
void findThroughDialog(MainWindow& w, const QString& word);

// Replace of every `word` by `with`, without questions, through the dialog.
void replaceThroughDialog(MainWindow& w, const QString& word, const QString& with);
void writeBytes(const QString& path, const QByteArray& bytes);

// A size as the tables show it.
QString mb(double megabytes);

// A fresh main window in `dir`, shown offscreen.
std::unique_ptr<MainWindow> newWindow(const QString& dir);

QAction* action(MainWindow& w, const char* name);

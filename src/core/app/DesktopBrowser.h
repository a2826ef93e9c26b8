#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

// The web browser the desktop names for http and https links. View in
// Browser goes there and not to the desktop's program for HTML files, which
// may well be this editor.
namespace DesktopBrowser {

// The desktop file ids named for web links, in the order asked: xdg-settings'
// default web browser, then the https and http handlers as xdg-mime gives
// them. Repeats are left out; empty when the desktop names none (or has no
// xdg-utils).
QStringList namedBrowsers();

// Whether the program a desktop file starts is this editor: its id is the
// editor's own, or a word of its command line is the editor or its desktop
// launcher by name, or the file `thisProgram` names.
bool startsThisEditor(const QString& id, const QString& commandLine, const QString& thisProgram);

// Starts the first named browser that is not this editor with `url`. False,
// and nothing started, when there is none or none could be started.
bool open(const QUrl& url);

}  // namespace DesktopBrowser

#pragma once

#include <QString>
#include <QUrl>

// The web browser the desktop names for http and https links. View in
// Browser goes there and not to the desktop's program for HTML files, which
// may well be this editor.
namespace DesktopBrowser {

// Whether the program a desktop file starts is this editor: its id is the
// editor's own, or a word of its command line is the editor or its desktop
// launcher by name, or the file `thisProgram` names.
bool startsThisEditor(const QString& id, const QString& commandLine, const QString& thisProgram);

// Starts with `url` the first browser the desktop names for web links that
// is not this editor: xdg-settings' default web browser, then the https and
// http handlers as xdg-mime gives them. False, and nothing started, when
// there is none (or no xdg-utils) or none could be started.
bool open(const QUrl& url);

}  // namespace DesktopBrowser

#pragma once

#include <functional>

class DialogHost;
class QWidget;

// The Preferences dialog, the Customize dialog, the custom toolbox and the
// twelve custom tag entries of the Custom menu: registers their commands,
// keeps the entries' captions and enabled states, and follows every
// LoadSettings with the captions. `showToolWindow` shows the toolbox as a
// modeless window kept above the others. Installing twice changes nothing.
void installCustomisation(DialogHost& host, std::function<void(QWidget*)> showToolWindow);

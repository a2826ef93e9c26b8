#pragma once

class MainWindow;

// The link, mail-to, label, image, heading, line and ASCII character dialogs:
// registers the commands that open them.
void installElementDialogs(MainWindow& window);

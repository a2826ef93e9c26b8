#pragma once

class DialogHost;

// The link, mail-to, label, image, heading, line and ASCII character dialogs,
// and Go to Line, made as they are: registers the commands that open them.
void installElementDialogs(DialogHost& host);

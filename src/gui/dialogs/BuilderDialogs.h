#pragma once

class DialogHost;

// The body dialog with its colour picker, the table builder and the form
// builder: registers the commands that open them.
void installBuilderDialogs(DialogHost& host);

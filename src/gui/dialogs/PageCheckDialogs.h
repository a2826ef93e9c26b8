#pragma once

class DialogHost;

// Document > Check Page: checks the page on screen on a worker thread and
// shows the findings in the "Page check" tool window.
void installPageCheck(DialogHost& host);

#pragma once

class DialogHost;

// Document > Preview: the page on screen in the "Preview" tool window,
// shown again each time typing pauses.
void installPreview(DialogHost& host);

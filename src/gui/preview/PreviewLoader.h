#pragma once

#include <QString>

class PreviewPane;
class QWidget;

// Loads the preview's module, where the browser engine is linked, and makes
// its window, a child of `parent`. Null, and why in `why`, when the module is
// missing or cannot be loaded.
PreviewPane* makePreviewPane(QWidget* parent, QString* why);

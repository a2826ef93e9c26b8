#pragma once

#include <QString>

// The browser engine behind Document > Preview. Built without it, the
// program starts as before and has no preview.

#ifdef TAGLOOM_PREVIEW
// What the engine needs before the application object exists: the scheme the
// preview serves pages under, shared GL contexts, and, for the superuser,
// whom the engine's sandbox refuses, the sandbox off.
void preparePreviewEngine();

// Why the engine cannot start here (its helper program or its resources are
// not installed), or empty when it can. The engine ends the program when
// they are missing, so this is asked before it is first started.
QString previewEngineMissing();
#else
inline void preparePreviewEngine() {}
#endif

// The scheme the preview's pages are served under (see PreviewSource).
inline constexpr char kPreviewScheme[] = "tagloom-preview";

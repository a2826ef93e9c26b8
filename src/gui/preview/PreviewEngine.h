#pragma once

// The browser engine behind Document > Preview. Built without it, the
// program starts as before and has no preview.

#ifdef TAGLOOM_PREVIEW
// What the engine needs before the application object exists: shared GL
// contexts, and, for the superuser, whom the engine's sandbox refuses, the
// sandbox off. The engine itself is not loaded here.
void preparePreviewEngine();
#else
inline void preparePreviewEngine() {}
#endif

// The scheme and host the preview's pages are served under (see PreviewSource).
inline constexpr char kPreviewScheme[] = "tagloom-preview";
inline constexpr char kPreviewHost[] = "page";

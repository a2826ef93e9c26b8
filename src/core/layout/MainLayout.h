#pragma once

// Where the main window's parts go for its outer size, all in twips.
struct LayoutRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct MainLayout {
    int width = 0;           // the outer size after the minimum size is applied
    int height = 0;
    LayoutRect frame;        // Frame1
    LayoutRect editors;      // textscroll and textnoscroll
    LayoutRect hint;         // leftstatus
    LayoutRect message;      // statusbar
    LayoutRect pageSize;     // Rightstatus
    bool hintVisible = true;
    int leftTagLeft = 0;     // lefttag
    int rightTagLeft = 0;    // righttag
    bool fileNameVisible = true;  // filetext and l1
    int fileNameWidth = 0;
    int pageScrollWidth = 0;      // HScroll1
};

constexpr int kMinWindowWidth = 3255;
constexpr int kMinWindowHeight = 3210;

MainLayout arrangeMainWindow(int outerWidth, int outerHeight, bool toolbarOn, bool autoHelpOn);

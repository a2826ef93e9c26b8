/*
 * Works out every part's place from the window's outer size and two switches by plain arithmetic,
 * keeping no state between calls.
 */
#include "core/layout/MainLayout.h"

#include <algorithm>

MainLayout arrangeMainWindow(int outerWidth, int outerHeight, bool toolbarOn, bool autoHelpOn)
{
    MainLayout l;
    // The minimums keep sizes positive: at 3255 by 3210 the editors are still 100 high with the
    // toolbar, the message 20 wide beside the hint.
    const int w = std::max(outerWidth, kMinWindowWidth);
    const int h = std::max(outerHeight, kMinWindowHeight);
    l.width = w;
    l.height = h;

    const int d = toolbarOn ? -60 : 980;
    l.frame = {120, 0, w - 350, toolbarOn ? 1575 : 615};
    l.editors = {120, toolbarOn ? 1740 : 720, w - 350,
                 (w > 5864 ? h - 2800 : h - 3050) + d};

    // d cancels out, so the toolbar never moves this row: h - 1070, or h - 1320 up to width 5864.
    const int panelTop = l.editors.height + 1730 - d;
    l.pageSize = {w - 1210, panelTop, 972, 372};
    l.hint = {120, panelTop, 1932, 372};
    l.hintVisible = autoHelpOn;
    if (autoHelpOn)
        l.message = {2040, panelTop, l.pageSize.left - 2025, 372};
    else
        l.message = {120, panelTop, l.pageSize.left - 120, 372};

    l.rightTagLeft = w - 1215;
    l.leftTagLeft = w - 1930;
    // At exactly 6000 pageScrollWidth is still 2880; one more makes it 1335.
    if (w > 6000) {
        l.fileNameVisible = true;
        l.fileNameWidth = w - 5280;
        l.pageScrollWidth = 1335;
    } else {
        l.fileNameVisible = false;
        l.fileNameWidth = 3372;
        l.pageScrollWidth = w - 3120;
    }
    return l;
}

// The Custom menu's writing helps as switches: off at first, each kept on
// its own line of tglm.ini, put in force on both page controls at once and
// again at the next start.
#include "gui/MainWindowFixture.h"

#include <gtest/gtest.h>

namespace {

struct HelpSwitch {
    const char* item;
    int line;  // of tglm.ini
    bool WritingHelps::*field;
};

const HelpSwitch kSwitches[] = {
    {"closetags", 89, &WritingHelps::closeTags},
    {"completenames", 90, &WritingHelps::completeNames},
    {"linenumbers", 91, &WritingHelps::lineNumbers},
};

using WritingHelpsSwitches = MainWindowTest;

TEST_F(WritingHelpsSwitches, EachIsOffAtFirstKeptOnItsLineAndInForceOnBothPages)
{
    for (const HelpSwitch& h : kSwitches) {
        SCOPED_TRACE(h.item);
        QAction* a = action(QString::fromLatin1(h.item));
        ASSERT_TRUE(a);
        EXPECT_TRUE(a->isCheckable());
        EXPECT_FALSE(a->isChecked());
        a->trigger();
        EXPECT_TRUE(a->isChecked());
        for (PageEditor* page : window->findChildren<PageEditor*>())
            EXPECT_TRUE(page->writingHelps().*h.field) << qPrintable(page->objectName());
        EXPECT_EQ(readBytes(path("tglm.ini")).split('\n').value(h.line - 1), "#TRUE#\r");
    }
    // Turning one off leaves the others on.
    action(QStringLiteral("completenames"))->trigger();
    EXPECT_EQ(editor()->writingHelps(), (WritingHelps{true, false, true}));

    window.reset();
    window = std::make_unique<MainWindow>();
    window->show();
    EXPECT_TRUE(action(QStringLiteral("closetags"))->isChecked());
    EXPECT_FALSE(action(QStringLiteral("completenames"))->isChecked());
    EXPECT_TRUE(action(QStringLiteral("linenumbers"))->isChecked());
    for (PageEditor* page : window->findChildren<PageEditor*>())
        EXPECT_EQ(page->writingHelps(), (WritingHelps{true, false, true}));
}

}  // namespace

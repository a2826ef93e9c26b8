// Document > Encoding in the real window: both lists hold every encoding and
// mark the page on screen's own.
#include "core/io/TextEncoding.h"
#include "gui/MainWindowFixture.h"

#include <QMenu>
#include <QScrollBar>

namespace {

class EncodingMenu : public MainWindowTest {
protected:
    // The captions of the checked entries of `list`, as it shows.
    QStringList marked(const char* list)
    {
        auto* menu = find<QMenu>(QString::fromLatin1(list));
        EXPECT_TRUE(menu);
        if (!menu)
            return {};
        QMetaObject::invokeMethod(menu, "aboutToShow");
        QStringList captions;
        for (QAction* a : menu->actions()) {
            if (a->isChecked())
                captions.append(a->text().remove(QLatin1Char('&')));
        }
        return captions;
    }
};

TEST_F(EncodingMenu, ListsEveryEncodingAndMarksThePagesOwn)
{
    auto* encoding = find<QMenu>("encodingmenu");
    ASSERT_TRUE(encoding);
    EXPECT_EQ(encoding->title().remove('&'), "Encoding");
    for (const char* list : {"reopenencoding", "saveencoding"}) {
        auto* menu = find<QMenu>(list);
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->actions().size(), kEncodingCount);
        EXPECT_EQ(menu->actions().first()->text().remove('&'), "UTF-8");
    }
    EXPECT_EQ(marked("reopenencoding"), QStringList{"UTF-8"});

    writeFile("j.html", "<meta charset=\"shift_jis\">\x93\xfa");
    window->openFiles({path("j.html")});
    EXPECT_EQ(marked("reopenencoding"), QStringList{"Shift_JIS"});
    EXPECT_EQ(marked("saveencoding"), QStringList{"Shift_JIS"});

    // Chosen from the menu: read again as EUC-KR, then the mark follows.
    action(QStringLiteral("reopenencoding_%1").arg(int(TextEncoding::EucKr)))->trigger();
    EXPECT_EQ(marked("reopenencoding"), QStringList{"EUC-KR"});
    find<QScrollBar>("HScroll1")->setValue(2);
    EXPECT_EQ(marked("saveencoding"), QStringList{"UTF-8"});
}

}  // namespace

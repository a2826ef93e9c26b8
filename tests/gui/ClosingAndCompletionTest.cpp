// Close Tags as I Type and Complete Names through the real window: the end
// tag put in at "</", the list of names at "<", "</" and after a blank in a
// start tag, what it puts in and in which case, keys typed through it, and
// each help's edit undone as one step.
#include "gui/MainWindowFixture.h"

#include "core/settings/SettingsFile.h"
#include "core/settings/SettingsStore.h"

#include <QListWidget>
#include <QScrollBar>
#include <QTextBlock>

#include <gtest/gtest.h>

namespace {

class ClosingAndCompletion : public MainWindowTest {
protected:
    void beforeStart() override
    {
        Settings s;
        CustomTag marquee;
        marquee.caption = QStringLiteral("Scroll");
        marquee.leftTag = QStringLiteral("<Marquee behavior=alternate>");
        marquee.rightTag = QStringLiteral("</Marquee>");
        s.customTags[0] = marquee;
        writeFile("tglm.ini", writeSettings(s));
    }

    void turnOn(bool close, bool complete)
    {
        if (close)
            action(QStringLiteral("closetags"))->trigger();
        if (complete)
            action(QStringLiteral("completenames"))->trigger();
    }

    // The page holds `before` with the caret at its end; `keys` are typed.
    void typeAfter(const QString& before, const QString& keys)
    {
        setPage(before, int(before.size()));
        QTest::keyClicks(editor(), keys);
    }

    void setTagCase(int tagCase)
    {
        window->settings().values().tagCase = tagCase;
        window->settings().changed();
    }

    QListWidget* list(PageEditor* page = nullptr) const
    {
        return (page ? page : editor())->findChild<QListWidget*>(QStringLiteral("namelist"));
    }
    bool listShown(PageEditor* page = nullptr) const { return list(page) && list(page)->isVisible(); }
    // The names the list shows; none when it is not shown.
    QStringList names(PageEditor* page = nullptr) const
    {
        QStringList out;
        if (listShown(page)) {
            for (int i = 0; i < list(page)->count(); ++i)
                out.push_back(list(page)->item(i)->text());
        }
        return out;
    }
    static void setOn(PageEditor* page, const QString& text, int caret)
    {
        page->setText(text);
        page->setSelStart(caret);
    }
    void undoEdit()
    {
        ASSERT_TRUE(action(QStringLiteral("undoedit"))->isEnabled());
        action(QStringLiteral("undoedit"))->trigger();
    }
};

struct Closing {
    const char* before;
    const char* after;  // the page once "</" is typed at its end
};

const Closing kClosing[] = {
    {"<ul><li>one", "<ul><li>one</li>"},
    {"<UL><LI>one", "<UL><LI>one</LI>"},
    {"<Div class=x>a", "<Div class=x>a</Div>"},
    {"<div><p>a</p>", "<div><p>a</p></div>"},
    {"<table>\n<tr>\n<td>a\n", "<table>\n<tr>\n<td>a\n</td>"},
    {"<ul>\n<li>a</li>\n<li>b</li>\n", "<ul>\n<li>a</li>\n<li>b</li>\n</ul>"},
    // Unclosed elements inside one closed later were closed with it.
    {"<body><section><div>x</section>", "<body><section><div>x</section></body>"},
    {"<ol><li>a<li>b", "<ol><li>a<li>b</li>"},
    // An end tag that closes nothing is passed over.
    {"<div>a</span>", "<div>a</span></div>"},
    {"<ul><li>a</ul><p>b</i>", "<ul><li>a</ul><p>b</i></p>"},
    {"<div><p>a<div>b</div></div>", "<div><p>a<div>b</div></div></"},
    // Void elements and "<x/>" are never open.
    {"<p>a<br><img src=x.png alt=\"\"><hr><input type=text>", "<p>a<br><img src=x.png alt=\"\"><hr><input type=text></p>"},
    {"<div><span/><BR>", "<div><span/><BR></div>"},
    {"<div\n  class=\"a\">\n", "<div\n  class=\"a\">\n</div>"},
    // Comments: nothing put in inside one, and its tags never count.
    {"<div><!-- <p> ", "<div><!-- <p> </"},
    {"<div><!-- <p> -->", "<div><!-- <p> --></div>"},
    // Script and style: only their own end tag.
    {"<div><script>if (a < b) s = '<p>';", "<div><script>if (a < b) s = '<p>';</script>"},
    {"<STYLE>p > b { }", "<STYLE>p > b { }</STYLE>"},
    {"<script>x</script><em>", "<script>x</script><em></em>"},
    // In a tag or a value, and where nothing is open: nothing.
    {"<a href=\"", "<a href=\"</"},
    {"<p>a</p>", "<p>a</p></"},
    {"", "</"},
};

TEST_F(ClosingAndCompletion, TheEndTagOfTheInnermostOpenElementIsPutIn)
{
    turnOn(true, false);
    for (PageEditor* page : window->findChildren<PageEditor*>()) {
        for (const Closing& c : kClosing) {
            SCOPED_TRACE(page->objectName().toStdString() + ": " + c.before);
            setOn(page, QString::fromUtf8(c.before), int(strlen(c.before)));
            QTest::keyClicks(page, QStringLiteral("</"));
            EXPECT_EQ(page->text(), QString::fromUtf8(c.after));
            EXPECT_EQ(page->caretPosition(), int(strlen(c.after)));
        }
    }
}

TEST_F(ClosingAndCompletion, WithTheSwitchesOffTypingIsAsItWas)
{
    typeAfter(QStringLiteral("<ul><li>one"), QStringLiteral("</"));
    EXPECT_EQ(editor()->text(), QStringLiteral("<ul><li>one</"));
    typeAfter(QStringLiteral("<p "), QStringLiteral("<ta\t"));
    EXPECT_EQ(editor()->text(), QStringLiteral("<p <ta\t"));
    EXPECT_FALSE(listShown());
}

TEST_F(ClosingAndCompletion, AnEndTagBeingMendedIsLeftAlone)
{
    turnOn(true, false);
    setPage(QStringLiteral("<b>xb> <i>y>"), 4);
    QTest::keyClicks(editor(), QStringLiteral("</"));
    EXPECT_EQ(editor()->text(), QStringLiteral("<b>x</b> <i>y>"));
    editor()->setSelStart(13);
    QTest::keyClicks(editor(), QStringLiteral("</"));
    EXPECT_EQ(editor()->text(), QStringLiteral("<b>x</b> <i>y</>"));
    // Before another tag it is put in.
    setPage(QStringLiteral("<b>x<li>"), 4);
    QTest::keyClicks(editor(), QStringLiteral("</"));
    EXPECT_EQ(editor()->text(), QStringLiteral("<b>x</b><li>"));
}

TEST_F(ClosingAndCompletion, TheEndTagIsOneStepUndoneAloneLeavingWhatWasTyped)
{
    turnOn(true, false);
    typeAfter(QStringLiteral("<ul><li>one"), QStringLiteral("</"));
    ASSERT_EQ(editor()->text(), QStringLiteral("<ul><li>one</li>"));
    undoEdit();
    EXPECT_EQ(editor()->text(), QStringLiteral("<ul><li>one</"));
    EXPECT_EQ(editor()->caretPosition(), 13);
    undoEdit();
    EXPECT_EQ(editor()->text(), QStringLiteral("<ul><li>one"));
    action(QStringLiteral("redoedit"))->trigger();
    action(QStringLiteral("redoedit"))->trigger();
    EXPECT_EQ(editor()->text(), QStringLiteral("<ul><li>one</li>"));
}

TEST_F(ClosingAndCompletion, ClosesAndCompletesInALongLine)
{
    turnOn(true, true);
    QString line = QStringLiteral("<body><div class=a>");
    for (int i = 0; i < 9000; ++i)
        line += QStringLiteral("<p>word <b>bold</b> and <i>more</i> words</p><br>");
    const QString tail = QStringLiteral("<ul><li>last");
    for (PageEditor* page : window->findChildren<PageEditor*>()) {
        SCOPED_TRACE(page->objectName().toStdString());
        setOn(page, line + tail + line, int(line.size() + tail.size()));
        ASSERT_GT(page->joinCount(), 100);
        QTest::keyClicks(page, QStringLiteral("</"));
        EXPECT_EQ(page->text(), line + tail + QStringLiteral("</li>") + line);
        // At the line's end, the div is open before 450 000 characters of
        // closed elements, within the search's reach.
        setOn(page, line, int(line.size()));
        QTest::keyClicks(page, QStringLiteral("</"));
        EXPECT_EQ(page->text().mid(line.size()), QStringLiteral("</div>"));
        // A name completed there, across the joins' pieces.
        setOn(page, line + line, int(line.size()));
        QTest::keyClicks(page, QStringLiteral("<blockq"));
        EXPECT_EQ(names(page), QStringList{QStringLiteral("blockquote")});
        QTest::keyClick(page, Qt::Key_Tab);
        EXPECT_EQ(page->text(), line + QStringLiteral("<blockquote") + line);
    }
}

struct Listing {
    const char* before;
    const char* typed;
    std::vector<const char*> names;  // the list shown; none: not shown
};

const Listing kListings[] = {
    {"", "<d", {"data", "datalist", "dd", "del", "details", "dfn", "dialog", "div", "dl", "dt"}},
    {"<p>", "<ta", {"table"}},
    {"a ", "<blin", {"blink"}},               // an older one the commands write
    {"", "<marq", {"marquee"}},               // a custom tag's
    {"<p>", "</ta", {"table"}},
    {"<p>", "<T", {"Table", "Tbody", "Td", "Template", "Textarea", "Tfoot", "Th", "Thead", "Time", "Title", "Tr", "Track", "Tt"}},
    {"<div", " cl", {"class"}},
    {"<img", " sr", {"src", "srcset"}},
    {"<td align=left", " rows", {"rowspan"}},
    {"<table\n  border=1\n", " cellp", {"cellpadding"}},
    {"<FONT", " CO", {"COLOR", "CONTENTEDITABLE"}},
    {"<script>", "</", {"script"}},
    {"<style>", "</s", {"style"}},
    // Where no name goes: none.
    {"", "<zz", {}},
    {"<!-- ", "<d", {}},
    {"<script>", "<d", {}},
    {"<style>a", " c", {}},
    {"<a href=\"x", " c", {}},
    {"</div", " c", {}},
    {"text", " c", {}},
    {"<p>", "<ta>", {}},                      // ">" cannot go on with a name
    {"<p>", "<ta ", {"accesskey", "autocapitalize", "autofocus", "class", "contenteditable", "dir",
                      "draggable", "enterkeyhint", "hidden", "id", "inert", "inputmode", "is", "lang",
                      "nonce", "onblur", "onchange", "onclick", "ondblclick", "onfocus", "oninput",
                      "onkeydown", "onkeypress", "onkeyup", "onload", "onmousedown", "onmousemove",
                      "onmouseout", "onmouseover", "onmouseup", "onsubmit", "popover", "role",
                      "spellcheck", "style", "tabindex", "title", "translate"}},
};

TEST_F(ClosingAndCompletion, TheListShowsTheNamesThatGoOnFromWhatIsTyped)
{
    turnOn(false, true);
    for (const Listing& l : kListings) {
        SCOPED_TRACE(std::string(l.before) + "|" + l.typed);
        typeAfter(QString::fromUtf8(l.before), QString::fromUtf8(l.typed));
        QStringList expected;
        for (const char* n : l.names)
            expected.push_back(QString::fromUtf8(n));
        EXPECT_EQ(names(), expected);
        EXPECT_EQ(editor()->text(), QString::fromUtf8(l.before) + QString::fromUtf8(l.typed));
        if (listShown()) {
            EXPECT_EQ(QApplication::focusWidget(), editor());
            EXPECT_EQ(list()->currentRow(), 0);
        }
        QTest::keyClick(editor(), Qt::Key_Escape);
        EXPECT_FALSE(listShown());
    }
}

struct Accepting {
    const char* typed;
    std::vector<int> keys;  // then
    int tagCase;
    const char* after;  // the page
};

const Accepting kAccepting[] = {
    {"<ta", {Qt::Key_Tab}, 2, "<table"},
    {"<ta", {Qt::Key_Return}, 2, "<table"},
    {"<ta", {Qt::Key_Enter}, 2, "<table"},
    {"<TA", {Qt::Key_Tab}, 2, "<TABLE"},
    {"<Ta", {Qt::Key_Tab}, 2, "<Table"},
    {"<ta", {Qt::Key_Tab}, 0, "<TABLE"},
    {"<TA", {Qt::Key_Tab}, 1, "<table"},
    {"<d", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, 2, "<dd"},
    {"<d", {Qt::Key_Down, Qt::Key_Up, Qt::Key_Tab}, 2, "<data"},
    {"<d", {Qt::Key_PageDown, Qt::Key_Tab}, 2, "<dl"},
    {"<img al", {Qt::Key_Tab}, 2, "<img align"},
    {"<IMG AL", {Qt::Key_Down, Qt::Key_Tab}, 2, "<IMG ALT"},
    // Escape closes it, and then the keys are the page's again.
    {"<ta", {Qt::Key_Escape, Qt::Key_Return}, 2, "<ta\n"},
    {"<ta", {Qt::Key_Escape, Qt::Key_Tab}, 2, "<ta\t"},
    // A key that cannot go on with a name is typed, and closes it.
    {"<ta", {Qt::Key_Greater}, 2, "<ta>"},
    {"<ta", {Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_Return}, 2, "\n"},
    // A name typed whole: Enter takes it as it stands.
    {"<p", {Qt::Key_Return, Qt::Key_Greater}, 2, "<p>"},
    // Backspace within the name keeps it open.
    {"<tab", {Qt::Key_Backspace, Qt::Key_Tab}, 2, "<table"},
};

TEST_F(ClosingAndCompletion, EnterOrTabPutsTheChosenNameInEscapeClosesTheList)
{
    turnOn(false, true);
    for (const Accepting& a : kAccepting) {
        SCOPED_TRACE(a.typed);
        setTagCase(a.tagCase);
        typeAfter(QString(), QString::fromUtf8(a.typed));
        ASSERT_TRUE(listShown());
        for (int key : a.keys) {
            if (key == Qt::Key_Greater)
                QTest::keyClicks(editor(), QStringLiteral(">"));
            else
                QTest::keyClick(editor(), Qt::Key(key));
        }
        EXPECT_EQ(editor()->text(), QString::fromUtf8(a.after));
        EXPECT_EQ(editor()->caretPosition(), int(strlen(a.after)));
        EXPECT_FALSE(listShown());
    }
}

TEST_F(ClosingAndCompletion, KeysTypedFastThroughTheListAreAllTyped)
{
    turnOn(false, true);
    setPage(QStringLiteral("<body>\n"), 7);
    // Queued before any is handled, as keys come from a fast typist.
    const QString keys = QStringLiteral("<table border=1><tr><td>a cell</td></tr></table>");
    for (QChar c : keys)
        QCoreApplication::postEvent(editor(), new QKeyEvent(QEvent::KeyPress, 0, Qt::NoModifier, QString(c)));
    QCoreApplication::processEvents();
    EXPECT_EQ(editor()->text(), QStringLiteral("<body>\n") + keys);
    EXPECT_EQ(QApplication::focusWidget(), editor());
    // With an end tag put in, what is typed after it stays as typed.
    action(QStringLiteral("closetags"))->trigger();
    setPage(QStringLiteral("<p>"), 3);
    QTest::keyClicks(editor(), QStringLiteral("<em>x</em>y"));
    EXPECT_EQ(editor()->text(), QStringLiteral("<p><em>x</em>em>y"));
}

TEST_F(ClosingAndCompletion, ACompletionIsOneStepUndoneAlone)
{
    turnOn(true, true);
    typeAfter(QStringLiteral("<p>"), QStringLiteral("<tab"));
    QTest::keyClick(editor(), Qt::Key_Tab);
    QTest::keyClicks(editor(), QStringLiteral(" cel"));
    ASSERT_EQ(names(), (QStringList{QStringLiteral("cellpadding"), QStringLiteral("cellspacing")}));
    QTest::keyClick(editor(), Qt::Key_Down);
    QTest::keyClick(editor(), Qt::Key_Tab);
    ASSERT_EQ(editor()->text(), QStringLiteral("<p><table cellspacing"));
    undoEdit();
    EXPECT_EQ(editor()->text(), QStringLiteral("<p><table cel"));
    EXPECT_EQ(editor()->selLength(), 0);
    EXPECT_EQ(editor()->caretPosition(), 13);
    undoEdit();
    EXPECT_EQ(editor()->text(), QStringLiteral("<p><table"));
    undoEdit();
    EXPECT_EQ(editor()->text(), QStringLiteral("<p><tab"));
}

TEST_F(ClosingAndCompletion, ANameTakenAsTypedMakesNoStep)
{
    turnOn(false, true);
    typeAfter(QString(), QStringLiteral("<p"));
    QTest::keyClick(editor(), Qt::Key_Return);
    ASSERT_EQ(editor()->text(), QStringLiteral("<p"));
    undoEdit();
    EXPECT_EQ(editor()->text(), QString());
}

TEST_F(ClosingAndCompletion, TheListIsInThePagesPaletteAndAcceptsAClick)
{
    turnOn(false, true);
    QPalette dark = editor()->palette();
    dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::Text, QColor(0xe0, 0xe0, 0xe0));
    editor()->setPalette(dark);
    typeAfter(QString(), QStringLiteral("<ti"));
    ASSERT_TRUE(listShown());
    EXPECT_EQ(list()->palette().color(QPalette::Base), dark.color(QPalette::Base));
    EXPECT_EQ(list()->palette().color(QPalette::Text), dark.color(QPalette::Text));
    EXPECT_FALSE(list()->isActiveWindow());
    const QRect second = list()->visualItemRect(list()->item(1));
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(editor()->text(), QStringLiteral("<title"));
    EXPECT_FALSE(listShown());
}

TEST_F(ClosingAndCompletion, TheListClosesWhenTheCaretLeavesTheName)
{
    turnOn(false, true);
    typeAfter(QStringLiteral("abc "), QStringLiteral("<ta"));
    ASSERT_TRUE(listShown());
    QTest::keyClick(editor(), Qt::Key_Home);
    EXPECT_FALSE(listShown());
    QTest::keyClick(editor(), Qt::Key_Return);
    EXPECT_EQ(editor()->text(), QStringLiteral("\nabc <ta"));

    // Typing at the foot of a long page scrolls it, and the list follows;
    // scrolling it apart from a key closes the list.
    QString lines;
    for (int i = 0; i < 300; ++i)
        lines += QStringLiteral("<p>line</p>\n");
    typeAfter(lines, QStringLiteral("<blockq"));
    ASSERT_TRUE(listShown());
    const QRect caret = editor()->cursorRect();
    EXPECT_TRUE(editor()->viewport()->rect().contains(caret));
    EXPECT_LE(std::abs(list()->geometry().top() - editor()->viewport()->mapToGlobal(caret.bottomLeft()).y()), 4);
    editor()->verticalScrollBar()->setValue(0);
    EXPECT_FALSE(listShown());
    EXPECT_EQ(editor()->text(), lines + QStringLiteral("<blockq"));
}

}  // namespace

/*
 * Tests the Body dialog, which builds a Body tag from ticked rows of picture and colour boxes and
 * puts it around the selection. The dialog is not modal, so a test opens it, works on its widgets
 * directly and reads the editor afterwards; just the file dialog behind Command3 needs an answer
 * queued beforehand. One dialog object is hidden and shown again, so ticks and texts carry over
 * between openings.
 */
#include "gui/MainWindowFixture.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>

namespace {

class BodyDialogTest : public MainWindowTest {
protected:
    // Opening returns at once with the dialog still on screen, so callers can keep the pointer and
    // drive it step by step. Calling this again after a close gives the same object.
    QDialog* openBody()
    {
        action("Body")->trigger();
        auto* body = find<QDialog>("bodyform");
        EXPECT_TRUE(body && body->isVisible());
        return body;
    }
    template <typename T>
    T* in(QWidget* form, const char* name) const
    {
        T* w = form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    QColor preview(QWidget* body, const char* panel) const
    {
        return in<QLabel>(body, panel)->palette().color(QPalette::Window);
    }
};

TEST_F(BodyDialogTest, OkayWrapsTheSelectionInAPlainBody)
{
    // The caret ends behind the closing tag: 1 + 6 for the opening tag + 2 for the text + 7 for
    // the closing tag = 16.
    setPage("axyb", 1, 2);
    QDialog* body = openBody();
    EXPECT_FALSE(body->isModal());
    EXPECT_EQ(body->windowTitle(), "Body");
    QTest::mouseClick(in<QPushButton>(body, "Command1"), Qt::LeftButton);
    EXPECT_FALSE(body->isVisible());
    EXPECT_EQ(editor()->text(), "a<Body>xy</Body>b");
    EXPECT_EQ(editor()->selStart(), 16);
    EXPECT_EQ(editor()->selLength(), 0);
}

// A tagCase of 0 makes tag and attribute names upper case and leaves values alone, so p.gif and
// 0a0a0a stay lower case. A # is put before a colour whatever the box holds, which is why a typed
// #0a0a0a comes out with two. The rows left untouched supply their starting colours.
TEST_F(BodyDialogTest, EveryTickedRowGoesInAsTypedAndTheCaseSettingFoldsItsNames)
{
    window->core().options().tagCase = 0;
    setPage("");
    QDialog* body = openBody();
    for (const char* check : {"Check1", "Check2", "Check3", "Check4", "Check5"})
        in<QCheckBox>(body, check)->setChecked(true);
    QTest::keyClicks(in<QLineEdit>(body, "Text1"), "p.gif");
    QLineEdit* text = in<QLineEdit>(body, "Text3");
    text->clear();
    QTest::keyClicks(text, "#0a0a0a");
    // Enter in a box is the default button's.
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_FALSE(body->isVisible());
    EXPECT_EQ(editor()->text(), "<BODY BACKGROUND=p.gif BGCOLOR=#AAAAAA TEXT=##0a0a0a "
                                "LINK=#0000FF VLINK=#FF00FF></BODY>");
}

TEST_F(BodyDialogTest, BoxesAndTicksLastForTheWholeRun)
{
    setPage("");
    QDialog* body = openBody();
    in<QCheckBox>(body, "Check4")->setChecked(true);
    in<QLineEdit>(body, "Text4")->setText("123456");
    QTest::mouseClick(in<QPushButton>(body, "Command1"), Qt::LeftButton);
    EXPECT_EQ(editor()->text(), "<Body link=#123456></Body>");

    EXPECT_EQ(openBody(), body);
    EXPECT_TRUE(in<QCheckBox>(body, "Check4")->isChecked());
    EXPECT_EQ(in<QLineEdit>(body, "Text4")->text(), "123456");
    in<QCheckBox>(body, "Check5")->setChecked(true);
    // Esc cancels: hidden, nothing written, the boxes kept.
    QTest::keyClick(in<QLineEdit>(body, "Text4"), Qt::Key_Escape);
    EXPECT_FALSE(body->isVisible());
    EXPECT_EQ(editor()->text(), "<Body link=#123456></Body>");

    EXPECT_EQ(openBody(), body);
    EXPECT_TRUE(in<QCheckBox>(body, "Check5")->isChecked());
    QTest::mouseClick(in<QPushButton>(body, "Command2"), Qt::LeftButton);
    EXPECT_FALSE(body->isVisible());
    EXPECT_EQ(editor()->text(), "<Body link=#123456></Body>");
}

// The text is read as pairs of hex digits. In ZZ8000 the pair ZZ counts as 0 and 80 as 128; in
// ABCDE the lone last digit E counts as 14. Short or bad input therefore still gives a colour.
TEST_F(BodyDialogTest, PreviewsFollowTheirColourBoxes)
{
    QDialog* body = openBody();
    EXPECT_EQ(preview(body, "SSPanel1"), QColor(0xAA, 0xAA, 0xAA));
    EXPECT_EQ(preview(body, "SSPanel2"), QColor(0, 0, 0));
    EXPECT_EQ(preview(body, "SSPanel3"), QColor(0, 0, 255));
    EXPECT_EQ(preview(body, "SSPanel4"), QColor(255, 0, 255));

    QLineEdit* background = in<QLineEdit>(body, "Text2");
    background->clear();
    QTest::keyClicks(background, "ZZ8000");
    EXPECT_EQ(preview(body, "SSPanel1"), QColor(0, 128, 0));
    in<QLineEdit>(body, "Text3")->setText("ff00ff");
    EXPECT_EQ(preview(body, "SSPanel2"), QColor(255, 0, 255));
    in<QLineEdit>(body, "Text4")->setText("ABCDE");
    EXPECT_EQ(preview(body, "SSPanel3"), QColor(171, 205, 14));
    // The other rows keep their own colours.
    EXPECT_EQ(preview(body, "SSPanel4"), QColor(255, 0, 255));
}

TEST_F(BodyDialogTest, BrowsePutsTheFileTitleInThePictureBox)
{
    writeFile("back.gif", "GIF89a");
    QDialog* body = openBody();
    QString title;
    QStringList filters;
    // QFileDialog::accept is protected, so it is called by name through the meta-object. The
    // lookup of fileNameEdit works with Qt's own file dialog and not with a native one. The full
    // path chosen here must end up in the box as back.gif, without ticking the row.
    whenModal([&, name = path("back.gif")](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_TRUE(dialog);
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        dialog->setDirectory(QFileInfo(name).absolutePath());
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText(QFileInfo(name).fileName());
        QMetaObject::invokeMethod(dialog, "accept");
    });
    QTest::mouseClick(in<QPushButton>(body, "Command3"), Qt::LeftButton);
    EXPECT_EQ(in<QLineEdit>(body, "Text1")->text(), "back.gif");
    EXPECT_FALSE(in<QCheckBox>(body, "Check1")->isChecked());
    EXPECT_EQ(title, "Insert Image...");
    EXPECT_EQ(filters, QStringList({"All Picture Files (*.gif *.jpg *.bmp)", "All files (*)"}));

    // A cancelled file dialog leaves the box alone.
    whenModal([](QWidget* w) { QMetaObject::invokeMethod(w, "reject"); });
    QTest::mouseClick(in<QPushButton>(body, "Command3"), Qt::LeftButton);
    EXPECT_EQ(in<QLineEdit>(body, "Text1")->text(), "back.gif");
    EXPECT_TRUE(body->isVisible());
}

}  // namespace

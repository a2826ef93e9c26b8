/*
 * Tests the colour picker that the Body dialog opens from its four select buttons. A select click
 * loads one colour box into three bars, the bars drive hex labels and a sample panel, and Okay
 * writes six hex digits back into that box, which recolours its preview. Neither window is modal,
 * so both stay usable together and the picker can be retargeted, cancelled, closed or left open
 * after the Body dialog is hidden.
 */
#include "gui/MainWindowFixture.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>

namespace {

class ColourPickerTest : public MainWindowTest {
protected:
    // The base SetUp comes first because the Body action needs its window. The ASSERT keeps a test
    // body from running with a null dialog.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        action("Body")->trigger();
        body = find<QDialog>("bodyform");
        ASSERT_TRUE(body);
    }
    template <typename T>
    static T* in(QWidget* form, const QString& name)
    {
        T* w = form->findChild<T*>(name);
        EXPECT_TRUE(w) << name.toStdString();
        return w;
    }
    QLineEdit* box(const char* name) const { return in<QLineEdit>(body, name); }
    // Works for a first opening, for showing a hidden picker again and for retargeting an open
    // one; tests compare the returned pointers to tell reuse from a new object.
    QDialog* select(const char* button)
    {
        QTest::mouseClick(in<QPushButton>(body, button), Qt::LeftButton);
        auto* picker = find<QDialog>("selectcolour");
        EXPECT_TRUE(picker && picker->isVisible());
        return picker;
    }
    static QScrollBar* bar(QWidget* picker, int i) { return in<QScrollBar>(picker, QStringLiteral("HScroll%1").arg(i)); }
    // Label1 is the heading, so the red, green and blue digits are in Label2 to Label4, one number
    // above the matching bar.
    static QStringList labels(QWidget* picker)
    {
        QStringList l;
        for (int i = 2; i <= 4; ++i)
            l << in<QLabel>(picker, QStringLiteral("Label%1").arg(i))->text();
        return l;
    }
    static QColor colourOf(QWidget* form, const char* panel)
    {
        return in<QLabel>(form, panel)->palette().color(QPalette::Window);
    }
    static void okay(QWidget* picker)
    {
        QTest::mouseClick(in<QPushButton>(picker, "Command1"), Qt::LeftButton);
    }
    // Qt holds back deleteLater until control returns to a suitable event loop, which does not
    // happen inside a test body. Sending the DeferredDelete events by hand makes the deletion take
    // place now.
    static void flushDeletes()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QDialog* body = nullptr;
};

// Each "Select..." reads its own box and Okay writes only into that box.
struct SelectCase {
    const char* button;
    const char* box;
    const char* preview;
    const char* typed;  // nullptr keeps the start text
    const char* heading;
    int red, green, blue;
    const char* labels;
    const char* written;
};

std::ostream& operator<<(std::ostream& os, const SelectCase& c) { return os << c.button; }

// The expected text is the normalised colour, not what was typed: ZZ8000 is read as 0, 128, 0 and
// written as 008000, while ABCDE gains a digit and becomes ABCD0E.
const SelectCase kSelectCases[] = {
    {"Command4", "Text2", "SSPanel1", "ZZ8000", "Select background colour", 0, 128, 0,
     "00 80 00", "008000"},
    {"Command5", "Text3", "SSPanel2", "ABCDE", "Select text colour", 171, 205, 14, "AB CD 0E",
     "ABCD0E"},
    {"Command6", "Text4", "SSPanel3", nullptr, "Select link colour", 0, 0, 255, "00 00 FF",
     "0000FF"},
    {"Command7", "Text5", "SSPanel4", "ff00ff", "Select visited link colour", 255, 0, 255,
     "FF 00 FF", "FF00FF"},
};

class SelectTest : public ColourPickerTest, public ::testing::WithParamInterface<SelectCase> {};

TEST_P(SelectTest, PickerStartsAtTheBoxAndOkayWritesItBack)
{
    const SelectCase& c = GetParam();
    if (c.typed)
        box(c.box)->setText(c.typed);
    // Taken after the case's own text is set and before the picker opens. The later loop walks the
    // same four names and counts the skipped box too, so that before[i] stays in step.
    QStringList before;
    for (const char* b : {"Text2", "Text3", "Text4", "Text5"})
        before << box(b)->text();

    QDialog* picker = select(c.button);
    EXPECT_FALSE(picker->isModal());
    EXPECT_EQ(picker->windowTitle(), "Select colour");
    EXPECT_EQ(in<QLabel>(picker, "Label1")->text(), c.heading);
    EXPECT_EQ(bar(picker, 1)->value(), c.red);
    EXPECT_EQ(bar(picker, 2)->value(), c.green);
    EXPECT_EQ(bar(picker, 3)->value(), c.blue);
    EXPECT_EQ(labels(picker).join(' '), c.labels);
    EXPECT_EQ(colourOf(picker, "SSPanel1"), QColor(c.red, c.green, c.blue));

    okay(picker);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(box(c.box)->text(), c.written);
    EXPECT_EQ(colourOf(body, c.preview), QColor(c.red, c.green, c.blue));
    int i = 0;
    for (const char* b : {"Text2", "Text3", "Text4", "Text5"}) {
        if (QLatin1String(b) != QLatin1String(c.box)) {
            EXPECT_EQ(box(b)->text(), before[i]) << b;
        }
        ++i;
    }
    // Choosing a colour ticks nothing.
    for (const char* check : {"Check2", "Check3", "Check4", "Check5"})
        EXPECT_FALSE(in<QCheckBox>(body, check)->isChecked()) << check;
}

INSTANTIATE_TEST_SUITE_P(Rows, SelectTest, ::testing::ValuesIn(kSelectCases));

TEST_F(ColourPickerTest, BarsShowTwoUpperCaseDigitsAndMixTheSample)
{
    QDialog* picker = select("Command6");
    // Single digits are padded, so 10 shows as 0A. Each change must reach both the labels and the
    // sample straight away, before Okay.
    bar(picker, 1)->setValue(10);
    EXPECT_EQ(labels(picker), QStringList({"0A", "00", "FF"}));
    EXPECT_EQ(colourOf(picker, "SSPanel1"), QColor(10, 0, 255));
    bar(picker, 2)->setValue(171);
    bar(picker, 3)->setValue(0);
    EXPECT_EQ(labels(picker), QStringList({"0A", "AB", "00"}));
    EXPECT_EQ(colourOf(picker, "SSPanel1"), QColor(10, 171, 0));
    // The bars hold every component within 0 to 255.
    bar(picker, 1)->setValue(300);
    bar(picker, 2)->setValue(-4);
    EXPECT_EQ(labels(picker), QStringList({"FF", "00", "00"}));
    bar(picker, 1)->setValue(10);
    okay(picker);
    EXPECT_EQ(box("Text4")->text(), "0A0000");
    EXPECT_EQ(colourOf(body, "SSPanel3"), QColor(10, 0, 0));
}

TEST_F(ColourPickerTest, CancelWritesNothingAndTheNextSelectStartsFromTheBox)
{
    QDialog* picker = select("Command6");
    bar(picker, 1)->setValue(200);
    QTest::mouseClick(in<QPushButton>(picker, "Command2"), Qt::LeftButton);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(box("Text4")->text(), "0000FF");

    // The cancelled picker is the same object, yet its red bar is back at 0 from the box text
    // 0000FF, not at the 200 left on it.
    EXPECT_EQ(select("Command6"), picker);
    EXPECT_EQ(bar(picker, 1)->value(), 0);
    QTest::keyClick(picker, Qt::Key_Escape);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(box("Text4")->text(), "0000FF");
}

// Unlike Okay and Cancel, the close box destroys the picker, but the deletion is deferred.
// Clicking the button directly avoids select(), whose lookup could find the dying picker while
// both exist. Once the deletes are flushed, the QPointer must be null and the lookup can find just
// the new one.
TEST_F(ColourPickerTest, CloseBoxDiscardsThePickerAndTheNextSelectMakesAFreshOne)
{
    QDialog* first = select("Command6");
    QPointer<QDialog> old = first;
    bar(first, 1)->setValue(200);
    first->close();
    EXPECT_EQ(box("Text4")->text(), "0000FF");

    // Straight after the close box, before the old one has gone.
    QTest::mouseClick(in<QPushButton>(body, "Command7"), Qt::LeftButton);
    flushDeletes();
    EXPECT_FALSE(old);
    QDialog* second = find<QDialog>("selectcolour");
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(in<QLabel>(second, "Label1")->text(), "Select visited link colour");
    EXPECT_EQ(labels(second), QStringList({"FF", "00", "FF"}));
    okay(second);
    EXPECT_EQ(box("Text5")->text(), "FF00FF");
    EXPECT_EQ(box("Text4")->text(), "0000FF");
}

TEST_F(ColourPickerTest, AnOpenPickerIsRetargeted)
{
    QDialog* picker = select("Command6");
    // This change belongs to the link colour and is dropped when the picker moves to the
    // background box. The bars reload from AAAAAA, so raising red to 255 gives FFAAAA.
    bar(picker, 3)->setValue(1);
    EXPECT_EQ(select("Command4"), picker);
    EXPECT_EQ(in<QLabel>(picker, "Label1")->text(), "Select background colour");
    EXPECT_EQ(labels(picker), QStringList({"AA", "AA", "AA"}));
    bar(picker, 1)->setValue(255);
    okay(picker);
    EXPECT_EQ(box("Text2")->text(), "FFAAAA");
    EXPECT_EQ(box("Text4")->text(), "0000FF");
}

// The picker keeps its target box after the Body dialog is cancelled. Raising green from 000000
// writes 00FF00 into the hidden dialog, and the colour reaches the tag once its row is ticked.
TEST_F(ColourPickerTest, APickerLeftOpenFillsTheHiddenBodyDialog)
{
    QDialog* picker = select("Command5");
    QTest::mouseClick(in<QPushButton>(body, "Command2"), Qt::LeftButton);
    ASSERT_FALSE(body->isVisible());
    EXPECT_TRUE(picker->isVisible());
    bar(picker, 2)->setValue(255);
    okay(picker);
    EXPECT_FALSE(body->isVisible());

    action("Body")->trigger();
    EXPECT_TRUE(body->isVisible());
    EXPECT_EQ(box("Text3")->text(), "00FF00");
    EXPECT_EQ(colourOf(body, "SSPanel2"), QColor(0, 255, 0));
    in<QCheckBox>(body, "Check3")->setChecked(true);
    setPage("");
    QTest::mouseClick(in<QPushButton>(body, "Command1"), Qt::LeftButton);
    EXPECT_EQ(editor()->text(), "<Body text=#00FF00></Body>");
}

}  // namespace

/*
 * Collects a picture file and four colours in a modeless dialog and hands the tags built from them
 * to the callback given at construction. The four colour rows share one array, and their order
 * ties together the captions, the previews, the picker's target numbers and fields(). Text
 * reaching a colour box, typed or picked, fires textChanged and so repaints that row's preview.
 * One picker serves all the rows and is made on first need. Okay hides the dialog before it
 * inserts; Cancel and Esc only hide it.
 */
#include "gui/dialogs/BodyDialog.h"

#include "core/builders/ColourText.h"
#include "gui/dialogs/TitleRoom.h"
#include "gui/widgets/ColourPicker.h"
#include "gui/widgets/FileChoice.h"
#include "gui/widgets/Named.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Turns autoDefault off, which Qt switches on for push buttons inside a dialog; otherwise a
// focused Browse, Select or Cancel button would take Enter away from Okay.
QPushButton* makeButton(const char* name, const char* caption, QWidget* parent)
{
    auto* b = named(new QPushButton(QString::fromLatin1(caption), parent), name);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

BodyDialog::BodyDialog(QWidget* parent, Insert insert)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      insert_(std::move(insert))
{
    setObjectName(QStringLiteral("bodyform"));
    setWindowTitle(QStringLiteral("Body"));
    setModal(false);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    const int boxWidth = fontMetrics().horizontalAdvance(QStringLiteral("WWWWWWWWWWWW"));

    pictureCheck_ = new QCheckBox(QStringLiteral("Background picture"), this);
    pictureCheck_->setObjectName(QStringLiteral("Check1"));
    pictureBox_ = new QLineEdit(this);
    pictureBox_->setObjectName(QStringLiteral("Text1"));
    pictureBox_->setMinimumWidth(boxWidth);
    QPushButton* browseButton = makeButton("Command3", "Browse...", this);
    grid->addWidget(pictureCheck_, 0, 0);
    grid->addWidget(pictureBox_, 0, 1, 1, 2);
    grid->addWidget(browseButton, 0, 3);
    connect(browseButton, &QPushButton::clicked, this, &BodyDialog::browse);

    struct RowText {
        const char* caption;
        const char* start;
        const char* heading;
    };
    // The order is relied on elsewhere: fields() reads row 0 as background, 1 as text, 2 as link
    // and 3 as visited link. The rows keep the heading pointers after this array is gone, which
    // works because they point at string literals.
    const RowText texts[4] = {
        {"Background colour", "AAAAAA", "Select background colour"},
        {"Text colour", "000000", "Select text colour"},
        {"Link colour", "0000FF", "Select link colour"},
        {"Visited link colour", "FF00FF", "Select visited link colour"},
    };
    // Names count on from the picture row, which has Check1 and Text1: row 0 gets Check2, Text2,
    // SSPanel1 and Command4, row 3 gets Check5, Text5, SSPanel4 and Command7.
    for (int i = 0; i < 4; ++i) {
        ColourRow& row = rows_[i];
        row.heading = texts[i].heading;
        row.check = new QCheckBox(QString::fromLatin1(texts[i].caption), this);
        row.check->setObjectName(QStringLiteral("Check%1").arg(i + 2));
        row.box = new QLineEdit(QString::fromLatin1(texts[i].start), this);
        row.box->setObjectName(QStringLiteral("Text%1").arg(i + 2));
        row.preview = new QLabel(this);
        row.preview->setObjectName(QStringLiteral("SSPanel%1").arg(i + 1));
        row.preview->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        row.preview->setAutoFillBackground(true);
        row.preview->setFixedSize(36, row.box->sizeHint().height());
        // The bytes behind constData() last only until this statement ends, so the name must be
        // copied within the call and the pointer not kept.
        QPushButton* select =
            makeButton(QStringLiteral("Command%1").arg(i + 4).toLatin1().constData(),
                       "Select...", this);
        grid->addWidget(row.check, i + 1, 0);
        grid->addWidget(row.box, i + 1, 1);
        grid->addWidget(row.preview, i + 1, 2);
        grid->addWidget(select, i + 1, 3);
        connect(row.box, &QLineEdit::textChanged, this, [this, i] { showPreview(i); });
        connect(select, &QPushButton::clicked, this, [this, i] { selectColour(i); });
        // The start text was set before textChanged was connected, so the first preview has to be
        // painted by hand.
        showPreview(i);
    }

    auto* okay = new QPushButton(QStringLiteral("Okay"), this);
    okay->setObjectName(QStringLiteral("Command1"));
    okay->setDefault(true);
    QPushButton* cancel = makeButton("Command2", "Cancel", this);
    connect(okay, &QPushButton::clicked, this, &BodyDialog::okay);
    // Esc comes through reject(), which only hides.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(okay);
    buttons->addWidget(cancel);
    buttons->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    files_ = fileDialogFor(this, QStringLiteral("Insert Image..."), pictureFilter());

    setFixedSize(sizeWithTitleRoom(this));
}

// Passes on the text of each box even when its check box is clear; the flag beside it tells the
// two cases apart.
BodyFields BodyDialog::fields() const
{
    BodyFields f;
    f.picture = pictureCheck_->isChecked();
    f.pictureFile = pictureBox_->text();
    f.background = rows_[0].check->isChecked();
    f.backgroundColour = rows_[0].box->text();
    f.text = rows_[1].check->isChecked();
    f.textColour = rows_[1].box->text();
    f.link = rows_[2].check->isChecked();
    f.linkColour = rows_[2].box->text();
    f.visited = rows_[3].check->isChecked();
    f.visitedColour = rows_[3].box->text();
    return f;
}

// Targets are the numbers in the box names, two above the row index: target 4 writes Text4, the
// link colour in rows_[2]. Other targets are ignored. The preview follows through textChanged.
void BodyDialog::fillColour(int target, const QString& text)
{
    if (target >= 2 && target <= 5)
        rows_[target - 2].box->setText(text);
}

void BodyDialog::showPreview(int row)
{
    const ColourValues c = splitColourText(rows_[row].box->text());
    QLabel* preview = rows_[row].preview;
    QPalette palette = preview->palette();
    palette.setColor(QPalette::Window, QColor(c.red, c.green, c.blue));
    preview->setPalette(palette);
}

void BodyDialog::browse()
{
    chooseFileInto(files_, pictureBox_);
}

// A picker that is already open is reused and pointed at the new row, so its next choice goes
// there and no longer to the row it was opened for.
void BodyDialog::selectColour(int row)
{
    if (!picker_) {
        // The picker may outlive this dialog's showing, never the main window.
        picker_ = new ColourPicker(parentWidget() ? parentWidget() : this);
        connect(picker_, &ColourPicker::chosen, this, &BodyDialog::fillColour);
        // Cleared as soon as the picker reports itself discarded; the QPointer alone would only
        // become null on destruction, and a click before that would reuse the old one.
        connect(picker_, &ColourPicker::discarded, this, [this] { picker_ = nullptr; });
    }
    picker_->setHeading(QString::fromLatin1(rows_[row].heading));
    // Must match the offset fillColour() takes off again: row 2 goes out as target 4 and comes
    // back as row 2.
    picker_->setColourTarget(row + 2);
    picker_->setColour(splitColourText(rows_[row].box->text()));
    picker_->show();
    picker_->raise();
    picker_->activateWindow();
}

// Both accept() and reject() end here, so Okay, Cancel and Esc share the hand-back of the
// keyboard.
void BodyDialog::done(int result)
{
    QDialog::done(result);
    if (parentWidget())
        parentWidget()->activateWindow();
}

// Hiding comes first: accept() runs done(), which activates the parent window, and the insertion
// then works with the page's window in front. The boxes stay readable after hiding, so fields()
// can follow.
void BodyDialog::okay()
{
    accept();
    insert_(buildBodyTags(fields()));
}

ColourPicker* BodyDialog::picker() const
{
    return picker_;
}

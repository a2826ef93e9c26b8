/*
 * Offers the editor font, tag and key choices on two tabs and writes each choice into the host's
 * settings in memory at once, so Okay has only to save them and Cancel has to undo them. run() is
 * the way in: it takes a snapshot of the values, sets the controls from them and then waits in
 * exec(). From there okay() saves and has the settings applied, while reject() puts the snapshot
 * back. Where a control is set to something that must not be stored, its signals are blocked,
 * since the choice handlers write whatever they are told. The example label follows the font
 * choices through three small setters.
 */
#include "gui/dialogs/PrefsDialog.h"

#include "core/settings/SettingsStore.h"
#include "gui/dialogs/DialogHost.h"
#include "gui/dialogs/TitleRoom.h"
#include "gui/editor/PageEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <functional>
#include <vector>

namespace {

// In points and in rising order: back() is taken as the largest when the sample is sized. A size
// button's index is its index here.
constexpr std::array<int, 3> kSizes = {8, 10, 12};

template <typename W>
W* named(W* w, const QString& name)
{
    w->setObjectName(name);
    return w;
}

// A frame of option buttons named `array`_0, `array`_1, ...
template <std::size_t N>
QGroupBox* optionFrame(const QString& title, const QString& array, const QStringList& captions,
                       std::array<QRadioButton*, N>& buttons, QWidget* parent)
{
    // `captions` needs at least N entries, as N comes from the button array alone. The index of a
    // button is also the value stored for it, so the captions must keep the order of the stored
    // numbers. Each call makes its own frame, and as radio buttons exclude only those with the
    // same parent, the groups do not disturb each other. With "Option5", the second button is
    // named "Option5_1".
    auto* frame = new QGroupBox(title, parent);
    auto* column = new QVBoxLayout(frame);
    for (std::size_t i = 0; i < N; ++i) {
        buttons[i] = named(new QRadioButton(captions.at(int(i)), frame),
                           QStringLiteral("%1_%2").arg(array).arg(i));
        column->addWidget(buttons[i]);
    }
    return frame;
}

// The button whose index is the stored value. A value outside the buttons'
// range is shown as the button that insertions treat it like (`fallback`),
// without writing that index back: the stored value stays until the user
// picks a button.
template <std::size_t N>
void selectByIndex(const std::array<QRadioButton*, N>& buttons, int value, std::size_t fallback)
{
    // With three buttons and fallback 2, a value of 1 checks the second button with its signals
    // on, while 7 or -1 checks the third in silence.
    if (value >= 0 && std::size_t(value) < N) {
        buttons[std::size_t(value)]->setChecked(true);
        return;
    }
    // Checking one button unchecks another, so all of them are silenced, not just the fallback.
    // The blockers restore the signals when the vector goes out of scope.
    std::vector<QSignalBlocker> quiet;
    quiet.reserve(N);
    for (QRadioButton* button : buttons)
        quiet.emplace_back(button);
    buttons[fallback]->setChecked(true);
}

template <std::size_t N>
void onChoice(const std::array<QRadioButton*, N>& buttons, QObject* context,
              const std::function<void(int)>& choose)
{
    for (std::size_t i = 0; i < N; ++i) {
        // toggled also reports the button that goes off, and only the one going on is a choice.
        // `choose` is captured by copy because the connection outlives this call.
        QObject::connect(buttons[i], &QRadioButton::toggled, context, [choose, i](bool on) {
            if (on)
                choose(int(i));
        });
    }
}

bool usableSize(double size)
{
    // Zero, negative sizes, NaN and anything from 1000 up are refused, so such a stored size never
    // reaches the sample's font.
    return size > 0 && size < 1000;
}

// A bordered label that shows a long path with both ends in view; its text
// stays whole.
class PathLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // Calls QFrame's handler, not QLabel's: the border is wanted, but QLabel would also draw
        // the whole text under the shortened one.
        QFrame::paintEvent(event);
        QPainter painter(this);
        // Needs an indent of zero or more. QLabel's default of -1 would make the room wider than
        // the contents instead of narrower; the constructor sets 4.
        const QRect room = contentsRect().adjusted(indent(), 0, -indent(), 0);
        painter.drawText(room, Qt::AlignVCenter | Qt::AlignLeft,
                         fontMetrics().elidedText(text(), Qt::ElideMiddle, room.width()));
    }
};

}  // namespace

// Builds both tabs first, connects the choice handlers next and fills the font list last. No
// stored value is shown here: that is left to run(), which also takes the snapshot that Cancel
// needs, so the dialog has to be opened through run() and not by calling exec() directly.
PrefsDialog::PrefsDialog(DialogHost& host)
    : QDialog(&host.hostWindow(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::MSWindowsFixedSizeDialogHint),
      host_(host)
{
    setObjectName(QStringLiteral("Prefs"));
    setWindowTitle(QStringLiteral("Preferences"));
    setSizeGripEnabled(false);

    tabs_ = named(new QTabWidget(this), QStringLiteral("SSTab1"));

    // General
    auto* general = new QWidget(tabs_);
    auto* fontFrame = new QGroupBox(QStringLiteral("Editor Font"), general);
    fonts_ = named(new QComboBox(fontFrame), QStringLiteral("Combo1"));
    fonts_->setEditable(false);
    fonts_->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('x')) * 30);
    // Keeps the box's width independent of the names in it; otherwise a long font name would widen
    // the dialog.
    fonts_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    auto* sizeRow = new QHBoxLayout;
    for (std::size_t i = 0; i < kSizes.size(); ++i) {
        sizes_[i] = named(new QRadioButton(QString::number(kSizes[i]), fontFrame),
                          QStringLiteral("Option1_%1").arg(i));
        sizeRow->addWidget(sizes_[i]);
    }
    sizeRow->addStretch(1);
    bold_ = named(new QCheckBox(fontFrame), QStringLiteral("Check1"));
    sample_ = named(new QLabel(QStringLiteral("ABCabc 123"), fontFrame), QStringLiteral("Label5"));
    sample_->setFrameStyle(QFrame::Box | QFrame::Plain);
    sample_->setAlignment(Qt::AlignCenter);
    {
        // Room for the largest size offered, in bold.
        QFont largest = host.activeEditor() ? host.activeEditor()->font() : font();
        // The largest size offered is 12, so the room is measured at 14 points. The label then
        // gets one and a half times the text's width plus 24 pixels, and twice the line height.
        // The size is fixed, so the layout does not move when another font is tried.
        largest.setPointSize(kSizes.back() + 2);
        largest.setBold(true);
        const QFontMetrics m(largest);
        sample_->setFixedSize(m.horizontalAdvance(sample_->text()) * 3 / 2 + 24, m.height() * 2);
        // Until a font is stored the sample shows the editor's own.
        if (host.activeEditor())
            sample_->setFont(host.activeEditor()->font());
    }
    auto* fontGrid = new QGridLayout(fontFrame);
    fontGrid->addWidget(new QLabel(QStringLiteral("Name"), fontFrame), 0, 0);
    fontGrid->addWidget(fonts_, 0, 1);
    fontGrid->addWidget(new QLabel(QStringLiteral("Size"), fontFrame), 1, 0);
    fontGrid->addLayout(sizeRow, 1, 1);
    fontGrid->addWidget(new QLabel(QStringLiteral("Bold"), fontFrame), 2, 0);
    fontGrid->addWidget(bold_, 2, 1);
    fontGrid->addWidget(new QLabel(QStringLiteral("Example Text"), fontFrame), 3, 0);
    fontGrid->addWidget(sample_, 3, 1, Qt::AlignLeft);

    auto* systemFrame = new QGroupBox(QStringLiteral("System"), general);
    runningFrom_ = named(new PathLabel(systemFrame), QStringLiteral("Label7"));
    runningFrom_->setFrameStyle(QFrame::Box | QFrame::Plain);
    runningFrom_->setIndent(4);
    // Its width is the frame's, whatever the path's length.
    runningFrom_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* systemRow = new QHBoxLayout(systemFrame);
    systemRow->addWidget(new QLabel(QStringLiteral("Running From "), systemFrame));
    systemRow->addWidget(runningFrom_, 1);

    auto* generalColumn = new QVBoxLayout(general);
    generalColumn->addWidget(fontFrame);
    generalColumn->addWidget(systemFrame);
    // Which keys the commands answer to; the menus show them.
    generalColumn->addWidget(optionFrame(QStringLiteral("Keys"), QStringLiteral("Option5"),
                                         {QStringLiteral("As designed"), QStringLiteral("Desktop")},
                                         keys_, general));
    generalColumn->addStretch(1);
    tabs_->addTab(general, QStringLiteral("General"));

    // Tags
    auto* tags = new QWidget(tabs_);
    auto* tagsColumn = new QVBoxLayout(tags);
    tagsColumn->addWidget(optionFrame(QStringLiteral("Tags entered in"), QStringLiteral("option2"),
                                      {QStringLiteral("Upper case"), QStringLiteral("Lower Case"),
                                       QStringLiteral("Mixed Case")},
                                      tagCase_, tags));
    tagsColumn->addWidget(optionFrame(QStringLiteral("Cursor position after a tag has been inserted"),
                                      QStringLiteral("Option3"),
                                      {QStringLiteral("End of tags"), QStringLiteral("Between tags")},
                                      placement_, tags));
    tagsColumn->addWidget(optionFrame(QStringLiteral("Centre tag"), QStringLiteral("Option4"),
                                      {QStringLiteral("<P align=center>"), QStringLiteral("<Center>")},
                                      centre_, tags));
    tagsColumn->addStretch(1);
    tabs_->addTab(tags, QStringLiteral("Tags"));
    tabs_->setCurrentIndex(0);

    auto* okayButton = named(new QPushButton(QStringLiteral("Okay"), this), QStringLiteral("Okay"));
    okayButton->setDefault(true);
    auto* cancelButton =
        named(new QPushButton(QStringLiteral("Cancel"), this), QStringLiteral("Command2"));
    cancelButton->setAutoDefault(false);  // Enter is Okay's
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okayButton);
    buttons->addWidget(cancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addLayout(buttons);

    // The choices, each written into memory the moment it is made.
    connect(fonts_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // An index of -1 means that nothing is selected, which is no font to store.
        if (index < 0)
            return;
        const QString name = fonts_->itemText(index);
        host_.settings().values().editorFontName = name;
        setSampleFamily(name);
    });
    onChoice(sizes_, this, [this](int i) {
        host_.settings().values().editorFontSize = kSizes[std::size_t(i)];
        setSampleSize(kSizes[std::size_t(i)]);
    });
    connect(bold_, &QCheckBox::toggled, this, [this](bool on) {
        // Kept as a number that may also be unset: 1 or 0 is written here, and any other nonzero
        // value found in the settings is read as bold.
        host_.settings().values().editorFontBold = on ? 1 : 0;
        setSampleBold(on);
    });
    // These three write to preferences(), the others to settings().values(); the snapshot and
    // reject() have to cover both.
    onChoice(tagCase_, this, [this](int i) { host_.preferences().tagCase = i; });
    onChoice(placement_, this, [this](int i) { host_.preferences().cursorPlacement = i; });
    onChoice(centre_, this, [this](int i) { host_.preferences().centreStyle = i; });
    // The button's index is cast to the enumerator, so the Keys buttons have to follow the order
    // of KeyScheme.
    onChoice(keys_, this, [this](int i) { host_.settings().values().keyScheme = KeyScheme(i); });
    connect(okayButton, &QPushButton::clicked, this, &PrefsDialog::okay);
    connect(cancelButton, &QPushButton::clicked, this, &PrefsDialog::reject);

    fillFontList();
    setFixedSize(sizeWithTitleRoom(this));
}

void PrefsDialog::fillFontList()
{
    QStringList families = QFontDatabase::families();
    families.sort(Qt::CaseInsensitive);
    // Filling is no choice of the user's, and nothing stays selected.
    const QSignalBlocker quiet(fonts_);
    fonts_->addItems(families);
    // Adding items to an empty box selects the first one. Going back to -1 makes a later choice of
    // any entry, the first included, a real change that runs the handler.
    fonts_->setCurrentIndex(-1);
}

void PrefsDialog::run()
{
    const Settings& s = host_.settings().values();
    // Taken before the controls are set, because setting them already runs handlers that write to
    // the same values. These are copies, listed in the order of the members of stored_, which
    // reject() puts back.
    stored_ = {s.editorFontName, s.editorFontSize, s.editorFontBold, host_.preferences(), s.keyScheme};
    showStoredValues();
    exec();
}

void PrefsDialog::showStoredValues()
{
    const Settings& s = host_.settings().values();
    // Selecting runs the choice handlers, which write the same values back.
    const int found = s.editorFontName ? fontIndex(*s.editorFontName) : -1;
    if (found >= 0) {
        fonts_->setCurrentIndex(found);
    } else if (const PageEditor* editor = host_.activeEditor()) {
        // No stored font, or one not installed here: the box shows the face
        // the page is really drawn in, and nothing is written unless chosen.
        const int shown = fontIndex(QFontInfo(editor->font()).family());
        if (shown >= 0) {
            // Without the blocker, merely opening the dialog would store this face as the user's
            // choice.
            const QSignalBlocker quiet(fonts_);
            fonts_->setCurrentIndex(shown);
        }
    }
    // A stored size that is not among the three checks no button: 11 leaves them as they were, and
    // the sample below is still shown at 11.
    if (s.editorFontSize) {
        for (std::size_t i = 0; i < kSizes.size(); ++i) {
            if (*s.editorFontSize == kSizes[i])
                sizes_[i]->setChecked(true);
        }
    }
    if (s.editorFontBold)
        bold_->setChecked(*s.editorFontBold != 0);
    // The sample is set directly as well, since the handlers run only when a control really
    // changes. A stored bold of 0 with the box already off sends no signal, and neither does a
    // size without a button or a font that is not installed.
    if (s.editorFontName)
        setSampleFamily(*s.editorFontName);
    if (s.editorFontSize)
        setSampleSize(*s.editorFontSize);
    if (s.editorFontBold)
        setSampleBold(*s.editorFontBold != 0);

    const TagOptions& o = host_.preferences();
    // The last argument is the button shown for a value out of range: Mixed Case, End of tags, the
    // second centre tag and As designed.
    selectByIndex(tagCase_, o.tagCase, 2);
    selectByIndex(placement_, o.cursorPlacement, 0);
    selectByIndex(centre_, o.centreStyle, 1);
    selectByIndex(keys_, int(s.keyScheme), 0);

    // The label may shorten the path in the middle, so the tool tip carries all of it.
    runningFrom_->setText(host_.programDirectory());
    runningFrom_->setToolTip(host_.programDirectory());
}

// The comparison is exact, case included. -1 means that the name is not in the list, and the
// callers test for it before they select anything.
int PrefsDialog::fontIndex(const QString& name) const
{
    // With duplicates, the last one.
    int found = -1;
    for (int i = 0; i < fonts_->count(); ++i) {
        if (fonts_->itemText(i) == name)
            found = i;
    }
    return found;
}

void PrefsDialog::setSampleFamily(const QString& name)
{
    if (name.isEmpty())
        return;
    // Starts from the sample's present font and changes one property, as the two setters below do,
    // so family, size and weight can be set in any order without undoing each other.
    QFont f = sample_->font();
    f.setFamily(name);
    sample_->setFont(f);
}

void PrefsDialog::setSampleSize(double size)
{
    // A size out of range leaves the sample as it was.
    if (!usableSize(size))
        return;
    QFont f = sample_->font();
    f.setPointSizeF(size);
    sample_->setFont(f);
}

void PrefsDialog::setSampleBold(bool bold)
{
    QFont f = sample_->font();
    f.setBold(bold);
    sample_->setFont(f);
}

void PrefsDialog::okay()
{
    // The result is kept because it decides, after the dialog has closed, whether the file may be
    // read back.
    const bool written = host_.saveSettings();
    accept();
    // Reading the file just written applies the font to both edit controls.
    // A file that could not be written holds older values than memory does:
    // this run's recent files and URL history among them.
    if (written)
        host_.loadSettings();
    else
        host_.settings().changed();
}

// Cancel and the Escape key both end here, as QDialog calls reject() for Escape. The choices are
// already in memory by then, so leaving without putting the snapshot back would keep them.
void PrefsDialog::reject()
{
    // Memory, not the file: the file may not hold what this run stored.
    Settings& s = host_.settings().values();
    // An unset font value is restored as unset, so trying out a font and cancelling does not leave
    // one stored.
    s.editorFontName = stored_.fontName;
    s.editorFontSize = stored_.fontSize;
    s.editorFontBold = stored_.fontBold;
    s.keyScheme = stored_.keys;
    host_.preferences() = stored_.options;
    QDialog::reject();
}

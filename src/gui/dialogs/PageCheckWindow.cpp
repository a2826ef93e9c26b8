/*
 * Shows the findings of a page check in a flat list with a note, a busy bar and the check's two
 * settings, and reports what the user does through signals. It starts and stops nothing itself:
 * the owner calls one of the show methods for each state, and each of them sets the note, the bar
 * and the Stop button together. FindingRows holds the findings and supplies the cells to the view,
 * and the position of a row in the view is its position in that list.
 */
#include "gui/dialogs/PageCheckWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QAbstractTableModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
// The order on screen. headerData() has its titles in the same order, so a column added or moved
// here has to be changed there too.
enum Column { LineColumn, ColumnColumn, KindColumn, MessageColumn, ColumnCount };
}

// The findings as the rows show them, read from the list as they are drawn:
// a check of a large page may find tens of thousands.
class FindingRows : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The reset tells the view that every row may have changed. It also loses the view's current
    // row, which is why showFindings() sets one again.
    void set(const QList<Finding>& findings)
    {
        beginResetModel();
        findings_ = findings;
        endResetModel();
    }
    // The row has to exist, and the reference holds only until the next set().
    const Finding& at(int row) const { return findings_.at(row); }

    // A valid parent is a finding's row, and those have no children; the tree view asks about them
    // as well.
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : int(findings_.size()); }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : ColumnCount; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Answers for the shown text alone; for other roles an empty value leaves the view to its
        // defaults.
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        const Finding& f = findings_.at(index.row());
        switch (index.column()) {
        case LineColumn:
            return f.line;
        case ColumnColumn:
            return f.column;
        case KindColumn:
            return kindName(f.kind);
        default:
            return f.message;
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        static const char* const titles[] = {"Line", "Column", "Kind", "Message"};
        return QString::fromLatin1(titles[section]);
    }

private:
    QList<Finding> findings_;
};

// Qt::Window makes it a window of its own although it has a parent, which still owns and deletes
// it.
PageCheckWindow::PageCheckWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("pagecheck"));
    setWindowTitle(QStringLiteral("Page check"));

    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("checknote"));
    note_->setWordWrap(true);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("checkprogress"));
    progress_->setRange(0, 0);  // tidy tells nothing of how far it is
    progress_->setTextVisible(false);
    progress_->hide();

    rows_ = new QTreeView(this);
    rows_->setObjectName(QStringLiteral("findings"));
    model_ = new FindingRows(rows_);
    rows_->setModel(model_);
    rows_->setRootIsDecorated(false);
    // Lets the view take one row's height for all of them instead of measuring each, which counts
    // with tens of thousands of rows.
    rows_->setUniformRowHeights(true);
    rows_->setAllColumnsShowFocus(true);
    rows_->header()->setStretchLastSection(true);
    // Line, column and kind as wide as their titles need; the message gets the rest.
    const QFontMetrics metrics = rows_->header()->fontMetrics();
    // "Column" is the longer of the two titles, so its width serves both, with four average
    // characters to spare.
    const int narrow = metrics.horizontalAdvance(QStringLiteral("Column")) + 4 * metrics.averageCharWidth();
    for (int column : {LineColumn, ColumnColumn})
        rows_->header()->resizeSection(column, narrow);
    // Measured on a value, not on the title: "warning" is longer than "Kind".
    rows_->header()->resizeSection(KindColumn, metrics.horizontalAdvance(QStringLiteral("warning")) +
                                                   4 * metrics.averageCharWidth());
    connect(rows_, &QTreeView::activated, this, [this](const QModelIndex& index) {
        const Finding& f = model_->at(index.row());
        emit placeChosen(f.line, f.column);
    });

    again_ = new QPushButton(QStringLiteral("Check Again"), this);
    again_->setObjectName(QStringLiteral("checkagain"));
    stop_ = new QPushButton(QStringLiteral("Stop"), this);
    stop_->setObjectName(QStringLiteral("stopcheck"));
    // Stop can be pressed only while a check runs: showRunning() enables it, and each method that
    // ends that state disables it.
    stop_->setEnabled(false);
    connect(again_, &QPushButton::clicked, this, &PageCheckWindow::checkAgain);
    connect(stop_, &QPushButton::clicked, this, &PageCheckWindow::stop);

    // In the order of AssumedDoctype.
    doctype_ = new QComboBox(this);
    doctype_->setObjectName(QStringLiteral("assumeddoctype"));
    doctype_->addItems({QStringLiteral("HTML 4.01 Transitional"), QStringLiteral("HTML5")});
    auto* doctypeLabel = new QLabel(QStringLiteral("&Doctype when the page has none:"), this);
    doctypeLabel->setBuddy(doctype_);
    access_ = new QCheckBox(QStringLiteral("&Accessibility findings"), this);
    access_->setObjectName(QStringLiteral("accesschecks"));
    // activated and clicked come from the user's actions, unlike currentIndexChanged and toggled,
    // which also follow changes made in code. That is what lets showOptions() set both controls
    // without announcing a changed option.
    connect(doctype_, &QComboBox::activated, this, &PageCheckWindow::optionsChanged);
    connect(access_, &QCheckBox::clicked, this, &PageCheckWindow::optionsChanged);
    auto* settings = new QHBoxLayout;
    settings->addWidget(doctypeLabel);
    settings->addWidget(doctype_);
    settings->addStretch();
    settings->addWidget(access_);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(progress_, 1);
    buttons->addStretch();
    buttons->addWidget(again_);
    buttons->addWidget(stop_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(settings);
    layout->addWidget(note_);
    layout->addWidget(rows_, 1);
    layout->addLayout(buttons);
    resize(560, 260);
}

void PageCheckWindow::showOptions(const CheckOptions& options)
{
    // The enumerator's number is the item's index, and options() casts it back, so the items
    // cannot be reordered alone.
    doctype_->setCurrentIndex(int(options.doctype));
    access_->setChecked(options.accessibility);
}

CheckOptions PageCheckWindow::options() const
{
    return {AssumedDoctype(doctype_->currentIndex()), access_->isChecked()};
}

void PageCheckWindow::showRunning(const QString& note)
{
    note_->setText(note.isEmpty() ? QStringLiteral("Checking the page...") : note);
    progress_->show();
    stop_->setEnabled(true);
}

void PageCheckWindow::showFindings(const QList<Finding>& findings)
{
    progress_->hide();
    stop_->setEnabled(false);
    // Set before the test for an empty list, so a check without findings also clears the old rows.
    model_->set(findings);
    if (findings.isEmpty()) {
        note_->setText(QStringLiteral("No problems found."));
    } else {
        note_->setText(findings.size() == 1 ? QStringLiteral("1 finding.")
                                            : QStringLiteral("%1 findings.").arg(findings.size()));
        // A current row lets Enter act as soon as the list has the focus. Making it current does
        // not activate it, so the caret in the page stays put.
        rows_->setCurrentIndex(model_->index(0, 0));
    }
}

void PageCheckWindow::showUnchecked(const QString& note)
{
    progress_->hide();
    stop_->setEnabled(false);
    // The old rows give places in another page, so they must not stay to be chosen.
    model_->set({});
    note_->setText(note);
}

void PageCheckWindow::showStopped()
{
    progress_->hide();
    stop_->setEnabled(false);
    // The model is left alone here, so the rows that stay can still be activated.
    note_->setText(QStringLiteral("The check was stopped."));
}

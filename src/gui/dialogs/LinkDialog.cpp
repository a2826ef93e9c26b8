/*
 * Builds a link from a text and a URL, keeps the URL history and puts the link in place of the
 * page's selection. openModal loads the selected text and the history; the scheme buttons, Browse
 * and the history list all write into the URL box. okay does not go through finish as the other
 * element dialogs do: it saves the history, closes, and edits the page itself, since the selection
 * has to be removed between snapshot and insertion.
 */
#include "gui/dialogs/LinkDialog.h"

#include "core/builders/AnchorBuilders.h"
#include "core/builders/UrlHistory.h"
#include "core/settings/SettingsStore.h"
#include "core/screen/EditSurface.h"
#include "gui/dialogs/DialogHost.h"
#include "gui/editor/PageEditor.h"
#include "gui/widgets/ReleaseButton.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

LinkDialog::LinkDialog(DialogHost& host)
    : ElementDialogBase(host, QStringLiteral("Link"), QStringLiteral("Insert Link"))
{
    linkText_ = textBox(QStringLiteral("Text1"));
    url_ = textBox(QStringLiteral("Text2"));
    history_ = new QListWidget(this);
    history_->setObjectName(QStringLiteral("List1"));
    history_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Room for seven text lines plus the frame above and below: a font height of 16 and a frame of
    // 1 give 16 * 7 + 2 = 114.
    history_->setFixedHeight(fontMetrics().height() * 7 + 2 * history_->frameWidth());
    auto* browseButton = plainButton(QStringLiteral("Command3"), QStringLiteral("Browse..."));
    files_ = fileDialogFor(
        this, QStringLiteral("Link to..."),
        QStringLiteral("HTML files|*.htm;*.html|Text files|*.txt|All files|*.*"));

    auto* schemes = new QHBoxLayout;
    schemes->setSpacing(2);
    schemes->setContentsMargins(0, 0, 0, 0);
    // Each string is both the button's caption and the exact text put into the URL box, so a
    // change here changes the links too.
    const char* captions[] = {"http://", "gopher://", "news:", "ftp://", "mailto:", "telnet://"};
    // Tab goes from the URL box through the schemes to the history.
    QWidget* before = url_;
    for (int i = 0; i < 6; ++i) {
        const QString caption = QString::fromLatin1(captions[i]);
        auto* b = new ReleaseButton(QStringLiteral("Command%1").arg(i + 4), caption, this);
        // An auto-default button becomes the dialog's default while it has the focus, and Enter
        // would then press it.
        b->setAutoDefault(false);
        // Reached with Tab and pressed with Space (as a left release); a click
        // leaves the focus in the URL box.
        b->setFocusPolicy(Qt::TabFocus);
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(caption) + 16);
        connect(b, &ReleaseButton::releasedWith, this,
                [this, caption](int button) { scheme(caption, button); });
        schemes->addWidget(b);
        // Each button is chained to the one before it, so the order of these calls is the Tab
        // order.
        setTabOrder(before, b);
        before = b;
    }
    schemes->addStretch(1);
    setTabOrder(before, history_);

    auto* grid = new QGridLayout(this);
    grid->addWidget(fieldLabel(QStringLiteral("Link Text"), linkText_), 0, 0);
    grid->addWidget(linkText_, 0, 1);
    grid->addWidget(fieldLabel(QStringLiteral("URL Address"), url_), 1, 0);
    grid->addWidget(url_, 1, 1);
    grid->addLayout(schemes, 2, 1);
    grid->addWidget(history_, 3, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(okayButton());
    buttons->addWidget(cancelButton());
    buttons->addSpacing(8);
    buttons->addWidget(browseButton);
    buttons->addStretch(1);
    grid->addLayout(buttons, 0, 2, 4, 1);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    connect(browseButton, &QPushButton::clicked, this, [this] { chooseFileInto(files_, url_); });
    connect(history_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { url_->setText(item->text()); });
    connect(history_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // The text is read before okay, which may refill the list and so delete this item.
        url_->setText(item->text());
        okay();
    });
}

void LinkDialog::openModal()
{
    linkText_->setText(host().activeEditor() ? host().selectedText() : QString());
    showHistory();
    url_->setFocus();
    exec();
}

void LinkDialog::scheme(const QString& scheme, int button)
{
    // The left button starts afresh; the others put the scheme in front.
    url_->setText(button == 1 ? scheme : scheme + url_->text());
}

void LinkDialog::showHistory()
{
    // The settings hold the history; they may have been read again since.
    history_->clear();
    history_->addItems(host().settings().values().urlHistory);
}

void LinkDialog::okay()
{
    // Built first, because the URL box is emptied further down.
    const TagPair pair = buildLink({url_->text(), linkText_->text()});
    // The list is changed in the settings themselves; only when rememberUrl reports true is it
    // shown again and saved.
    if (rememberUrl(host().settings().values().urlHistory, url_->text())) {
        showHistory();
        host().saveSettings();
    }
    // openModal does not touch the URL, so it is emptied here for the next link.
    url_->clear();
    accept();

    // The selection goes before the link is inserted; the snapshot is taken
    // first, so Undo brings the selected words back.
    PageEditor* editor = host().activeEditor();
    // Without a page nothing is inserted, though the URL has already gone into the history.
    if (!editor)
        return;
    host().takeSnapshot();
    // Setting an empty text deletes the selected words. The link text was copied from them in
    // openModal, so they come back inside the link unless edited.
    if (editor->selLength() > 0)
        editor->setSelText(QString());
    // A second snapshot here would catch the page with the selected words already gone.
    host().insertPair(pair.left, pair.right, DialogHost::Snapshot::AlreadyTaken);
}

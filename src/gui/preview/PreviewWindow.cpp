/*
 * Takes one update at a time through the engine: start reads the scroll place, load hands the text
 * to the source and loads it, loadFinished scrolls back, and finish takes up the waiting update or
 * reports the end. The steps follow one another through callbacks, so busy_ covers the whole path
 * and round_ voids answers that come after it was given up. An update that stops getting on, or
 * whose process ends abnormally, leaves the path through abandon. Until startEngine has succeeded,
 * updates are dropped.
 */
#include "gui/preview/PreviewWindow.h"

#include "gui/preview/PreviewEngine.h"
#include "gui/preview/PreviewPage.h"
#include "gui/preview/PreviewSource.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <csignal>
#include <utility>

PreviewWindow::PreviewWindow(QWidget* parent, std::function<QString()> engineMissing)
    : QWidget(parent, Qt::Window), engineMissing_(std::move(engineMissing))
{
    setObjectName(QStringLiteral("preview"));
    setWindowTitle(QStringLiteral("Preview"));

    scripts_ = new QCheckBox(QStringLiteral("&JavaScript"), this);
    scripts_->setObjectName(QStringLiteral("previewscripts"));
    scripts_->setToolTip(QStringLiteral("Run the page's scripts in the preview"));
    scripts_->setChecked(true);
    // clicked comes only from the person, not from setChecked, so showScriptsOn can set the box
    // without reporting a switch back to the owner.
    connect(scripts_, &QCheckBox::clicked, this, [this](bool on) {
        if (scriptsSwitched)
            scriptsSwitched(on);
    });
    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("previewnote"));
    note_->setWordWrap(true);
    note_->hide();

    auto* top = new QHBoxLayout;
    top->addWidget(scripts_);
    top->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(note_);
    // Has to stay the last item: startEngine takes the last one out to make room for the view.
    layout->addStretch();
    resize(520, 600);

    stuck_.setSingleShot(true);
    stuck_.setInterval(kStuckMs);
    connect(&stuck_, &QTimer::timeout, this, &PreviewWindow::stopStuckPage);
}

PreviewWindow::~PreviewWindow()
{
    // The page goes before the profile it belongs to.
    delete view_;
}

bool PreviewWindow::startEngine()
{
    // view_ doubles as the sign that the engine runs. A failed start leaves it null, so the next
    // call checks for the engine's parts again.
    if (view_)
        return true;
    const QString missing = engineMissing_();
    if (!missing.isEmpty()) {
        setNote(missing);
        return false;
    }
    // Nothing of the engine's is kept on disk: no cache, cookies or history.
    profile_ = new QWebEngineProfile(this);
    source_ = new PreviewSource(profile_);
    profile_->installUrlSchemeHandler(kPreviewScheme, source_);
    // Nothing the page offers for download is saved.
    connect(profile_, &QWebEngineProfile::downloadRequested, this,
            [](QWebEngineDownloadRequest* download) { download->cancel(); });

    view_ = new QWebEngineView(this);
    view_->setObjectName(QStringLiteral("previewview"));
    page_ = new PreviewPage(profile_, view_);
    // Before the engine runs, showScriptsOn can only set the box, so the setting is taken over
    // from it here.
    page_->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, scripts_->isChecked());
    view_->setPage(page_);
    connect(page_, &PreviewPage::linkChosen, this, [this](const QUrl& url) {
        if (linkChosen)
            linkChosen(url);
    });
    connect(page_, &QWebEnginePage::loadFinished, this, &PreviewWindow::loadFinished);
    // A large page takes a while but gets on; one that does not is stuck.
    connect(page_, &QWebEnginePage::loadProgress, this, [this] {
        // Each step forward gives another full wait: a load of 25 seconds that moves on every 5 is
        // left alone.
        if (busy_)
            stuck_.start();
    });
    connect(page_, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int code) {
                if (status == QWebEnginePage::NormalTerminationStatus)
                    return;
                // The page's place is kept for the next update, which the
                // engine shows in a process of its own.
                rendererGone_ = true;
                // This end was brought about by stopStuckPage, which has given up the update and
                // set its own note. The flag is cleared so that a later crash is reported.
                if (std::exchange(stoppedStuck_, false))
                    return;
                abandon();
                setNote(QStringLiteral("The preview stopped: the browser engine's process "
                                       "ended (%1, exit status %2). Type in the page to start it "
                                       "again.")
                            .arg(status == QWebEnginePage::KilledTerminationStatus ? "killed"
                                                                                   : "crashed")
                            .arg(code));
                emit updated(false);
            });

    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    // In place of the stretch that kept the switch at the top.
    delete layout->takeAt(layout->count() - 1);
    layout->addWidget(view_, 1);
    return true;
}

void PreviewWindow::update(const QUrl& url, const QByteArray& html, bool samePage)
{
    if (!view_)
        return;
    Update next{url, html, samePage};
    // At most one update waits, and it may keep the scroll place only if each one it replaced
    // could. If another page (false) is overtaken by typing (true), the result is false and the
    // new page opens at its top.
    if (busy_) {
        // Shown once the update under way is done, unless overtaken too.
        if (waiting_)
            next.samePage = next.samePage && waiting_->samePage;
        waiting_ = std::move(next);
        return;
    }
    start(next);
}

void PreviewWindow::start(const Update& update)
{
    busy_ = true;
    // The callbacks carry this number and do nothing once round_ has moved on.
    const int round = ++round_;
    stuck_.start();
    setNote(QString());
    // An empty address means nothing has been loaded yet, so there is no place to read.
    if (!update.samePage || shown_.url.isEmpty()) {
        scroll_ = QPointF();
        load(update);
        return;
    }
    // No page to ask: the place read before it went stays.
    if (rendererGone_) {
        load(update);
        return;
    }
    // The place is read from the page itself: the engine's own report of it
    // may lag behind.
    page_->runJavaScript(QStringLiteral("[window.scrollX, window.scrollY]"),
                         QWebEngineScript::ApplicationWorld, [this, round, update](const QVariant& at) {
                             if (round != round_)
                                 return;
                             // An answer of [0, 340] gives the point (0, 340); anything but two
                             // values gives the null point, which loadFinished takes as the top.
                             const QVariantList xy = at.toList();
                             scroll_ = xy.size() == 2 ? QPointF(xy[0].toDouble(), xy[1].toDouble())
                                                      : QPointF();
                             load(update);
                         });
}

// The source must have the new text before the page asks for it, or the old text would be served.
// The load also brings a process back, so rendererGone_ is cleared here.
void PreviewWindow::load(const Update& update)
{
    shown_ = update;
    rendererGone_ = false;
    source_->setPage(update.url, update.html);
    page_->show(update.url);
}

void PreviewWindow::loadFinished(bool ok)
{
    // The end of a load that was already given up, for which abandon has sent its signal.
    if (!busy_)
        return;
    // A failed load has no place to return to, and a null point is the top, where a fresh page
    // already stands.
    if (!ok || scroll_.isNull()) {
        finish(ok);
        return;
    }
    const int round = round_;
    // The application world is separate from the page's own scripts, so scrolling back works with
    // JavaScript switched off too.
    page_->runJavaScript(QStringLiteral("window.scrollTo(%1, %2)").arg(scroll_.x()).arg(scroll_.y()),
                         QWebEngineScript::ApplicationWorld, [this, round, ok](const QVariant&) {
                             if (round == round_)
                                 finish(ok);
                         });
}

void PreviewWindow::finish(bool ok)
{
    busy_ = false;
    stuck_.stop();
    // An overtaken update sends no signal of its own; updated comes when none is left waiting. The
    // waiting one is moved out and cleared before start, so it cannot be run twice.
    if (waiting_) {
        const Update next = std::move(*waiting_);
        waiting_.reset();
        start(next);
        return;
    }
    emit updated(ok);
}

void PreviewWindow::stopStuckPage()
{
    if (!busy_ || !page_)
        return;
    // A script that never ends holds the engine's process for the page:
    // only ending that process frees it. The next update starts another.
    const qint64 pid = page_->renderProcessPid();
    // Without a live process there is nothing to end, and the flag must stay unset, or it would
    // swallow the report of a later crash.
    if (pid > 0 && !rendererGone_) {
        stoppedStuck_ = true;
        ::kill(pid_t(pid), SIGKILL);
    }
    // Set without waiting for the engine to report the end, so that an update coming in between
    // does not ask the dead page for its scroll place.
    rendererGone_ = true;
    abandon();
    setNote(QStringLiteral("The page kept the preview busy for %1 seconds and was stopped: a script that "
                           "never ends? "
                           "Type in the page to show it again.")
                .arg(kStuckMs / 1000));
}

// Raising the number voids answers still on their way: one asked for in round 7 finds 8 and is
// dropped. The waiting update goes too, so nothing starts again until update is next called.
void PreviewWindow::abandon()
{
    busy_ = false;
    ++round_;
    stuck_.stop();
    waiting_.reset();
    emit updated(false);
}

void PreviewWindow::showScriptsOn(bool on)
{
    scripts_->setChecked(on);
    // Setting the value it already has must not load the page again. Without an engine the box
    // alone keeps the choice.
    if (!page_ || page_->settings()->testAttribute(QWebEngineSettings::JavascriptEnabled) == on)
        return;
    page_->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, on);
    // A page already loaded keeps what its scripts have done, so it is loaded afresh at the same
    // scroll place.
    if (!shown_.url.isEmpty())
        update(shown_.url, shown_.html, true);
}

QString PreviewWindow::note() const
{
    return note_->text();
}

void PreviewWindow::setNote(const QString& text)
{
    note_->setText(text);
    // An empty text hides the label, so it takes no room above the page.
    note_->setVisible(!text.isEmpty());
}

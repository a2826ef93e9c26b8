#pragma once

#include "gui/preview/PreviewPane.h"

#include <QByteArray>
#include <QPointF>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <optional>

class PreviewPage;
class PreviewSource;
class QCheckBox;
class QLabel;
class QWebEngineProfile;
class QWebEngineView;

// "Preview": the page as the browser engine shows it. An update loads the
// text it is given at the page's place, keeping the place the page is
// scrolled to; an update that comes while one is under way waits for it, and
// only the last of those is shown. Closing only hides the window, so it
// keeps its size and place.
class PreviewWindow : public QWidget, public PreviewPane {
    Q_OBJECT
    // For the tests, which see the window only as a widget.
    Q_PROPERTY(QString note READ note)
    Q_PROPERTY(bool engineRunning READ engineRunning)
public:
    // How long an update may go on without getting further before the page
    // is taken to be stuck.
    static constexpr int kStuckMs = 10000;

    // `engineMissing` says why the engine cannot start, or nothing.
    PreviewWindow(QWidget* parent, std::function<QString()> engineMissing);
    ~PreviewWindow() override;

    QWidget* widget() override { return this; }
    bool startEngine() override;
    bool engineRunning() const override { return view_ != nullptr; }
    void update(const QUrl& url, const QByteArray& html, bool samePage) override;
    void showScriptsOn(bool on) override;

    QString note() const;

signals:
    // An update has been shown (ok) or could not load.
    void updated(bool ok);

private:
    struct Update {
        QUrl url;
        QByteArray html;
        bool samePage = false;
    };
    void start(const Update& update);
    void load(const Update& update);
    void loadFinished(bool ok);
    void finish(bool ok);
    void stopStuckPage();
    // Gives up the update under way and those waiting.
    void abandon();
    void setNote(const QString& text);

    std::function<QString()> engineMissing_;
    QLabel* note_ = nullptr;
    QCheckBox* scripts_ = nullptr;
    QWebEngineProfile* profile_ = nullptr;
    PreviewSource* source_ = nullptr;
    PreviewPage* page_ = nullptr;
    QWebEngineView* view_ = nullptr;
    // An update is under way (reading the scroll place, loading, scrolling
    // back); the newest one waiting for it. Answers from the engine to an
    // earlier round are told apart by its number.
    bool busy_ = false;
    int round_ = 0;
    std::optional<Update> waiting_;
    Update shown_;
    // Where the page was scrolled to before the update under way.
    QPointF scroll_;
    // Stops a page whose scripts never let an update end.
    QTimer stuck_;
    bool stoppedStuck_ = false;
    // The engine's process for the page has ended: nothing can be asked of
    // the page until the next load.
    bool rendererGone_ = false;
};

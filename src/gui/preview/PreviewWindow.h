#pragma once

#include <QByteArray>
#include <QPointF>
#include <QTimer>
#include <QUrl>
#include <QWidget>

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
class PreviewWindow : public QWidget {
    Q_OBJECT
public:
    // How long an update may go on without getting further before the page
    // is taken to be stuck.
    static constexpr int kStuckMs = 10000;

    explicit PreviewWindow(QWidget* parent);
    ~PreviewWindow() override;

    // Starts the engine unless it is running; false, and the window says
    // why, when it is not installed.
    bool startEngine();
    bool engineRunning() const { return view_ != nullptr; }

    // Shows `html` as the page at `url`; `samePage` keeps the scroll place.
    void update(const QUrl& url, const QByteArray& html, bool samePage);
    // Whether the page's scripts run, as the window's switch shows it.
    void showScriptsOn(bool on);
    bool scriptsOn() const;

    QWebEngineView* view() const { return view_; }
    QString note() const;

signals:
    // The person turned the switch.
    void scriptsSwitched(bool on);
    // A link followed in the page, as its URL outside the preview.
    void linkChosen(const QUrl& url);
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

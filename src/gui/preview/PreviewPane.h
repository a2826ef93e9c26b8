#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

// The "Preview" window as the main window sees it. It lives in a module of
// its own (see PreviewLoader), so that the browser engine is loaded only when
// a preview is first opened: a start without one does not pay for it.
class PreviewPane {
public:
    virtual ~PreviewPane() = default;

    virtual QWidget* widget() = 0;
    // Starts the engine unless it is running; false, and the window says
    // why, when it is not installed.
    virtual bool startEngine() = 0;
    virtual bool engineRunning() const = 0;
    // Shows `html` as the page at `url`; `samePage` keeps the scroll place.
    virtual void update(const QUrl& url, const QByteArray& html, bool samePage) = 0;
    // Whether the page's scripts run, as the window's switch shows it.
    virtual void showScriptsOn(bool on) = 0;

    // The person turned the switch.
    std::function<void(bool on)> scriptsSwitched;
    // A link followed in the page, as its URL outside the preview.
    std::function<void(const QUrl& url)> linkChosen;

protected:
    PreviewPane() = default;
    PreviewPane(const PreviewPane&) = default;
    PreviewPane& operator=(const PreviewPane&) = default;
};

// What the module exports: a new window, a child of `parent`.
extern "C" {
using PreviewPaneMaker = PreviewPane* (*)(QWidget* parent);
}
inline constexpr char kPreviewPaneMaker[] = "tagloomPreviewPane";

#pragma once

#include <QByteArray>
#include <QUrl>
#include <QWebEngineUrlSchemeHandler>

// Serves the preview: the page's text at the page's own place, and the files
// beside it from disk, so that its relative images, style sheets, scripts and
// links resolve as they do when the file is opened from disk. Read only:
// every other method than GET is refused.
class PreviewSource : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    // The text served at `url` from now on, in UTF-8.
    void setPage(const QUrl& url, const QByteArray& html);

    void requestStarted(QWebEngineUrlRequestJob* job) override;

private:
    QUrl pageUrl_;
    QByteArray html_;
};

// What a preview URL stands for outside the preview: its file on disk. Other
// URLs are as they are.
QUrl outsideUrlOf(const QUrl& url);

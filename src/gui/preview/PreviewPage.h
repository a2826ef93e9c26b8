#pragma once

#include <QUrl>
#include <QWebEnginePage>

// The page in the preview, which only ever shows what it is given: a link
// the person follows is handed on (linkChosen) for the desktop's browser,
// and nothing else may take it elsewhere. The page's dialogs and messages,
// which would come up at each update, are let go unseen.
class PreviewPage : public QWebEnginePage {
    Q_OBJECT
public:
    PreviewPage(QWebEngineProfile* profile, QObject* parent);

    // Shows what the preview source serves at `url`.
    void show(const QUrl& url);

signals:
    // A link followed in the page, as its URL outside the preview.
    void linkChosen(const QUrl& url);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;
    void javaScriptAlert(const QUrl&, const QString&) override {}
    bool javaScriptConfirm(const QUrl&, const QString&) override { return false; }
    bool javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) override
    {
        return false;
    }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int,
                                  const QString&) override
    {
    }
    QStringList chooseFiles(FileSelectionMode, const QStringList&, const QStringList&) override
    {
        return {};
    }

private:
    QUrl shown_;
};

/*
 * Answers the engine's requests under the preview's scheme from two places: the text last given to
 * setPage when the address matches, otherwise the file on disk that the address's path names.
 * setPage has to come before the load that asks for the page, since a request is compared with the
 * address stored then.
 */
#include "gui/preview/PreviewSource.h"

#include "gui/preview/PreviewEngine.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QWebEngineUrlRequestJob>

namespace {

// The query goes too, so /site/a.html?x=1#top and /site/a.html count as the same page.
QUrl withoutFragment(const QUrl& url)
{
    return url.adjusted(QUrl::RemoveFragment | QUrl::RemoveQuery);
}

}  // namespace

QUrl outsideUrlOf(const QUrl& url)
{
    if (url.scheme() != QLatin1String(kPreviewScheme))
        return url;
    QUrl file = QUrl::fromLocalFile(url.path());
    file.setQuery(url.query());
    file.setFragment(url.fragment());
    return file;
}

void PreviewSource::setPage(const QUrl& url, const QByteArray& html)
{
    pageUrl_ = withoutFragment(url);
    html_ = html;
}

void PreviewSource::requestStarted(QWebEngineUrlRequestJob* job)
{
    if (job->requestMethod() != "GET") {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    const QUrl url = withoutFragment(job->requestUrl());
    if (url == pageUrl_) {
        // Owned by the job: the engine reads the buffer after this function has returned, and it
        // goes when the job does.
        auto* text = new QBuffer(job);
        text->setData(html_);
        // Said here, the encoding outranks a declaration in the page, which
        // names the encoding of its file, not of this text.
        job->reply("text/html;charset=utf-8", text);
        return;
    }
    const QString path = url.path();
    if (url.host() != QLatin1String(kPreviewHost) || !QFileInfo(path).isFile()) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    auto* file = new QFile(path, job);
    if (!file->open(QIODevice::ReadOnly)) {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    static const QMimeDatabase types;
    job->reply(types.mimeTypeForFile(path).name().toLatin1(), file);
}

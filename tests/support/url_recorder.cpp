/*
 * Qt invokes Open by its name when QDesktopServices::openUrl gets an http or https address, so it
 * has to remain a slot called exactly that.
 */
#include "tests/support/url_recorder.h"

#include <QDesktopServices>

namespace trilines::test {

UrlRecorder::UrlRecorder()
{
    QDesktopServices::setUrlHandler("http", this, "Open");
    QDesktopServices::setUrlHandler("https", this, "Open");
}

UrlRecorder::~UrlRecorder()
{
    QDesktopServices::unsetUrlHandler("http");
    QDesktopServices::unsetUrlHandler("https");
}

void UrlRecorder::Open(const QUrl &url)
{
    urls.push_back(url);
}

} // namespace trilines::test

#pragma once

#include <QObject>
#include <QUrl>

#include <vector>

namespace trilines::test {

// Stands in for the desktop's opener of http and https addresses while it lives, and keeps each
// address it is asked to open.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    UrlRecorder();
    ~UrlRecorder() override;

    std::vector<QUrl> urls;

public slots:
    void Open(const QUrl &url);
};

} // namespace trilines::test

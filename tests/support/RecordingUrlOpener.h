// A URL opener that records what it is asked to open and gives the answer the test sets, in
// force for the object's lifetime.
#pragma once

#include <ui/UrlOpener.h>

#include <QUrl>

#include <vector>

namespace testsupport {

class RecordingUrlOpener : public ui::UrlOpener {
public:
    explicit RecordingUrlOpener(bool answer = true)
        : answer_(answer)
        , scope_(*this)
    { }

    bool openURL(const QUrl& url) override
    {
        opened.push_back(url);
        return answer_;
    }

    std::vector<QUrl> opened;

private:
    bool answer_;
    ui::ScopedUrlOpener scope_;
};

} // namespace testsupport

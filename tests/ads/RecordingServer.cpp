/*
 * Runs an HTTP server on a free local port, notes down each GET and POST it gets and answers it
 * with a handler that tests can swap. Requests are served on the server's own threads while the
 * test thread reads the records, so one mutex guards both the list and the handler. The
 * constructor returns only once the server is running, and the destructor stops it before joining
 * its thread.
 */
#include <ads/RecordingServer.h>

#include <httplib.h>

#include <stdexcept>

namespace adtest {

RecordingServer::RecordingServer()
    : server_(std::make_unique<httplib::Server>())
    , handler_([](const RecordedRequest&) {
        return testsupport::Answer{204, {}, "text/plain"};
    })
{
    const auto handle = [this](const httplib::Request& request, httplib::Response& response) {
        RecordedRequest recorded;
        recorded.method = request.method;
        recorded.path = request.path;
        // The path comes without its query, so that is cut from the raw target: "/w?p=1" gives
        // "p=1". Without a question mark it stays empty.
        const std::size_t question = request.target.find('?');
        if (question != std::string::npos)
            recorded.query = request.target.substr(question + 1);
        recorded.body = request.body;
        recorded.contentType = request.get_header_value("Content-Type");
        recorded.openRtbVersion = request.get_header_value("x-openrtb-version");
        Handler handler;
        {
            // Held only to record the request and copy the handler. The handler then runs
            // unlocked, so it may read the records itself, and a client that has its answer finds
            // its request already listed.
            std::lock_guard lock(mutex_);
            requests_.push_back(recorded);
            handler = handler_;
        }
        const testsupport::Answer answer = handler(recorded);
        response.status = answer.status;
        if (!answer.body.empty())
            response.set_content(answer.body, answer.contentType.c_str());
    };
    server_->Get(".*", handle);
    server_->Post(".*", handle);
    port_ = server_->bind_to_any_port("127.0.0.1");
    // Thrown before the thread starts, so no running thread is left to join.
    if (port_ <= 0)
        throw std::runtime_error("cannot bind the recording server");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // A stop before the loop runs would be lost, and the destructor would wait for ever.
    while (!server_->is_running())
        std::this_thread::yield();
}

RecordingServer::~RecordingServer()
{
    server_->stop();
    thread_.join();
}

std::string RecordingServer::url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void RecordingServer::setHandler(Handler handler)
{
    std::lock_guard lock(mutex_);
    handler_ = std::move(handler);
}

std::vector<RecordedRequest> RecordingServer::requests() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<RecordedRequest> RecordingServer::requestsTo(const std::string& path) const
{
    std::vector<RecordedRequest> matching;
    // Works on the copy that requests() returns, so the lock is not held while filtering.
    for (const RecordedRequest& request : requests()) {
        if (request.path == path)
            matching.push_back(request);
    }
    return matching;
}

} // namespace adtest

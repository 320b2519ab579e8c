// An HTTP server on 127.0.0.1 for the ad and tracking tests: it records every request and
// answers each with what the test's handler gives, on its own thread.
#pragma once

#include <support/LoopbackServer.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace adtest {

struct RecordedRequest {
    std::string method;
    std::string path;
    std::string query; // the raw text after '?'
    std::string body;
    std::string contentType;
    std::string openRtbVersion;
};

class RecordingServer {
public:
    using Handler = std::function<testsupport::Answer(const RecordedRequest&)>;

    RecordingServer();
    ~RecordingServer();
    RecordingServer(const RecordingServer&) = delete;
    RecordingServer& operator=(const RecordingServer&) = delete;

    int port() const { return port_; }
    // http://127.0.0.1:<port><path>
    std::string url(const std::string& path) const;
    // Answers every request from now on; the default answers 204 with no body.
    void setHandler(Handler handler);
    std::vector<RecordedRequest> requests() const;
    std::vector<RecordedRequest> requestsTo(const std::string& path) const;

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    Handler handler_;
    std::vector<RecordedRequest> requests_;
};

} // namespace adtest

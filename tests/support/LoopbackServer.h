// HTTP servers on 127.0.0.1 that tests start: one that answers with what the test sets and
// counts the requests, and one that takes connections and never answers.
#pragma once

#include <foundation/Http.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace testsupport {

struct Answer {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
};

class LoopbackServer {
public:
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return port_; }
    // What every request to any path is answered with from now on.
    void setAnswer(Answer answer);
    // Runs on the server's thread at each request, before it is answered.
    void setOnRequest(std::function<void()> onRequest);
    int requestCount() const { return requests_; }
    std::string lastPath() const;
    std::string lastMethod() const;

    // Serves files under a directory at their relative paths.
    bool mount(const std::string& directory);

    // Options that send http://<host>:80 to this server, the URL left as it is.
    foundation::HttpOptions routing(const std::string& host) const;

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<int> requests_{0};
    mutable std::mutex mutex_;
    Answer answer_;
    std::function<void()> onRequest_;
    std::string lastPath_;
    std::string lastMethod_;
};

// Listens on 127.0.0.1 and lets the kernel complete connections, but never reads or writes.
class SilentServer {
public:
    SilentServer();
    ~SilentServer();
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;
    int port() const { return port_; }

private:
    int socket_ = -1;
    int port_ = 0;
};

// A port on 127.0.0.1 on which nothing listens.
int closedPort();

// The host part of an http URL.
std::string hostOf(const std::string& url);

} // namespace testsupport

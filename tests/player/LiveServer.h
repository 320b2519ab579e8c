// A live stream on 127.0.0.1: the bytes of a file sent without a length, as a live server
// sends them, in the pieces a test plans for each request. A piece can wait for the test's
// release before it is sent; requests beyond the plan are never answered.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace playertest {

struct Piece {
    std::size_t begin = 0;
    std::size_t end = 0;
    bool afterRelease = false; // sent only once release() has been called
};

class LiveServer {
public:
    // plan[i]: the pieces answering request i, after which the connection drops.
    LiveServer(std::string bytes, std::vector<std::vector<Piece>> plan);
    ~LiveServer();
    LiveServer(const LiveServer&) = delete;
    LiveServer& operator=(const LiveServer&) = delete;

    std::string url() const;
    void release();
    int requestCount() const;

private:
    bool waitForRelease();

    const std::string bytes_;
    const std::vector<std::vector<Piece>> plan_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool released_ = false;
    bool stopping_ = false;
    int requests_ = 0;
};

} // namespace playertest

// A plain file server on 127.0.0.1, as simple servers are: every answer is the whole file
// with its length, whatever Range the request asks for, and the connection closes after it.
#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace playertest {

class PlainFileServer {
public:
    explicit PlainFileServer(std::filesystem::path directory);
    ~PlainFileServer();
    PlainFileServer(const PlainFileServer&) = delete;
    PlainFileServer& operator=(const PlainFileServer&) = delete;

    std::string url(const std::string& name) const;
    int requestCount() const;

private:
    void serve(int connection);

    const std::filesystem::path directory_;
    int listener_ = -1;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::vector<int> connections_;
    int requests_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
    std::thread acceptor_;
};

} // namespace playertest

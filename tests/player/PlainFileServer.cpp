/*
 * Answers HTTP requests on the loopback interface with files from one directory, one thread and
 * one request per connection. The constructor starts an acceptor thread, which records each
 * connection and hands it to serve(). The mutex guards what those threads share with the owner:
 * the connections, the request count and the stopping flag. Descriptors stay open until the
 * destructor has joined the threads.
 */
#include <player/PlainFileServer.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace playertest {
namespace {

// The path of a request line "GET /name HTTP/1.1", or empty.
std::string requestedPath(const std::string& head)
{
    // For "GET /a.ts HTTP/1.1" the spaces are at 3 and 9, so five characters from index 4 give
    // "/a.ts". Without a first space the second search is skipped, because npos + 1 would wrap
    // round to 0.
    const auto start = head.find(' ');
    const auto end = start == std::string::npos ? start : head.find(' ', start + 1);
    return end == std::string::npos ? std::string() : head.substr(start + 1, end - start - 1);
}

bool sendAll(int connection, const std::string& bytes)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // send() may take only part of the bytes, hence the loop. MSG_NOSIGNAL makes a client that
        // has gone away an error here instead of a SIGPIPE that ends the test process.
        const ssize_t written = ::send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (written <= 0)
            return false;
        sent += static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace

PlainFileServer::PlainFileServer(std::filesystem::path directory)
    : directory_(std::move(directory))
{
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port was left at zero, so bind() picks a free one and getsockname() reads it back for
    // url().
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::listen(listener_, 16) != 0
        || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("cannot start the plain file server");
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] {
        for (;;) {
            const int connection = ::accept(listener_, nullptr, nullptr);
            // Locked only after accept() returns, so waiting for a client does not block the
            // others. A connection is either recorded before the destructor walks the list, or
            // sees stopping_ and is closed here.
            std::lock_guard lock(mutex_);
            if (connection < 0 || stopping_) {
                if (connection >= 0)
                    ::close(connection);
                return;
            }
            connections_.push_back(connection);
            threads_.emplace_back([this, connection] { serve(connection); });
        }
    });
}

PlainFileServer::~PlainFileServer()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // Shutting a connection down wakes a serve() thread blocked in recv() or send(), which the
        // joins below depend on.
        for (const int connection : connections_)
            ::shutdown(connection, SHUT_RDWR);
    }
    ::shutdown(listener_, SHUT_RDWR);
    // The acceptor goes first: once it has ended, threads_ and connections_ can no longer grow and
    // are read without the lock.
    acceptor_.join();
    for (auto& thread : threads_)
        thread.join();
    for (const int connection : connections_)
        ::close(connection);
    ::close(listener_);
}

std::string PlainFileServer::url(const std::string& name) const
{
    return "http://127.0.0.1:" + std::to_string(port_) + "/" + name;
}

int PlainFileServer::requestCount() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}

void PlainFileServer::serve(int connection)
{
    std::string head;
    char buffer[4096];
    // The head may arrive in several pieces. A client that leaves before the blank line is not
    // counted as a request.
    while (head.find("\r\n\r\n") == std::string::npos) {
        const ssize_t received = ::recv(connection, buffer, sizeof buffer, 0);
        if (received <= 0)
            return;
        head.append(buffer, static_cast<std::size_t>(received));
    }
    {
        std::lock_guard lock(mutex_);
        ++requests_;
    }
    const std::string path = requestedPath(head);
    // relative_path() drops the leading slash; joining an absolute path would replace directory_
    // altogether.
    std::ifstream file(directory_ / std::filesystem::path(path).relative_path(), std::ios::binary);
    if (path.find("..") != std::string::npos || !file) {
        sendAll(connection, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        ::shutdown(connection, SHUT_WR);
        return;
    }
    std::ostringstream body;
    body << file.rdbuf();
    const std::string bytes = body.str();
    if (sendAll(connection,
            "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(bytes.size()) + "\r\nConnection: close\r\n\r\n"))
        sendAll(connection, bytes);
    ::shutdown(connection, SHUT_WR);
}

} // namespace playertest

/*
 * Runs loopback servers on ports the kernel picks. The answering server handles requests on its
 * own thread, and one mutex guards the answer, the callback and the last request that this thread
 * shares with the test. The silent server only holds a listening socket.
 */
#include <support/LoopbackServer.h>

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace testsupport {
namespace {

int boundPort(int socket)
{
    sockaddr_in address{};
    socklen_t length = sizeof address;
    getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

int listeningSocket()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed port asks the kernel for any free one at bind; boundPort then reads which it was.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 16) != 0)
        throw std::runtime_error("cannot listen on 127.0.0.1");
    return fd;
}

} // namespace

LoopbackServer::LoopbackServer()
    : server_(std::make_unique<httplib::Server>())
{
    server_->set_keep_alive_max_count(1);
    const auto handle = [this](const httplib::Request& request, httplib::Response& response) {
        ++requests_;
        // The lock stays held while the callback runs, so the callback must not call this server's
        // setters, lastPath or lastMethod: the mutex is not recursive. requestCount takes no lock.
        std::lock_guard lock(mutex_);
        if (onRequest_)
            onRequest_();
        lastPath_ = request.path;
        lastMethod_ = request.method;
        response.status = answer_.status;
        response.set_content(answer_.body, answer_.contentType.c_str());
    };
    server_->Get(".*", handle);
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0)
        throw std::runtime_error("cannot bind the loopback server");
    // The socket already listens, so requests made before the thread runs wait in its backlog.
    thread_ = std::thread([this] { server_->listen_after_bind(); });
}

LoopbackServer::~LoopbackServer()
{
    // Stopping makes the listen call return, so the join can finish. The thread must end before
    // the members its handler uses are destroyed.
    server_->stop();
    thread_.join();
}

void LoopbackServer::setAnswer(Answer answer)
{
    std::lock_guard lock(mutex_);
    answer_ = std::move(answer);
}

void LoopbackServer::setOnRequest(std::function<void()> onRequest)
{
    std::lock_guard lock(mutex_);
    onRequest_ = std::move(onRequest);
}

std::string LoopbackServer::lastPath() const
{
    std::lock_guard lock(mutex_);
    return lastPath_;
}

std::string LoopbackServer::lastMethod() const
{
    std::lock_guard lock(mutex_);
    return lastMethod_;
}

bool LoopbackServer::mount(const std::string& directory)
{
    return server_->set_mount_point("/", directory);
}

foundation::HttpOptions LoopbackServer::routing(const std::string& host) const
{
    foundation::HttpOptions options;
    // The form is host:port:connect-host:connect-port, so only port 80 of this host is redirected.
    options.connectTo = {host + ":80:127.0.0.1:" + std::to_string(port_)};
    return options;
}

// The port is read from the socket, so socket_ must stay declared before port_.
SilentServer::SilentServer()
    : socket_(listeningSocket())
    , port_(boundPort(socket_))
{ }

SilentServer::~SilentServer()
{
    ::close(socket_);
}

// Borrows a free port and releases it. Nothing reserves it afterwards, so use it soon.
int closedPort()
{
    const int fd = listeningSocket();
    const int port = boundPort(fd);
    ::close(fd);
    return port;
}

std::string hostOf(const std::string& url)
{
    const auto start = url.find("://") + 3;
    return url.substr(start, url.find('/', start) - start);
}

} // namespace testsupport

/*
 * Serves chosen ranges of a byte string over HTTP on a loopback port, following a plan with one
 * list of pieces per request. The server listens on its own thread, and a piece may be held back
 * until release() is called. The request count and the two flags are shared between threads and
 * guarded by one mutex.
 */
#include <player/LiveServer.h>

#include <httplib.h>

#include <stdexcept>

namespace playertest {

LiveServer::LiveServer(std::string bytes, std::vector<std::vector<Piece>> plan)
    : bytes_(std::move(bytes))
    , plan_(std::move(plan))
    , server_(std::make_unique<httplib::Server>())
{
    server_->Get("/live.ts", [this](const httplib::Request&, httplib::Response& response) {
        std::size_t request = 0;
        {
            std::lock_guard lock(mutex_);
            request = static_cast<std::size_t>(requests_++);
        }
        // A request beyond the plan gets one empty piece that waits for release, so it stays open
        // without data until then.
        const std::vector<Piece> pieces = request < plan_.size() ? plan_[request] : std::vector<Piece>{{0, 0, true}};
        // The provider is called once per piece, and this shared counter carries the position from
        // call to call.
        auto next = std::make_shared<std::size_t>(0);
        response.set_chunked_content_provider("video/MP2T", [this, pieces, next](std::size_t, httplib::DataSink& sink) {
            const Piece& piece = pieces[*next];
            if (piece.afterRelease && !waitForRelease())
                return false;
            if (piece.end > piece.begin && !sink.write(bytes_.data() + piece.begin, piece.end - piece.begin))
                return false;
            // After the last piece the connection drops, as a live server's does: no end of
            // the answer is sent.
            return ++*next < pieces.size();
        });
    });
    // Binding before the thread starts means that url() has its port once the constructor returns,
    // and that a failure throws with no thread left to join.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0)
        throw std::runtime_error("cannot bind the live server");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
}

LiveServer::~LiveServer()
{
    {
        std::lock_guard lock(mutex_);
        // Set before stopping the server, so that a provider waiting for release wakes up and
        // gives up. Otherwise it would keep its request open and the join could block.
        stopping_ = true;
    }
    changed_.notify_all();
    server_->stop();
    thread_.join();
}

std::string LiveServer::url() const
{
    return "http://127.0.0.1:" + std::to_string(port_) + "/live.ts";
}

void LiveServer::release()
{
    {
        std::lock_guard lock(mutex_);
        released_ = true;
    }
    changed_.notify_all();
}

int LiveServer::requestCount() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}

// Returns false when the server is stopping, even if the release has come. The release is never
// taken back, so later waits return at once.
bool LiveServer::waitForRelease()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return released_ || stopping_; });
    return !stopping_;
}

} // namespace playertest

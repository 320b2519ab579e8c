/*
 * Runs curl transfers on one thread. submit() queues a request and wakes the poll, run() takes the
 * queue over, start() makes an easy handle of each entry, and finish() posts the answer to the
 * thread context_ lives on. The two threads share just incoming_, under mutex_; the destructor
 * touches transfers_ only after it has joined the worker.
 */
#include <ads/HttpWorker.h>

#include <QMetaObject>
#include <QObject>

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

namespace ads {
namespace {

constexpr long kMaxRedirects = 3;
// The longest one poll sleeps; socket activity or curl_multi_wakeup() ends it sooner.
constexpr int kPollTimeoutMs = 1000;

CURLM* asMulti(void* multi)
{
    return static_cast<CURLM*>(multi);
}

} // namespace

// curl holds this object's address (write data and private pointer) and that of the request body,
// so it must stay in place on the heap until its handle has left the multi handle.
struct HttpWorker::Transfer {
    Pending pending;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    bool tooLong = false;

    ~Transfer()
    {
        curl_slist_free_all(headers);
        if (easy)
            curl_easy_cleanup(easy);
    }

    // Returning fewer bytes than were handed over makes curl abort the transfer. The test comes
    // before the append, so the body never passes the limit: with 65536 allowed and 60000 held, a
    // piece of 5536 still fits and one of 6000 is refused.
    static size_t append(char* data, size_t size, size_t count, void* userdata)
    {
        auto* transfer = static_cast<Transfer*>(userdata);
        const size_t bytes = size * count;
        if (transfer->body.size() + bytes > transfer->pending.request.maxBodyBytes) {
            transfer->tooLong = true;
            return 0;
        }
        transfer->body.append(data, bytes);
        return bytes;
    }
};

HttpWorker::HttpWorker()
{
    static std::once_flag curlInitialised;
    std::call_once(curlInitialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
    context_ = std::make_unique<QObject>();
    // Started last, because run() uses multi_ at once and finish() needs context_.
    thread_ = std::jthread([this](std::stop_token stop) { run(std::move(stop)); });
}

HttpWorker::~HttpWorker()
{
    // The stop is requested before the wake-up, so the woken loop sees it. Requests still in
    // incoming_ are destroyed with their callbacks uncalled.
    thread_.request_stop();
    curl_multi_wakeup(asMulti(multi_));
    thread_.join();
    // Each easy handle has to leave the multi handle before clear() frees it, and the multi handle
    // goes last.
    for (const std::unique_ptr<Transfer>& transfer : transfers_)
        curl_multi_remove_handle(asMulti(multi_), transfer->easy);
    transfers_.clear();
    curl_multi_cleanup(asMulti(multi_));
}

void HttpWorker::submit(HttpRequest request, Callback done)
{
    {
        std::lock_guard lock(mutex_);
        incoming_.push_back(Pending{std::move(request), std::move(done)});
    }
    curl_multi_wakeup(asMulti(multi_));
}

void HttpWorker::run(std::stop_token stop)
{
    while (!stop.stop_requested()) {
        std::deque<Pending> arrived;
        {
            std::lock_guard lock(mutex_);
            // Taking the whole queue keeps the lock short: submit() never waits for the curl
            // set-up in start().
            arrived.swap(incoming_);
        }
        for (Pending& pending : arrived)
            start(std::move(pending));

        int running = 0;
        curl_multi_perform(asMulti(multi_), &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(asMulti(multi_), &left)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            Transfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            // finish() frees the easy handle the message belongs to, so the message must not be
            // read after this call.
            finish(transfer, message->data.result == CURLE_OK);
        }
        curl_multi_poll(asMulti(multi_), nullptr, 0, kPollTimeoutMs, nullptr);
    }
}

void HttpWorker::start(Pending pending)
{
    auto transfer = std::make_unique<Transfer>();
    transfer->pending = std::move(pending);
    // Refers to the request inside the transfer, not to the moved-from parameter: curl does not
    // copy the POST body and reads it while sending.
    const HttpRequest& request = transfer->pending.request;
    CURL* easy = curl_easy_init();
    transfer->easy = easy;
    for (const std::string& header : request.headers)
        transfer->headers = curl_slist_append(transfer->headers, header.c_str());

    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    // Only the web's own schemes, also after a redirect: an ad server names these URLs.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.timeout.count()));
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "MovaraTV/1.3 (Linux)");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::append);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    if (request.method == "POST") {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
    }
    curl_multi_add_handle(asMulti(multi_), easy);
    transfers_.push_back(std::move(transfer));
}

void HttpWorker::finish(Transfer* transfer, bool completed)
{
    HttpResponse response;
    // A failed or over-long transfer leaves the response at its defaults, status 0. An HTTP error
    // such as 404 counts as completed and keeps its status and body.
    if (completed && !transfer->tooLong) {
        curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &response.status);
        response.body = std::move(transfer->body);
        if (transfer->pending.request.decodeImage && response.status == 200)
            response.image = QImage::fromData(
                reinterpret_cast<const uchar*>(response.body.data()), static_cast<int>(response.body.size()));
    }
    curl_multi_remove_handle(asMulti(multi_), transfer->easy);
    // Taken out first, since the erase below destroys the transfer and leaves the pointer
    // dangling.
    Callback done = std::move(transfer->pending.done);
    std::erase_if(transfers_, [transfer](const std::unique_ptr<Transfer>& t) { return t.get() == transfer; });

    QMetaObject::invokeMethod(
        context_.get(), [done = std::move(done), response = std::move(response)]() { done(response); },
        Qt::QueuedConnection);
}

} // namespace ads

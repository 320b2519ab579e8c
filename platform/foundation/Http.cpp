#include <foundation/Http.h>

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace foundation {
namespace {

HttpOptions& options()
{
    static HttpOptions instance;
    return instance;
}

// The most a Content-Length header may make us reserve ahead; a larger body still arrives,
// growing as it comes, but a lying header cannot make us take memory we never fill.
constexpr curl_off_t kMaxReservedBodyBytes = 256 * 1024 * 1024;

// Room past the body for what a parser working in place appends (the JSON reader pads the
// text for its vector scans), so that it need not copy the whole body to grow it.
constexpr std::size_t kSlackBytes = 64;

struct Transfer {
    CURL* curl;
    std::string body;
    bool reserved = false;
};

size_t appendBody(char* data, size_t size, size_t count, void* userdata)
{
    auto* transfer = static_cast<Transfer*>(userdata);
    if (!transfer->reserved) {
        // Reserving the announced length once spares the copies of a growing buffer.
        curl_off_t length = -1;
        if (curl_easy_getinfo(transfer->curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length > 0)
            transfer->body.reserve(static_cast<std::size_t>(std::min(length, kMaxReservedBodyBytes)) + kSlackBytes);
        transfer->reserved = true;
    }
    transfer->body.append(data, size * count);
    return size * count;
}

struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct SlistDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

} // namespace

const HttpOptions& HttpOptions::current()
{
    return options();
}

ScopedHttpOptions::ScopedHttpOptions(HttpOptions replacement)
    : ScopedReplacement(options(), std::move(replacement))
{ }

std::optional<std::string> httpGet(std::string_view url)
{
    static std::once_flag curlInitialised;
    std::call_once(curlInitialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl)
        return std::nullopt;

    const HttpOptions& opts = HttpOptions::current();
    std::unique_ptr<curl_slist, SlistDeleter> connectTo;
    for (const std::string& entry : opts.connectTo)
        connectTo.reset(curl_slist_append(connectTo.release(), entry.c_str()));

    Transfer transfer{curl.get(), {}};
    const std::string urlText(url);
    curl_easy_setopt(curl.get(), CURLOPT_URL, urlText.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(opts.connectTimeout.count()));
    curl_easy_setopt(curl.get(), CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_LOW_SPEED_TIME, static_cast<long>(opts.stallTimeout.count()));
    curl_easy_setopt(curl.get(), CURLOPT_CONNECT_TO, connectTo.get());
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &transfer);

    if (curl_easy_perform(curl.get()) != CURLE_OK)
        return std::nullopt;
    return std::move(transfer.body);
}

} // namespace foundation

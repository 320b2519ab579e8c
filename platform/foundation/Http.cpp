#include "Http.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace foundation {
namespace {

HttpOptions& options()
{
    static HttpOptions instance;
    return instance;
}

size_t appendBody(char* data, size_t size, size_t count, void* userdata)
{
    static_cast<std::string*>(userdata)->append(data, size * count);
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
    : previous_(options())
{
    options() = std::move(replacement);
}

ScopedHttpOptions::~ScopedHttpOptions()
{
    options() = std::move(previous_);
}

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

    std::string body;
    const std::string urlText(url);
    curl_easy_setopt(curl.get(), CURLOPT_URL, urlText.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(opts.connectTimeout.count()));
    curl_easy_setopt(curl.get(), CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_LOW_SPEED_TIME, static_cast<long>(opts.stallTimeout.count()));
    curl_easy_setopt(curl.get(), CURLOPT_CONNECT_TO, connectTo.get());
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &body);

    if (curl_easy_perform(curl.get()) != CURLE_OK)
        return std::nullopt;
    return body;
}

} // namespace foundation

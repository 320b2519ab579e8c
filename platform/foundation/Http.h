// Synchronous HTTP GET over libcurl: the body of any answer whatever its status, or none when
// the request gets no answer at all.
#pragma once

#include <foundation/ScopedReplacement.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

// How requests are made. The defaults are those of the app's first platform: a connection
// must be made within 60 s and the transfer is given up after 60 s without a byte; a slow
// but living transfer is never cut.
struct HttpOptions {
    std::chrono::milliseconds connectTimeout{std::chrono::seconds(60)};
    std::chrono::seconds stallTimeout{60};
    // curl's connect-to entries ("HOST:PORT:CONNECT-TO-HOST:CONNECT-TO-PORT"): send a URL's
    // host to another address without changing the URL. Empty in the app; tests route the
    // production host to a loopback server with it.
    std::vector<std::string> connectTo;

    // The options in force for this process.
    static const HttpOptions& current();
};

// Puts other options in force for its own lifetime (tests), and restores the earlier ones.
class ScopedHttpOptions : public ScopedReplacement<HttpOptions> {
public:
    explicit ScopedHttpOptions(HttpOptions options);
};

// Sends one GET with no headers beyond curl's own and blocks until it ends. Gives the body
// (possibly empty) of any answer, or none for no connection, an unresolvable host, a refused
// connection, a time-out or a transfer broken off.
std::optional<std::string> httpGet(std::string_view url);

} // namespace foundation

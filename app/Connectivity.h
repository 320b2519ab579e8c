// Whether the internet can be reached now: what each screen's checkInternetConnection answers.
#pragma once

namespace movara {

// Asks a new reachability monitor for the internet in general, once: true through Wi-Fi or a
// cellular network, false when not reachable or when the state cannot be read.
bool internetIsReachable();

} // namespace movara

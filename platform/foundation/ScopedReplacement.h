// Puts another value into a process-wide slot for its own lifetime and puts the earlier one
// back: how tests replace the platform's shared objects (the main bundle, the HTTP options,
// the URL opener, the network status source) for their scope.
#pragma once

#include <utility>

namespace foundation {

template <typename T> class ScopedReplacement {
public:
    ScopedReplacement(T& slot, T replacement)
        : slot_(slot)
        , previous_(std::exchange(slot, std::move(replacement)))
    { }
    ~ScopedReplacement() { slot_ = std::move(previous_); }
    ScopedReplacement(const ScopedReplacement&) = delete;
    ScopedReplacement& operator=(const ScopedReplacement&) = delete;

private:
    T& slot_;
    T previous_;
};

} // namespace foundation

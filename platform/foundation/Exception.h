// The one exception type of the whole system: raised by the remote channel fetch and caught
// by the channel list screen, which then falls back to the built-in list.
#pragma once

#include <stdexcept>
#include <string>

namespace foundation {

class Exception : public std::runtime_error {
public:
    Exception(std::string name, const std::string& reason)
        : std::runtime_error(reason)
        , name_(std::move(name))
    { }

    const std::string& name() const noexcept { return name_; }
    const char* reason() const noexcept { return what(); }

private:
    std::string name_;
};

} // namespace foundation

// A network status source whose answer the test sets, in force for the object's lifetime.
#pragma once

#include <reachability/Reachability.h>

namespace testsupport {

class FixedNetworkStatus : public reachability::NetworkStatusSource {
public:
    explicit FixedNetworkStatus(reachability::NetworkStatus status)
        : status_(status)
        , scope_(*this)
    { }

    void set(reachability::NetworkStatus status) { status_ = status; }
    int reads() const { return reads_; }

    reachability::NetworkStatus currentStatus() override
    {
        ++reads_;
        return status_;
    }

private:
    reachability::NetworkStatus status_;
    int reads_ = 0;
    reachability::ScopedNetworkStatusSource scope_;
};

} // namespace testsupport

// The network status as the Linux kernel reports it: the interface of the default route (IPv4
// or IPv6) and what kind of link it is. Wireless links count as Wi-Fi, wwan links as cellular
// and any other link with a carrier as Wi-Fi; whatever cannot be read counts as not reachable.
#pragma once

#include <reachability/NetworkStatus.h>

#include <filesystem>

namespace reachability {

class KernelNetworkStatus : public NetworkStatusSource {
public:
    // The roots are the kernel's /proc and /sys; tests give directories laid out the same way.
    explicit KernelNetworkStatus(std::filesystem::path procRoot = "/proc", std::filesystem::path sysRoot = "/sys");

    NetworkStatus currentStatus() override;

private:
    std::filesystem::path procRoot_;
    std::filesystem::path sysRoot_;
};

} // namespace reachability

#include <reachability/KernelNetworkStatus.h>

#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace reachability {
namespace {

constexpr unsigned kRouteFlagUp = 0x1; // RTF_UP
constexpr unsigned kRouteFlagReject = 0x200; // RTF_REJECT: an "unreachable" route

// Whether a hexadecimal flags field says the route is up and usable; a malformed field says no.
bool routeIsUp(const std::string& flags)
{
    unsigned bits = 0;
    const auto [end, error] = std::from_chars(flags.data(), flags.data() + flags.size(), bits, 16);
    return error == std::errc() && end == flags.data() + flags.size() && (bits & kRouteFlagUp)
        && !(bits & kRouteFlagReject);
}

// The interfaces that carry a default route in the IPv4 table (/proc/net/route): destination
// and mask 0, route up. The first line of that file is a header.
std::vector<std::string> ipv4DefaultRouteInterfaces(const std::filesystem::path& procRoot)
{
    std::vector<std::string> interfaces;
    std::ifstream table(procRoot / "net" / "route");
    std::string line;
    if (!std::getline(table, line))
        return interfaces;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string name, destination, gateway, flags, refCount, use, metric, mask;
        if (!(fields >> name >> destination >> gateway >> flags >> refCount >> use >> metric >> mask))
            continue;
        if (destination == "00000000" && mask == "00000000" && routeIsUp(flags))
            interfaces.push_back(name);
    }
    return interfaces;
}

// The same for IPv6 (/proc/net/ipv6_route, no header): destination ::/0, route up, not the
// loopback's unreachable entries.
std::vector<std::string> ipv6DefaultRouteInterfaces(const std::filesystem::path& procRoot)
{
    std::vector<std::string> interfaces;
    std::ifstream table(procRoot / "net" / "ipv6_route");
    std::string line;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string destination, prefixLength, source, sourceLength, nextHop, metric, refCount, use, flags, name;
        if (!(fields >> destination >> prefixLength >> source >> sourceLength >> nextHop >> metric >> refCount >> use
                >> flags >> name))
            continue;
        if (destination == std::string(32, '0') && prefixLength == "00" && routeIsUp(flags) && name != "lo")
            interfaces.push_back(name);
    }
    return interfaces;
}

std::optional<std::string> firstLine(const std::filesystem::path& file)
{
    std::ifstream stream(file);
    std::string line;
    if (!std::getline(stream, line))
        return std::nullopt;
    return line;
}

bool isWwan(const std::filesystem::path& interfaceDir)
{
    std::ifstream uevent(interfaceDir / "uevent");
    std::string line;
    while (std::getline(uevent, line))
        if (line == "DEVTYPE=wwan")
            return true;
    return false;
}

NetworkStatus statusOfInterface(const std::filesystem::path& sysRoot, const std::string& name)
{
    // A name from the routing table must stay a plain directory name under class/net.
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
        return NetworkStatus::NotReachable;
    const std::filesystem::path interfaceDir = sysRoot / "class" / "net" / name;
    if (firstLine(interfaceDir / "carrier") != "1")
        return NetworkStatus::NotReachable;
    if (isWwan(interfaceDir))
        return NetworkStatus::ReachableViaWWAN;
    // Wireless links, and every other link with a carrier (wired, virtual), reach the internet
    // the way Wi-Fi does.
    return NetworkStatus::ReachableViaWiFi;
}

} // namespace

KernelNetworkStatus::KernelNetworkStatus(std::filesystem::path procRoot, std::filesystem::path sysRoot)
    : procRoot_(std::move(procRoot))
    , sysRoot_(std::move(sysRoot))
{ }

NetworkStatus KernelNetworkStatus::currentStatus()
{
    // Wi-Fi wins over cellular when both carry a default route, as a phone prefers it.
    NetworkStatus best = NetworkStatus::NotReachable;
    std::vector<std::string> interfaces = ipv4DefaultRouteInterfaces(procRoot_);
    const std::vector<std::string> ipv6 = ipv6DefaultRouteInterfaces(procRoot_);
    interfaces.insert(interfaces.end(), ipv6.begin(), ipv6.end());
    for (const std::string& name : interfaces) {
        const NetworkStatus status = statusOfInterface(sysRoot_, name);
        if (status == NetworkStatus::ReachableViaWiFi)
            return status;
        if (status == NetworkStatus::ReachableViaWWAN)
            best = status;
    }
    return best;
}

} // namespace reachability

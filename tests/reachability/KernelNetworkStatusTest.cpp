/*
 * Checks how the network status is worked out from the kernel's routing tables and link files. The
 * row builders make text in the kernel's formats, KernelTree writes it with the links into a
 * temporary directory, and the status object is given that directory's proc and sys in place of
 * the real ones. A table of cases covers the choice of status, then one test changes a file under
 * a living object, and the last reads the machine itself.
 */
#include <reachability/KernelNetworkStatus.h>
#include <support/TemporaryDirectory.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using reachability::KernelNetworkStatus;
using reachability::NetworkStatus;

const std::string kRouteHeader
    = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

// Destination and mask are both zero, which makes the route a default one. The flags are
// hexadecimal bits: 0003 is up (1) and gateway (2), so the case with 0002 has a route that is not
// up.
std::string defaultRoute(const std::string& interface, const std::string& flags = "0003")
{
    return interface + "\t00000000\t0102A8C0\t" + flags + "\t0\t0\t600\t00000000\t0\t0\t0\n";
}

// Up, but with a destination and a mask that are not zero, so it must not count as a default
// route.
std::string subnetRoute(const std::string& interface)
{
    return interface + "\t0002A8C0\t00000000\t0001\t0\t0\t600\t00FFFFFF\t0\t0\t0\n";
}

// Unlike the IPv4 table this one has no header and names the interface last. Zero destination and
// zero prefix length make the default route.
std::string ipv6DefaultRoute(const std::string& interface, const std::string& flags = "00450003")
{
    return std::string(32, '0') + " 00 " + std::string(32, '0') + " 00 fe800000000000000000000000000001 00000400 "
        + "00000001 00000000 " + flags + " " + interface + "\n";
}

struct Link {
    std::string name;
    std::string carrier; // empty: no carrier file
    std::string devtype; // "wlan", "wwan" or empty
};

// A /proc and /sys laid out as the kernel lays them out, with the routes and links of a case.
class KernelTree {
public:
    // An empty table text writes no file, while the header alone writes a table without routes;
    // the cases use both.
    KernelTree(const std::string& ipv4Routes, const std::string& ipv6Routes, const std::vector<Link>& links)
    {
        std::filesystem::create_directories(proc() / "net");
        if (!ipv4Routes.empty())
            directory.write("proc/net/route", ipv4Routes);
        if (!ipv6Routes.empty())
            directory.write("proc/net/ipv6_route", ipv6Routes);
        for (const Link& link : links) {
            const std::string base = "sys/class/net/" + link.name;
            std::filesystem::create_directories(directory.path() / base);
            if (!link.carrier.empty())
                directory.write(base + "/carrier", link.carrier + "\n");
            std::string uevent = "INTERFACE=" + link.name + "\n";
            if (!link.devtype.empty())
                uevent += "DEVTYPE=" + link.devtype + "\n";
            directory.write(base + "/uevent", uevent);
            // A wireless link gets both marks, the DEVTYPE line and this directory, so the cases
            // do not show which of them is read.
            if (link.devtype == "wlan")
                std::filesystem::create_directories(directory.path() / base / "wireless");
        }
    }

    std::filesystem::path proc() const { return directory.path() / "proc"; }
    std::filesystem::path sys() const { return directory.path() / "sys"; }

private:
    testsupport::TemporaryDirectory directory;
};

TEST(KernelNetworkStatusTest, TheDefaultRoutesLinkGivesTheStatus)
{
    struct Case {
        const char* what;
        std::string ipv4;
        std::string ipv6;
        std::vector<Link> links;
        NetworkStatus expected;
    };
    // A wired link is expected as ReachableViaWiFi too. Where Wi-Fi is preferred the cellular
    // route comes first, so taking the first default route would fail.
    const std::vector<Case> cases = {
        {"wired link with carrier", kRouteHeader + defaultRoute("eth0"), "", {{"eth0", "1", ""}},
            NetworkStatus::ReachableViaWiFi},
        {"wireless link", kRouteHeader + defaultRoute("wlan0"), "", {{"wlan0", "1", "wlan"}},
            NetworkStatus::ReachableViaWiFi},
        {"cellular modem", kRouteHeader + defaultRoute("wwan0"), "", {{"wwan0", "1", "wwan"}},
            NetworkStatus::ReachableViaWWAN},
        {"Wi-Fi preferred over cellular", kRouteHeader + defaultRoute("wwan0") + defaultRoute("wlan0"), "",
            {{"wwan0", "1", "wwan"}, {"wlan0", "1", "wlan"}}, NetworkStatus::ReachableViaWiFi},
        {"only an IPv6 default route", kRouteHeader, ipv6DefaultRoute("wlan0"), {{"wlan0", "1", "wlan"}},
            NetworkStatus::ReachableViaWiFi},
        {"no default route (aeroplane mode)", kRouteHeader + subnetRoute("eth0"), "", {{"eth0", "1", ""}},
            NetworkStatus::NotReachable},
        {"default route on a link without carrier", kRouteHeader + defaultRoute("eth0"), "", {{"eth0", "0", ""}},
            NetworkStatus::NotReachable},
        {"default route that is not up", kRouteHeader + defaultRoute("eth0", "0002"), "", {{"eth0", "1", ""}},
            NetworkStatus::NotReachable},
        {"IPv6 unreachable route on the loopback", kRouteHeader, ipv6DefaultRoute("lo", "00200200"), {{"lo", "1", ""}},
            NetworkStatus::NotReachable},
        {"link with an unreadable carrier", kRouteHeader + defaultRoute("eth0"), "", {{"eth0", "", ""}},
            NetworkStatus::NotReachable},
        {"route to an interface that does not exist", kRouteHeader + defaultRoute("eth9"), "", {},
            NetworkStatus::NotReachable},
        {"malformed flags", kRouteHeader + defaultRoute("eth0", "zz"), "", {{"eth0", "1", ""}},
            NetworkStatus::NotReachable},
        {"routing tables missing", "", "", {{"eth0", "1", ""}}, NetworkStatus::NotReachable},
        {"garbage in the table", "not a table\n\x01\x02 1 2\n", "x\n", {{"eth0", "1", ""}},
            NetworkStatus::NotReachable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Must outlive the status object's use: the files are read on each call, and the directory
        // belongs to the tree.
        const KernelTree tree(c.ipv4, c.ipv6, c.links);
        KernelNetworkStatus status(tree.proc(), tree.sys());
        EXPECT_EQ(status.currentStatus(), c.expected);
    }
}

TEST(KernelNetworkStatusTest, EachCallReadsTheStateAfresh)
{
    testsupport::TemporaryDirectory directory;
    std::filesystem::create_directories(directory.path() / "proc/net");
    // This link has no uevent file and no wireless directory, and still counts as
    // ReachableViaWiFi.
    std::filesystem::create_directories(directory.path() / "sys/class/net/wlan0");
    directory.write("proc/net/route", kRouteHeader + defaultRoute("wlan0"));
    directory.write("sys/class/net/wlan0/carrier", "1\n");
    KernelNetworkStatus status(directory.path() / "proc", directory.path() / "sys");
    EXPECT_EQ(status.currentStatus(), NetworkStatus::ReachableViaWiFi);
    // The same object is asked again, so a status kept from the first call would show here.
    directory.write("sys/class/net/wlan0/carrier", "0\n");
    EXPECT_EQ(status.currentStatus(), NetworkStatus::NotReachable);
    directory.write("sys/class/net/wlan0/carrier", "1\n");
    EXPECT_EQ(status.currentStatus(), NetworkStatus::ReachableViaWiFi);
}

TEST(KernelNetworkStatusTest, TheMachinesOwnStateReadsWithoutFailing)
{
    // The answer depends on the machine, so each of the three values will do.
    const NetworkStatus status = KernelNetworkStatus().currentStatus();
    EXPECT_TRUE(status == NetworkStatus::NotReachable || status == NetworkStatus::ReachableViaWiFi
        || status == NetworkStatus::ReachableViaWWAN);
}

} // namespace

/*
 * Checks how the engine judges the network from the IPv4 and IPv6 route tables, and how long it
 * keeps that verdict. The first test hands table text straight to the static parser. The others
 * install a fake table reader that can switch between a default route and none, then watch how
 * forced values and the cached verdict behave.
 */
#include <gtest/gtest.h>

#include "engine/device/Reachability.h"
#include "engine/loop/Engine.h"

namespace engine::device {
namespace {

const std::string Header =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

std::string Route4(const std::string& iface, const std::string& destination, const std::string& flags,
                   const std::string& mask) {
    return iface + "\t" + destination + "\t010200C0\t" + flags + "\t0\t0\t0\t" + mask + "\t0\t0\t0\n";
}

// Builds one line in the layout of /proc/net/ipv6_route, where the interface comes last. The
// prefix length is hex as well, so "40" means 64 bits.
std::string Route6(const std::string& destination, const std::string& prefix, const std::string& flags,
                   const std::string& iface) {
    return destination + " " + prefix +
           " 00000000000000000000000000000000 00 fd000000000000000000000000000001 " +
           "00000400 00000002 00000000 " + flags + " " + iface + "\n";
}

// Together with a prefix of "00" this destination matches every address, which makes it the
// default route.
const std::string Zero6 = "00000000000000000000000000000000";

TEST(ReachabilityProbe, RouteTableVerdicts) {
    struct Row {
        const char* name;
        // nullopt stands for a table that could not be read, which is not the same as one that is
        // empty. With both unreadable the verdict is Local, while tables read without a route give
        // None.
        std::optional<std::string> ipv4;
        std::optional<std::string> ipv6;
        NetworkReachability expected;
    };
    // In the flags, bit 1 means up and bit 2 means through a gateway, so 0003 is usable and 0002
    // is down. The IPv6 value 00200201 is up too, but its 0200 bit marks a reject route, so it
    // does not count. Where cellular and wi-fi both have a default route, Local wins although the
    // cellular line comes first.
    const Row rows[] = {
        {"wired default route", Header + Route4("eth0", "00000000", "0003", "00000000"), "",
         NetworkReachability::Local},
        {"wi-fi default route", Header + Route4("wlp2s0", "00000000", "0003", "00000000"), std::nullopt,
         NetworkReachability::Local},
        {"cellular only", Header + Route4("wwan0", "00000000", "0003", "00000000"), "",
         NetworkReachability::Carrier},
        {"cellular and wi-fi",
         Header + Route4("rmnet0", "00000000", "0003", "00000000") +
             Route4("wlan0", "00000000", "0003", "00000000"),
         "", NetworkReachability::Local},
        {"only a local subnet", Header + Route4("eth0", "000200C0", "0001", "00FFFFFF"), "",
         NetworkReachability::None},
        {"default route that is down", Header + Route4("eth0", "00000000", "0002", "00000000"), "",
         NetworkReachability::None},
        {"default route on loopback", Header + Route4("lo", "00000000", "0003", "00000000"), "",
         NetworkReachability::None},
        {"no routes at all", Header, "", NetworkReachability::None},
        {"IPv6 default route only", Header, Route6(Zero6, "00", "00000003", "eth0"),
         NetworkReachability::Local},
        {"IPv6 reject route on loopback", Header, Route6(Zero6, "00", "00200200", "lo"),
         NetworkReachability::None},
        {"IPv6 reject route elsewhere", Header, Route6(Zero6, "00", "00200201", "eth0"),
         NetworkReachability::None},
        {"IPv6 prefix that is not default", Header,
         Route6("fd000000000000000000000000000000", "40", "00000001", "eth0"), NetworkReachability::None},
        {"tables unreadable: cannot tell", std::nullopt, std::nullopt, NetworkReachability::Local},
        {"garbage text", std::string("not a route table\n\x01\x02"), std::string("?"),
         NetworkReachability::None},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Reachability::FromRouteTables(row.ipv4, row.ipv6), row.expected);
    }
}

class ReachabilityTest : public ::testing::Test {
protected:
    ReachabilityTest() {
        // The IPv6 table is always empty here, so the online flag alone decides the verdict. Reads
        // of either table raise the counter, so one probe may add more than one; tests compare it
        // with an earlier value, not a fixed number.
        reachability.SetTableReader([this](bool ipv6) -> std::optional<std::string> {
            ++reads;
            if (ipv6) return "";
            return Header + (online ? Route4("eth0", "00000000", "0003", "00000000") : "");
        });
    }

    Engine engine;
    Reachability& reachability = engine.GetSystem<Reachability>();
    bool online = true;
    int reads = 0;
};

TEST_F(ReachabilityTest, ForcedValueWinsOverTheProbeUntilCleared) {
    EXPECT_EQ(reachability.Current(), NetworkReachability::Local);
    for (auto forced :
         {NetworkReachability::None, NetworkReachability::Carrier, NetworkReachability::Local}) {
        online = forced != NetworkReachability::Local;  // the probe would say otherwise
        reachability.Force(forced);
        // Two seconds outlast the cached verdict, so a fresh probe would show through if the
        // forced value did not win.
        engine.StepSeconds(2);
        EXPECT_EQ(reachability.Current(), forced);
    }
    online = false;
    reachability.Force(std::nullopt);
    engine.StepSeconds(2);
    EXPECT_EQ(reachability.Current(), NetworkReachability::None);
    EXPECT_FALSE(reachability.IsReachable());
}

TEST_F(ReachabilityTest, ProbesAtMostOnceASecondOfEngineTime) {
    reachability.Current();
    const int afterFirst = reads;
    for (int i = 0; i < 30; ++i) {
        engine.StepFrames(1);
        reachability.Current();
    }
    EXPECT_EQ(reads, afterFirst) << "half a second: the cached verdict serves";
    online = false;
    // The 30 frames above took 0.5 s; another 0.6 s makes 1.1 s since the first probe, past the
    // one-second limit, so the tables are read again.
    engine.StepSeconds(0.6);
    EXPECT_EQ(reachability.Current(), NetworkReachability::None);
    EXPECT_GT(reads, afterFirst);
}

}  // namespace
}  // namespace engine::device

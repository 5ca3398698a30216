#include "platform/Network.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/Clock.h"

namespace {

using platform::Network;
using platform::NetworkInterfaceInfo;
using platform::NetworkReachability;

NetworkInterfaceInfo Up(const char* name) { return {name, true, true, false, true}; }

TEST(NetworkTest, ClassifiesTheInterfacesThatLeadOut) {
    NetworkInterfaceInfo loopback{"lo", true, true, true, true};
    NetworkInterfaceInfo down = Up("eth0");
    down.up = false;
    NetworkInterfaceInfo noCarrier = Up("docker0");
    noCarrier.running = false;
    NetworkInterfaceInfo linkLocalOnly = Up("wlan0");
    linkLocalOnly.routableAddress = false;

    struct Case {
        const char* what;
        std::vector<NetworkInterfaceInfo> interfaces;
        NetworkReachability expected;
    };
    const Case cases[] = {
        {"nothing listed", {}, NetworkReachability::NotReachable},
        {"loopback only", {loopback}, NetworkReachability::NotReachable},
        {"switched off", {loopback, down}, NetworkReachability::NotReachable},
        {"no carrier", {noCarrier}, NetworkReachability::NotReachable},
        {"no routable address", {linkLocalOnly}, NetworkReachability::NotReachable},
        {"ethernet", {loopback, Up("eth0")}, NetworkReachability::ReachableViaLocalAreaNetwork},
        {"mobile data", {Up("wwan0")}, NetworkReachability::ReachableViaCarrierDataNetwork},
        {"mobile data and wifi", {Up("ppp0"), Up("wlan0")}, NetworkReachability::ReachableViaLocalAreaNetwork},
    };
    for (const auto& c : cases) EXPECT_EQ(Network::Classify(c.interfaces), c.expected) << c.what;
}

class NetworkCacheTest : public testing::Test {
protected:
    platform::VirtualClock clock_;
    NetworkReachability device_ = NetworkReachability::ReachableViaLocalAreaNetwork;
    int probes_ = 0;
    Network network_{clock_, [this] {
                         ++probes_;
                         return device_;
                     }};
};

TEST_F(NetworkCacheTest, KeepsTheAnswerForASecondOfAppTime) {
    EXPECT_TRUE(network_.IsReachable());
    device_ = NetworkReachability::NotReachable;
    clock_.Advance(0.9);
    EXPECT_TRUE(network_.IsReachable());
    EXPECT_EQ(probes_, 1);

    clock_.Advance(0.1);
    EXPECT_FALSE(network_.IsReachable());
    EXPECT_EQ(probes_, 2);

    device_ = NetworkReachability::ReachableViaCarrierDataNetwork;
    network_.Invalidate();
    EXPECT_EQ(network_.Reachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
}

TEST_F(NetworkCacheTest, OverrideWinsAtOnceAndCanBeLifted) {
    EXPECT_TRUE(network_.IsReachable());
    network_.SetOnlineOverride(false);
    EXPECT_FALSE(network_.IsReachable());
    device_ = NetworkReachability::NotReachable;
    network_.SetOnlineOverride(true);
    EXPECT_TRUE(network_.IsReachable());

    network_.SetOnlineOverride(std::nullopt);
    clock_.Advance(1.0);
    EXPECT_FALSE(network_.IsReachable());
}

TEST(NetworkSystemTest, ListsTheLoopbackInterface) {
    // Every Linux machine has one; it must never count as a way out.
    bool sawLoopback = false;
    for (const auto& i : Network::ListInterfaces()) sawLoopback = sawLoopback || i.loopback;
    EXPECT_TRUE(sawLoopback);
    EXPECT_EQ(Network::Classify({{"lo", true, true, true, true}}), NetworkReachability::NotReachable);
}

}  // namespace

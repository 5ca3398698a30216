#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/EnumNames.h"

namespace platform {

enum class NetworkReachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

template <>
struct EnumTraits<NetworkReachability> {
    static constexpr EnumMember<NetworkReachability> members[] = {
        {NetworkReachability::NotReachable, "NotReachable"},
        {NetworkReachability::ReachableViaCarrierDataNetwork, "ReachableViaCarrierDataNetwork"},
        {NetworkReachability::ReachableViaLocalAreaNetwork, "ReachableViaLocalAreaNetwork"}};
};

// One network interface as the system lists it.
struct NetworkInterfaceInfo {
    std::string name;
    bool up = false;       // switched on
    bool running = false;  // has a carrier
    bool loopback = false;
    bool routableAddress = false;  // an IPv4 address, or an IPv6 one that is not link-local
};

// The device's reachability flag: whether a way out exists, not whether a server answers; nothing is sent.
// The answer is kept for about a second of app time, since callers ask every frame.
class Network {
public:
    using Probe = std::function<NetworkReachability()>;
    static constexpr double kCacheSeconds = 1.0;

    // `clock`: the app clock (virtual under --virtual-time). An empty probe reads the system's interfaces.
    explicit Network(const IClock& clock, Probe probe = {});

    [[nodiscard]] NetworkReachability Reachability() const;
    [[nodiscard]] bool IsReachable() const { return Reachability() != NetworkReachability::NotReachable; }

    // Forces the answer (false: --offline or "set-online no"; true: "set-online yes"); none gives the
    // device's own answer back. Takes effect at once.
    void SetOnlineOverride(std::optional<bool> online) { override_ = online; }
    [[nodiscard]] std::optional<bool> OnlineOverride() const { return override_; }
    // The next question reads the device again.
    void Invalidate() { probedAt_.reset(); }

    // The best way out among the interfaces: up, running, not loopback, with a routable address. Mobile
    // data interfaces (wwan, ppp, rmnet, ccmni) count as a carrier's network, every other as a local one.
    [[nodiscard]] static NetworkReachability Classify(const std::vector<NetworkInterfaceInfo>& interfaces);
    // The system's interfaces (getifaddrs); empty when they cannot be listed.
    [[nodiscard]] static std::vector<NetworkInterfaceInfo> ListInterfaces();

private:
    const IClock& clock_;
    Probe probe_;
    std::optional<bool> override_;
    mutable std::optional<double> probedAt_;
    mutable NetworkReachability cached_ = NetworkReachability::NotReachable;
};

}  // namespace platform

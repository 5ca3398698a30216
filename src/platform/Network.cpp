/*
 * Answers whether the device has a way out, from a forced answer, a recent cached one or a fresh
 * probe, in that order. The default probe merges the system's address list into one record per
 * interface and ranks the usable ones.
 */
#include "platform/Network.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>
#include <map>
#include <string_view>

namespace platform {

namespace {

bool IsCarrierInterface(std::string_view name) {
    for (std::string_view prefix : {"wwan", "ppp", "rmnet", "ccmni"})
        if (name.starts_with(prefix)) return true;
    return false;
}

}  // namespace

Network::Network(const IClock& clock, Probe probe) : clock_(clock), probe_(std::move(probe)) {
    if (!probe_) probe_ = [] { return Classify(ListInterfaces()); };
}

NetworkReachability Network::Reachability() const {
    // A forced answer leaves the cache untouched, so lifting it may bring back a probe result
    // still within its time.
    if (override_) return *override_ ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
    const double now = clock_.Now();
    // Probed at 10.0, a question at 10.5 gets the cached answer and one at 11.0 probes again. A
    // clock that went backwards also probes, or the old answer would stay until the time caught
    // up.
    if (!probedAt_ || now - *probedAt_ >= kCacheSeconds || now < *probedAt_) {
        cached_ = probe_();
        probedAt_ = now;
    }
    return cached_;
}

NetworkReachability Network::Classify(const std::vector<NetworkInterfaceInfo>& interfaces) {
    auto best = NetworkReachability::NotReachable;
    for (const auto& i : interfaces) {
        if (!i.up || !i.running || i.loopback || !i.routableAddress) continue;
        // Nothing ranks above a local network, so the search ends here; a carrier interface is
        // only remembered, as a local one may follow.
        if (!IsCarrierInterface(i.name)) return NetworkReachability::ReachableViaLocalAreaNetwork;
        best = NetworkReachability::ReachableViaCarrierDataNetwork;
    }
    return best;
}

std::vector<NetworkInterfaceInfo> Network::ListInterfaces() {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return {};
    // getifaddrs lists an interface once per address.
    std::map<std::string, NetworkInterfaceInfo> byName;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        if (!a->ifa_name) continue;
        // The first entry of a name creates the record and later ones add to it, so one routable
        // address among several is enough.
        auto& info = byName[a->ifa_name];
        info.name = a->ifa_name;
        info.up = info.up || (a->ifa_flags & IFF_UP) != 0;
        info.running = info.running || (a->ifa_flags & IFF_RUNNING) != 0;
        info.loopback = info.loopback || (a->ifa_flags & IFF_LOOPBACK) != 0;
        // An entry may come without an address; its flags have been counted by now.
        if (!a->ifa_addr) continue;
        if (a->ifa_addr->sa_family == AF_INET) {
            info.routableAddress = true;
        } else if (a->ifa_addr->sa_family == AF_INET6) {
            const auto* v6 = reinterpret_cast<const sockaddr_in6*>(a->ifa_addr);
            if (!IN6_IS_ADDR_LINKLOCAL(&v6->sin6_addr) && !IN6_IS_ADDR_LOOPBACK(&v6->sin6_addr)) info.routableAddress = true;
        }
    }
    ::freeifaddrs(list);
    std::vector<NetworkInterfaceInfo> result;
    result.reserve(byName.size());
    for (auto& [name, info] : byName) result.push_back(std::move(info));
    return result;
}

}  // namespace platform

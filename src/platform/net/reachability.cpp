/*
 * Lists the system's network interfaces, folds them into one record per name and applies a pure
 * rule to the result. No packet is sent, so the answer tells of links and addresses, not of
 * whether a server responds.
 */
#include "platform/net/reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>

namespace {

// Cellular modems by their kernel names: "wwan0", predictable "wwp0s20f0u6", Qualcomm "rmnet0".
bool IsCellular(const std::string& name) { return name.starts_with("ww") || name.starts_with("rmnet"); }

}  // namespace

NetworkReachability Network::Classify(const std::vector<Interface>& interfaces) {
    bool carrier = false;
    for (auto& i : interfaces) {
        if (!i.up || i.loopback || !i.hasAddress) continue;
        // One such interface settles the answer whatever the order: "wwan0" then "eth0" gives the
        // same as the reverse.
        if (!IsCellular(i.name)) return NetworkReachability::ReachableViaLocalAreaNetwork;
        carrier = true;
    }
    return carrier ? NetworkReachability::ReachableViaCarrierDataNetwork : NetworkReachability::NotReachable;
}

NetworkReachability Network::internetReachability() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    // getifaddrs gives one entry per address (and one without for each link); fold them by name.
    std::vector<Interface> interfaces;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        if (!a->ifa_name) continue;
        auto it = std::find_if(interfaces.begin(), interfaces.end(), [&](auto& i) { return i.name == a->ifa_name; });
        if (it == interfaces.end()) it = interfaces.insert(interfaces.end(), Interface{a->ifa_name});
        it->up = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING);
        it->loopback = a->ifa_flags & IFF_LOOPBACK;
        // ifa_addr may be null. The flag is only ever set, so a later entry of the same name
        // without an IP address does not clear it.
        if (a->ifa_addr && (a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6))
            it->hasAddress = true;
    }
    freeifaddrs(list);
    return Classify(interfaces);
}

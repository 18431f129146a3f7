#pragma once

#include <string>
#include <vector>

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork,
};

class Network {
public:
    // From the interfaces that are up now: a local area network when any non-loopback interface
    // other than a cellular modem is up with an address; the carrier's data network when only
    // cellular modems are; otherwise not reachable. Cheap enough to ask once per frame.
    static NetworkReachability internetReachability();

    struct Interface {
        std::string name;
        bool up = false;  // up and running
        bool loopback = false;
        bool hasAddress = false;  // an IPv4 or IPv6 address
    };
    // The rule above, over a given list of interfaces.
    static NetworkReachability Classify(const std::vector<Interface>& interfaces);
};

/*
 * Checks how a list of network interfaces is turned into one of three reachability answers. The
 * table test feeds made-up interfaces to Classify, and the second test asks for the state of the
 * real machine.
 */
#include "platform/net/reachability.h"

#include <gtest/gtest.h>

namespace {

using R = NetworkReachability;

TEST(ReachabilityTest, ClassifiesInterfaces) {
    const Network::Interface lo{"lo", true, true, true};
    const Network::Interface eth{"eth0", true, false, true};
    const Network::Interface wlanDown{"wlan0", false, false, true};
    const Network::Interface ethNoAddress{"eth1", true, false, false};
    const Network::Interface modem{"wwan0", true, false, true};
    const Network::Interface rmnet{"rmnet_data0", true, false, true};
    struct Case {
        std::vector<Network::Interface> interfaces;
        R expected;
    };
    // An interface that is down, has no address or is the loopback counts for nothing. With both
    // kinds usable the local network wins whatever the order: {modem, eth} lists the modem first
    // and still gives ReachableViaLocalAreaNetwork.
    const Case cases[] = {
        {{}, R::NotReachable},
        {{lo}, R::NotReachable},
        {{lo, wlanDown, ethNoAddress}, R::NotReachable},
        {{lo, eth}, R::ReachableViaLocalAreaNetwork},
        {{lo, modem}, R::ReachableViaCarrierDataNetwork},
        {{rmnet}, R::ReachableViaCarrierDataNetwork},
        {{modem, eth}, R::ReachableViaLocalAreaNetwork},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(Network::Classify(cases[i].interfaces), cases[i].expected) << "case " << i;
}

TEST(ReachabilityTest, ReadsTheLiveInterfaces) {
    // Whatever this machine has, the answer is one of the three and asking twice agrees.
    R first = Network::internetReachability();
    EXPECT_EQ(Network::internetReachability(), first);
}

}  // namespace

/*
 * Logs the text left by the previous frame before refreshing it, so a change appears one frame
 * late; a value outside the three cases leaves the text as it was.
 */
#include "content/sync/check_network.h"

#include "platform/console.h"
#include "platform/net/reachability.h"

void CheckNetwork::Update() {
    Console::Log("Internet : " + m_ReachabilityText);
    switch (Network::internetReachability()) {
        case NetworkReachability::NotReachable: m_ReachabilityText = "Not Reachable."; break;
        case NetworkReachability::ReachableViaCarrierDataNetwork:
            m_ReachabilityText = "Reachable via carrier data network.";
            break;
        case NetworkReachability::ReachableViaLocalAreaNetwork:
            m_ReachabilityText = "Reachable via Local Area Network.";
            break;
    }
}

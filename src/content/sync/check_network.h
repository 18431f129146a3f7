#pragma once

// A diagnostic component: once per frame it writes the network reachability it last saw to
// the console, then looks again.

#include <string>

#include "platform/component.h"

class CheckNetwork : public Component {
public:
    // "Not Reachable.", "Reachable via carrier data network." or "Reachable via Local Area
    // Network."; empty until the first frame has looked.
    std::string m_ReachabilityText;

protected:
    void Update() override;
};

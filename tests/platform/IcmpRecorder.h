#pragma once

#include "platform/IcmpEcho.h"

#include <memory>
#include <vector>

namespace cfq::test {

// Replies and wait-hook calls of a real client.
struct IcmpRecorder
{
    std::vector<int> replies;
    int waits = 0;
    std::unique_ptr<IcmpEchoClient> client()
    {
        return makeIcmpEchoClient([this](int bytes) { replies.push_back(bytes); }, [this] { ++waits; });
    }
};

} // namespace cfq::test

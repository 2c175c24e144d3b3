#pragma once
// Says yes to every question and nothing else, as a player who goes ahead with each step does.

#include "model/UserFeedback.h"

namespace vv::bench {

class YesFeedback : public SilentFeedback {
public:
    using UserFeedback::Ask;
    bool Ask(const Question&) override { return true; }
};

} // namespace vv::bench

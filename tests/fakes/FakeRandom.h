#pragma once

#include "platform/RandomSource.h"

#include <utility>
#include <vector>

namespace fakes {

// Answers every draw with a set value and records the ranges asked for.
class ScriptedRandom final : public platform::RandomSource {
public:
    int value = 1;
    std::vector<std::pair<int, int>> asked;
    int between(int low, int high) override
    {
        asked.emplace_back(low, high);
        return value;
    }
};

}  // namespace fakes

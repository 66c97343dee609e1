#pragma once

#include <cstdint>
#include <random>

namespace platform {

// Random draws, injected so a test can fix the sequence.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A whole number in [low, high]; low when high < low.
    virtual int between(int low, int high) = 0;
};

// A seeded generator: the system's entropy in the programs, a fixed seed in tests.
class SeededRandom final : public RandomSource {
public:
    SeededRandom() : m_engine(std::random_device{}()) {}
    explicit SeededRandom(std::uint32_t seed) : m_engine(seed) {}
    int between(int low, int high) override
    {
        if (high <= low)
            return low;
        return std::uniform_int_distribution<int>(low, high)(m_engine);
    }

private:
    std::mt19937 m_engine;
};

}  // namespace platform

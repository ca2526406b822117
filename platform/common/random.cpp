// The seeded generator of both platforms: the same seed gives the same values on the
// real platform and in the tests.
#include <cstdint>
#include <random>

#include "frame/platform.h"

namespace {
std::mt19937& Generator()
{
    static std::mt19937 generator(0);
    return generator;
}
}

int SRand(int randomSeed)
{
    Generator().seed(static_cast<std::uint32_t>(randomSeed));
    return 0;
}

int GetRand(int maxValue)
{
    if (maxValue <= 0)
        return 0;
    // Scaled rather than taken modulo: every value 0..maxValue is about equally likely.
    const std::uint64_t draw = Generator()();
    return static_cast<int>((draw * (static_cast<std::uint64_t>(maxValue) + 1)) >> 32);
}

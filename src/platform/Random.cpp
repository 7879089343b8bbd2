// The process-wide generator: seeded from the system's entropy and the clock on first use.
#include "platform/Random.h"

#include <chrono>
#include <random>

namespace platform {
namespace {

std::mt19937_64& generator()
{
    static std::mt19937_64 g = [] {
        std::random_device device;
        std::seed_seq seq{std::uint64_t(device()), std::uint64_t(device()),
                          std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count())};
        return std::mt19937_64(seq);
    }();
    return g;
}

}  // namespace

int randomInt(int lo, int hi)
{
    std::uniform_int_distribution<int> dist(lo, hi);
    return dist(generator());
}

void seedRandom(std::uint64_t seed) { generator().seed(seed); }

}  // namespace platform

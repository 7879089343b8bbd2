// One random generator for the whole process, seeded once.
#pragma once

#include <cstdint>

namespace platform {

// A whole number drawn uniformly from lo to hi inclusive.
int randomInt(int lo, int hi);

// Restarts the generator from a fixed seed (tests that need a repeatable sequence).
void seedRandom(std::uint64_t seed);

}  // namespace platform

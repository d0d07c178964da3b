#include "platform/core/random.h"

#include <utility>

namespace plat {

Random& Random::instance() {
    // Never destroyed: nodes and hooks may still reach it while the process exits.
    static Random& r = *new Random;
    return r;
}

int Random::range(int lo, int hi) {
    if (hi < lo) std::swap(lo, hi);
    return std::uniform_int_distribution<int>(lo, hi)(mEngine);
}

double Random::unit() { return std::uniform_real_distribution<double>(0.0, 1.0)(mEngine); }

}  // namespace plat

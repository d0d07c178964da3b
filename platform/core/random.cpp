#include "platform/core/random.h"

#include <utility>

namespace plat {

Random& Random::instance() {
    static Random r;
    return r;
}

int Random::range(int lo, int hi) {
    if (hi < lo) std::swap(lo, hi);
    return std::uniform_int_distribution<int>(lo, hi)(mEngine);
}

double Random::unit() { return std::uniform_real_distribution<double>(0.0, 1.0)(mEngine); }

}  // namespace plat

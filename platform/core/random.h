// The one seedable random source of the client.
#pragma once

#include <cstdint>
#include <random>

namespace plat {

class Random {
public:
    static Random& instance();
    void seed(uint64_t s) { mEngine.seed(s); }
    // Uniform integer in [lo, hi] (the script library's random(lo, hi)).
    int range(int lo, int hi);
    // Uniform real in [0, 1).
    double unit();

private:
    std::mt19937_64 mEngine{0x5eed};
};

}  // namespace plat

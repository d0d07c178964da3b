// Two costs timed in turns within one run, for a ratio on a host whose speed swings
// within minutes: two turns side by side see the same speed. Keeps the cheapest turn of
// each side and the ratio of each pair of neighbouring turns.
#pragma once

#include <algorithm>
#include <vector>

namespace bench {

class PairedTurns {
public:
    // One turn of each side: what a unit of work cost in `first` and in `second`.
    void add(double first, double second) {
        mCheapestFirst = std::min(mCheapestFirst, first);
        mCheapestSecond = std::min(mCheapestSecond, second);
        mRatios.push_back(first / second);
    }
    double cheapestFirst() const { return mCheapestFirst; }
    double cheapestSecond() const { return mCheapestSecond; }
    double cheapestRatio() const { return mCheapestFirst / mCheapestSecond; }
    // The median of the neighbouring turns' ratios; 0 before any turn.
    double medianRatio() {
        if (mRatios.empty()) return 0;
        auto mid = mRatios.begin() + static_cast<long>(mRatios.size() / 2);
        std::nth_element(mRatios.begin(), mid, mRatios.end());
        return *mid;
    }

private:
    double mCheapestFirst = 1e300, mCheapestSecond = 1e300;
    std::vector<double> mRatios;
};

}  // namespace bench

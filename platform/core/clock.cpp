/*
 * Answers work time, wall time and local dates from the machine's clocks unless they were
 * overridden. Pinned wall time is derived from the frame clock.
 */
#include "platform/core/clock.h"

#include <algorithm>
#include <chrono>

namespace plat {

double Clock::workMillis() const {
    if (mVirtualWork) return mWorkMillis;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

int64_t Clock::wallSeconds() const {
    // Pinned at 1000 when mMillis was 500, a frame clock of 3000 gives 1000 + 2 = 1002: the half
    // second is cut off.
    if (mPinned) return mPinnedAt + static_cast<int64_t>((mMillis - mPinnedMillis) / 1000.0);
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void Clock::pinWallSeconds(int64_t epochSeconds) {
    mPinned = true;
    mPinnedAt = epochSeconds;
    mPinnedMillis = mMillis;
}

int Clock::utcOffsetSeconds() const {
    if (mOffsetSet) return mUtcOffset;
    std::time_t now = std::time(nullptr);
    std::tm local{}, utc{};
    localtime_r(&now, &local);
    gmtime_r(&now, &utc);
    return static_cast<int>(local.tm_gmtoff);
}

std::tm Clock::localDate(int64_t epochSeconds) const {
    // Dates stay within the years 1 to 9999: beyond them gmtime fails and leaves day 0,
    // and adding the offset to the largest times would overflow.
    constexpr int64_t kFirst = -62135596800, kLast = 253402300799;
    // The outer clamp is needed as well: kLast plus an offset of 3600 would land in the year
    // 10000.
    const int64_t local = std::clamp(std::clamp(epochSeconds, kFirst, kLast) + utcOffsetSeconds(), kFirst, kLast);
    std::time_t t = static_cast<std::time_t>(local);
    std::tm out{};
    gmtime_r(&t, &out);
    return out;
}

}  // namespace plat

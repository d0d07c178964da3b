// Time sources. Everything reads time from here so tests can step it: the frame clock
// advances only when the director runs a frame; wall time and the local date are
// offsets that tests may pin.
#pragma once

#include <cstdint>
#include <ctime>

namespace plat {

class Clock {
public:
    // Milliseconds of frame time since start-up (the native millisecond clock).
    double millis() const { return mMillis; }
    void advance(double seconds) { mMillis += seconds * 1000.0; }
    void reset() { mMillis = 0; }

    // Time spent working inside a frame, for budgets that cut a long job short (the
    // socket's handing over of a backlog). Real monotonic time unless made virtual; then
    // it moves only by spendWork, so a test decides what each piece of work costs.
    double workMillis() const;
    void useVirtualWorkTime(bool on = true) { mVirtualWork = on; }
    void spendWork(double ms) { mWorkMillis += ms; }

    // Seconds since the epoch. Real time unless pinned; pinned time moves with frames.
    int64_t wallSeconds() const;
    void pinWallSeconds(int64_t epochSeconds);
    void unpinWall() { mPinned = false; }
    // Local broken-down date of a moment, in the configured time zone offset.
    std::tm localDate(int64_t epochSeconds) const;
    // Offset of local time from UTC, in seconds (taken from the machine unless set).
    void setUtcOffsetSeconds(int offset) { mUtcOffset = offset; mOffsetSet = true; }
    int utcOffsetSeconds() const;

private:
    double mMillis = 0;
    bool mPinned = false;
    int64_t mPinnedAt = 0;
    double mPinnedMillis = 0;
    int mUtcOffset = 0;
    bool mOffsetSet = false;
    bool mVirtualWork = false;
    double mWorkMillis = 0;
};

}  // namespace plat

// A history of at most `capacity` records, oldest first. Once full, a new record takes
// the place of the oldest one, in place: the dropped record's memory (its texts' room) is
// handed back to the caller to refill, so a steady stream of lines allocates nothing.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace app {

template <class T>
class RecordRing {
public:
    explicit RecordRing(size_t capacity) : mCapacity(capacity ? capacity : 1) {}

    size_t size() const { return mSlots.size(); }
    bool empty() const { return mSlots.empty(); }
    size_t capacity() const { return mCapacity; }

    // 0 is the oldest record.
    const T& operator[](size_t i) const { return mSlots[(mOldest + i) % mSlots.size()]; }
    T& operator[](size_t i) { return mSlots[(mOldest + i) % mSlots.size()]; }
    const T& front() const { return (*this)[0]; }
    const T& back() const { return (*this)[size() - 1]; }
    T& back() { return (*this)[size() - 1]; }

    // Makes `record` the newest. When the ring was full, `record` comes back holding the
    // dropped oldest record; otherwise it is left moved-from.
    void pushSwap(T& record) {
        using std::swap;
        if (mSlots.size() < mCapacity) {
            mSlots.push_back(std::move(record));
            return;
        }
        swap(mSlots[mOldest], record);
        mOldest = (mOldest + 1) % mCapacity;
    }
    void push_back(T record) { pushSwap(record); }

    void clear() {
        mSlots.clear();
        mOldest = 0;
    }

private:
    size_t mCapacity;
    std::vector<T> mSlots;
    size_t mOldest = 0;  // slot of the oldest record once full
};

}  // namespace app

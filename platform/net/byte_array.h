// A message buffer written and read field by field. All numbers are little-endian; a
// string is a 16-bit byte length then UTF-8; a packed string is a 32-bit length then a
// zlib stream. Reading past the end never fails loudly: the buffer becomes "short"
// (sticky), and every later read answers zero or "".
#pragma once

#include <bit>
#include <cstddef>
#include <cstring>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/value.h"

namespace plat {

class ByteArray {
public:
    // Largest inflated packed string accepted; bigger ones mark the buffer short.
    static constexpr size_t kMaxInflated = 1u << 20;

    ByteArray() = default;
    explicit ByteArray(std::vector<uint8_t> bytes) : mData(std::move(bytes)) { viewOwnBytes(); }
    ByteArray(const uint8_t* data, size_t size) : mData(data, data + size) { viewOwnBytes(); }
    // A copy, or a move of borrowed bytes, holds bytes of its own.
    ByteArray(const ByteArray& other);
    ByteArray(ByteArray&& other) noexcept;
    ByteArray& operator=(const ByteArray& other);
    ByteArray& operator=(ByteArray&& other) noexcept;
    ~ByteArray() = default;

    // Holds these bytes instead, in its own room when that is enough; reading starts over.
    void assign(const uint8_t* data, size_t size) {
        // Frames of one kind come in runs: one copy where the bytes fit in those held, and
        // the vector's own assign (which copies the part past its old size apart) otherwise.
        mBorrowed = false;
        if (size <= mData.size() && size > 0) {
            std::memmove(mData.data(), data, size);
            mData.erase(mData.begin() + static_cast<std::ptrdiff_t>(size), mData.end());
        } else {
            mData.assign(data, data + size);
        }
        viewOwnBytes();
        rewind();
    }
    // Reads these bytes where they lie, without a copy; reading starts over. They must
    // stay as they are until the array holds others: whoever changes them first calls
    // keepOwnCopy(). Writing, copying and bytes() make the array hold a copy of its own.
    void borrow(const uint8_t* data, size_t size) {
        mBorrowed = true;
        mBegin = data;
        mSize = size;
        rewind();
    }
    bool isBorrowed() const { return mBorrowed; }
    // Copies borrowed bytes into the array's own room, the read position kept.
    void keepOwnCopy();

    // Writing (requests; the test servers write answers with the same calls).
    void writeByte(int v);
    void writeShort(int v);
    void writeInt(int32_t v);
    void writeUInt(uint32_t v);
    void writeDouble(double v);
    // Longer than 65535 bytes is a programming error: it is cut at a character boundary.
    void writeString(std::string_view s);
    // The packed form that follows a flag above 0.
    void writeStringByZip(std::string_view s);

    // Reading. The fixed-width reads are inline: a message is mostly numbers.
    int readByte() { return static_cast<uint8_t>(readLE(1)); }
    int readShort() { return static_cast<int16_t>(readLE(2)); }
    unsigned readUShort() { return static_cast<uint16_t>(readLE(2)); }
    int32_t readInt() { return static_cast<int32_t>(readLE(4)); }
    uint32_t readUInt() { return static_cast<uint32_t>(readLE(4)); }
    double readDouble() {
        uint64_t bits = readLE(8);
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    // `n` 32-bit ints in one step; a block that does not fit marks the buffer short and
    // reads as zeros.
    void readInts(int32_t* out, size_t n) {
        const uint8_t* p;
        if (!take(4 * n, &p)) {
            std::memset(out, 0, 4 * n);
            return;
        }
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(out, p, 4 * n);
        } else {
            for (size_t i = 0; i < n; ++i)
                out[i] = static_cast<int32_t>(p[4 * i] | p[4 * i + 1] << 8 | p[4 * i + 2] << 16 | uint32_t(p[4 * i + 3]) << 24);
        }
    }
    // Several fixed-width fields in a row (ints, doubles, ...), with one bounds check: a
    // block that does not fit marks the buffer short and every field reads as zero.
    template <class... T>
    void readFields(T&... out) {
        static_assert((std::is_arithmetic_v<T> && ...));
        const uint8_t* p;
        if (!take((sizeof(T) + ...), &p)) {
            ((out = T{}), ...);
            return;
        }
        ((readRaw(p, out), p += sizeof(T)), ...);
    }
    // Invalid UTF-8 bytes come back as U+FFFD so texts stay valid.
    std::string readString();
    // The same into `out`, in its room: a reader refilling last answer's records.
    void readString(std::string& out);
    // flag above 0: a packed string follows; otherwise a plain one.
    std::string readStringByZip(int flag);
    // One field per letter: "i" 32-bit int, "s" 16-bit int, "z" string. An unknown
    // letter marks the buffer short and reads nil.
    ValueList getValues(std::string_view format);

    bool isShort() const { return mShort; }
    void markShort() { mShort = true; }
    size_t position() const { return mPos; }
    // Reading never passes the end, and the bytes only shrink where reading starts over.
    size_t remaining() const { return mSize - mPos; }
    size_t size() const { return mSize; }
    const uint8_t* data() const { return mBegin; }
    // The bytes as a vector: borrowed ones are copied in first.
    const std::vector<uint8_t>& bytes() const;
    void clear();
    void rewind() { mPos = 0; mShort = false; }

private:
    bool take(size_t n, const uint8_t** out) {
        if (mShort || remaining() < n) {
            mShort = true;
            return false;
        }
        *out = mBegin + mPos;
        mPos += n;
        return true;
    }
    // Little-endian; the bytes are copied as they stand on a little-endian host.
    uint64_t readLE(size_t n) {
        const uint8_t* p;
        if (!take(n, &p)) return 0;
        uint64_t v = 0;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&v, p, n);
        } else {
            for (size_t i = 0; i < n; ++i) v |= static_cast<uint64_t>(p[i]) << (8 * i);
        }
        return v;
    }
    template <class T>
    static void readRaw(const uint8_t* p, T& out) {
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&out, p, sizeof out);
        } else {
            uint8_t bytes[sizeof out];
            for (size_t i = 0; i < sizeof out; ++i) bytes[i] = p[sizeof out - 1 - i];
            std::memcpy(&out, bytes, sizeof out);
        }
    }
    void writeLE(uint64_t v, size_t n);
    // Before a write: the bytes become the array's own.
    void ownForWriting() {
        if (mBorrowed) keepOwnCopy();
    }
    void viewOwnBytes() {
        mBegin = mData.data();
        mSize = mData.size();
    }

    // The array's own bytes; while borrowing, the room they keep for the next assign.
    std::vector<uint8_t> mData;
    // The bytes read: the own ones, or borrowed ones.
    const uint8_t* mBegin = nullptr;
    size_t mSize = 0;
    size_t mPos = 0;
    bool mShort = false;
    bool mBorrowed = false;
};

// Replaces invalid UTF-8 sequences by U+FFFD.
std::string sanitizeUtf8(std::string_view s);

}  // namespace plat

#include "platform/net/byte_array.h"

#include <zlib.h>

#include <cstring>

#include "platform/core/unaligned.h"
#include "platform/core/utf8.h"

namespace plat {

ByteArray::ByteArray(const ByteArray& other) { *this = other; }

ByteArray::ByteArray(ByteArray&& other) noexcept { *this = std::move(other); }

ByteArray& ByteArray::operator=(const ByteArray& other) {
    if (this == &other) return *this;
    mBorrowed = false;
    mData.assign(other.mBegin, other.mBegin + other.mSize);
    viewOwnBytes();
    mPos = other.mPos;
    mShort = other.mShort;
    return *this;
}

ByteArray& ByteArray::operator=(ByteArray&& other) noexcept {
    if (this == &other) return *this;
    mBorrowed = false;
    if (other.mBorrowed) mData.assign(other.mBegin, other.mBegin + other.mSize);
    else mData = std::move(other.mData);
    viewOwnBytes();
    mPos = other.mPos;
    mShort = other.mShort;
    other.clear();
    return *this;
}

void ByteArray::keepOwnCopy() {
    if (!mBorrowed) return;
    mData.assign(mBegin, mBegin + mSize);
    mBorrowed = false;
    viewOwnBytes();
}

const std::vector<uint8_t>& ByteArray::bytes() const {
    // A read of the bytes as a vector changes nothing the array answers.
    if (mBorrowed) const_cast<ByteArray*>(this)->keepOwnCopy();
    return mData;
}

void ByteArray::writeLE(uint64_t v, size_t n) {
    ownForWriting();
    for (size_t i = 0; i < n; ++i) mData.push_back(static_cast<uint8_t>(v >> (8 * i)));
    viewOwnBytes();
}

void ByteArray::writeByte(int v) { writeLE(static_cast<uint8_t>(v), 1); }
void ByteArray::writeShort(int v) { writeLE(static_cast<uint16_t>(v), 2); }
void ByteArray::writeInt(int32_t v) { writeLE(static_cast<uint32_t>(v), 4); }
void ByteArray::writeUInt(uint32_t v) { writeLE(v, 4); }

void ByteArray::writeDouble(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    writeLE(bits, 8);
}

void ByteArray::writeString(std::string_view s) {
    size_t n = s.size();
    if (n > 0xFFFF) {
        n = 0xFFFF;
        while (n > 0 && (static_cast<uint8_t>(s[n]) & 0xC0) == 0x80) --n;
    }
    writeLE(n, 2);
    mData.insert(mData.end(), s.begin(), s.begin() + n);
    viewOwnBytes();
}

void ByteArray::writeStringByZip(std::string_view s) {
    uLongf len = compressBound(s.size());
    std::vector<uint8_t> out(len);
    compress2(out.data(), &len, reinterpret_cast<const Bytef*>(s.data()), s.size(), Z_DEFAULT_COMPRESSION);
    writeLE(len, 4);
    mData.insert(mData.end(), out.begin(), out.begin() + len);
    viewOwnBytes();
}

namespace {
size_t validUpTo(std::string_view s, size_t i);

using unaligned::load4;
using unaligned::load8;

// Ids, seeds and tickets are short ASCII texts: up to 16 bytes are settled by two
// overlapping loads, without the general walk.
bool isShortAscii(const uint8_t* p, size_t n) {
    if (n >= 8) return n <= 16 && !((load8(p) | load8(p + n - 8)) & 0x8080808080808080ull);
    if (n >= 4) return !((load4(p) | load4(p + n - 4)) & 0x80808080u);
    uint8_t high = 0;
    for (size_t i = 0; i < n; ++i) high |= p[i];
    return high < 0x80;
}

// Copies `n` bytes into the room `out` already has (a refilled record's text) when it is
// enough, without the overlap checks of assign: the bytes are the buffer's.
void copyText(std::string& out, const uint8_t* p, size_t n) {
    if (n > out.capacity()) {
        out.assign(reinterpret_cast<const char*>(p), n);
        return;
    }
    out.resize(n);
    char* d = out.data();
    if (n >= 8 && n <= 16) {
        const uint64_t head = load8(p), tail = load8(p + n - 8);
        std::memcpy(d, &head, 8);
        std::memcpy(d + n - 8, &tail, 8);
    } else {
        std::memcpy(d, p, n);
    }
}
}  // namespace

std::string ByteArray::readString() {
    std::string out;
    readString(out);
    return out;
}

void ByteArray::readString(std::string& out) {
    size_t n = readLE(2);
    const uint8_t* p;
    if (!take(n, &p)) {
        out.clear();
        return;
    }
    const std::string_view s(reinterpret_cast<const char*>(p), n);
    // Almost every text is well formed: checked in place and copied once.
    if (isShortAscii(p, n) || validUpTo(s, 0) == n) copyText(out, p, n);
    else out = sanitizeUtf8(s);
}

std::string ByteArray::readStringByZip(int flag) {
    if (flag <= 0) return readString();
    size_t n = readLE(4);
    const uint8_t* p;
    if (!take(n, &p)) return {};
    // Inflate in steps so a small stream that expands hugely stops at the cap.
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) {
        mShort = true;
        return {};
    }
    zs.next_in = const_cast<Bytef*>(p);
    zs.avail_in = static_cast<uInt>(n);
    std::string out;
    char chunk[16384];
    int rc = Z_OK;
    while (rc == Z_OK) {
        zs.next_out = reinterpret_cast<Bytef*>(chunk);
        zs.avail_out = sizeof chunk;
        rc = inflate(&zs, Z_NO_FLUSH);
        out.append(chunk, sizeof chunk - zs.avail_out);
        if (out.size() > kMaxInflated) break;
        if (rc == Z_BUF_ERROR && zs.avail_in == 0) break;
    }
    inflateEnd(&zs);
    if (rc != Z_STREAM_END || out.size() > kMaxInflated) {
        mShort = true;
        return {};
    }
    return sanitizeUtf8(out);
}

ValueList ByteArray::getValues(std::string_view format) {
    ValueList out;
    out.reserve(format.size());
    for (char c : format) {
        switch (c) {
        case 'i': out.emplace_back(readInt()); break;
        case 's': out.emplace_back(readShort()); break;
        case 'z': out.emplace_back(readString()); break;
        default:
            mShort = true;
            out.emplace_back();
        }
    }
    return out;
}

void ByteArray::clear() {
    mData.clear();
    mBorrowed = false;
    viewOwnBytes();
    mPos = 0;
    mShort = false;
}

namespace {
// Length of the well-formed UTF-8 sequence at `i`, or 0 when the byte there starts none.
size_t validSequenceAt(std::string_view s, size_t i) {
    uint8_t c = static_cast<uint8_t>(s[i]);
    if (c < 0x80) return 1;
    size_t len = (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) return 0;
    uint32_t cp = c & (0x7F >> len);
    for (size_t k = 1; k < len; ++k) {
        uint8_t b = static_cast<uint8_t>(s[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    static const uint32_t minFor[] = {0, 0, 0x80, 0x800, 0x10000};
    bool ok = cp >= minFor[len] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
    return ok ? len : 0;
}


// Where the well-formed text from `i` on ends: ASCII runs are checked a word at a time,
// other sequences where they stand.
size_t validUpTo(std::string_view s, size_t i) {
    const auto* p = reinterpret_cast<const uint8_t*>(s.data());
    const size_t n = s.size();
    while (i < n) {
        if (p[i] >= 0x80) {
            if (size_t run = utf8::commonThreeByteRun(p + i, n - i)) {
                i += run;
                continue;
            }
            size_t len = validSequenceAt(s, i);
            if (len == 0) return i;
            i += len;
            continue;
        }
        constexpr uint64_t kHighBits = 0x8080808080808080ull;
        if (n - i >= 8) {
            uint64_t w;
            for (; i + 8 <= n; i += 8) {
                std::memcpy(&w, p + i, 8);
                if (w & kHighBits) break;
            }
            // Short names end in a part word: the text's last word, overlapping bytes
            // already seen, settles it in one step.
            if (i + 8 > n) {
                std::memcpy(&w, p + n - 8, 8);
                if (!(w & kHighBits)) return n;
            }
        }
        while (i < n && p[i] < 0x80) ++i;
    }
    return n;
}
}  // namespace

std::string sanitizeUtf8(std::string_view s) {
    size_t bad = validUpTo(s, 0);
    // Almost every text is well formed: checked in place and copied once.
    if (bad == s.size()) return std::string(s);
    // Each bad byte becomes U+FFFD; the valid runs between are copied whole.
    std::string out;
    out.reserve(s.size() + 8);
    size_t run = 0;
    while (bad < s.size()) {
        out.append(s.substr(run, bad - run));
        out += "\xEF\xBF\xBD";
        run = bad + 1;
        bad = validUpTo(s, run);
    }
    out.append(s.substr(run));
    return out;
}

}  // namespace plat

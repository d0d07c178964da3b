// Layout files as data: reads the `LUA_RET={ {k=v,...}, ... }` text of a layout file into
// widget records without evaluating any script, so a replaced file can only be wrong, not run.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// The keys the loader reads, each found in constant time; any other key stays reachable
// by its name. The names are the file's own.
enum class LayoutKey : uint8_t {
    n, id, parent, type, x, y, w, h, ax, ay, v, r, c, d, res, sel, dis, ss, sx, sy, sw, sh, fs,
    text, color, tcolor, ht, vt, nbf, nnf, selstate, ud, fr, olc, ols,
    Count
};
constexpr size_t kLayoutKeyCount = static_cast<size_t>(LayoutKey::Count);

// The LayoutKey of a name; LayoutKey::Count for any other name.
LayoutKey layoutKeyOf(std::string_view name);

// One `key=value` of a record. Views point into the text its LayoutRecords owns. Only
// the value its kind names is set: the scanner writes fields into room it keeps, never
// cleared first.
struct LayoutField {
    enum class Kind : uint8_t { String, Number, Bool };
    std::string_view key;
    Kind kind;
    bool flag;              // a boolean's value
    double number;          // a number's value
    std::string_view text;  // a string's value, escapes resolved
};

// One widget record: a range of the file's fields, valid while its LayoutRecords lives.
// A repeated key keeps its last value.
class WidgetRecord {
public:
    int line = 0;  // where the record starts, for log lines

    // Null when the key is absent.
    const LayoutField* find(LayoutKey key) const {
        uint32_t slot = mSlots[static_cast<size_t>(key)];
        if (slot == kSlotPastReach) [[unlikely]]
            return findPastReach(key);
        return slot ? mFields + (slot - 1) : nullptr;
    }
    const LayoutField* find(std::string_view key) const;

    // Typed reads with the default used when the key is absent or of another kind; a
    // numeric string reads as a number. Only str() allocates (and a number read from a
    // text too long for a short string).
    bool has(LayoutKey key) const { return find(key) != nullptr; }
    double num(LayoutKey key, double def = 0) const { return numberOf(find(key), def); }
    bool flag(LayoutKey key, bool def = false) const { return flagOf(find(key), def); }
    std::string_view view(LayoutKey key, std::string_view def = {}) const { return viewOf(find(key), def); }
    bool isNumber(LayoutKey key) const { return isKind(find(key), LayoutField::Kind::Number); }
    bool isString(LayoutKey key) const { return isKind(find(key), LayoutField::Kind::String); }

    bool has(std::string_view key) const { return find(key) != nullptr; }
    double num(std::string_view key, double def = 0) const { return numberOf(find(key), def); }
    bool flag(std::string_view key, bool def = false) const { return flagOf(find(key), def); }
    std::string_view view(std::string_view key, std::string_view def = {}) const { return viewOf(find(key), def); }
    bool isNumber(std::string_view key) const { return isKind(find(key), LayoutField::Kind::Number); }
    bool isString(std::string_view key) const { return isKind(find(key), LayoutField::Kind::String); }
    // A string as it is, a number in shortest form ("7"), otherwise `def`: for callers
    // that need a std::string anyway.
    std::string str(LayoutKey key, std::string_view def = {}) const { return strOf(find(key), def); }
    std::string str(std::string_view key, std::string_view def = {}) const { return strOf(find(key), def); }

    static double numberOf(const LayoutField* f, double def) {
        if (f && f->kind == LayoutField::Kind::Number) return f->number;
        return f && f->kind == LayoutField::Kind::String ? numberOfText(f->text, def) : def;
    }
    static bool flagOf(const LayoutField* f, bool def) {
        return f && f->kind == LayoutField::Kind::Bool ? f->flag : def;
    }
    static std::string_view viewOf(const LayoutField* f, std::string_view def) {
        return f && f->kind == LayoutField::Kind::String ? f->text : def;
    }
    static bool isKind(const LayoutField* f, LayoutField::Kind kind) { return f && f->kind == kind; }
    static std::string strOf(const LayoutField* f, std::string_view def);

    // A slot's mark for a key last given at field 255 or later of its record.
    static constexpr uint8_t kSlotPastReach = 0xFF;

private:
    friend class LayoutParser;
    static double numberOfText(std::string_view text, double def);
    const LayoutField* findPastReach(LayoutKey key) const;

    const LayoutField* mFields = nullptr;
    uint32_t mFirst = 0;  // index of the first field in the file's list
    uint32_t mCount = 0;
    // 1 + field offset of a known key, 0 when absent; the last slot is written for any
    // other key and never read, so the scanner stores without a test. A byte a slot
    // keeps a record within one cache line, cleared in a few stores; real records have
    // a few dozen fields, and a later one is marked kSlotPastReach.
    std::array<uint8_t, kLayoutKeyCount + 1> mSlots{};
};

// The records of one layout file. It owns the text its fields view, so it can be moved
// but not copied.
class LayoutRecords {
public:
    LayoutRecords() = default;
    LayoutRecords(LayoutRecords&&) noexcept = default;
    LayoutRecords& operator=(LayoutRecords&&) noexcept = default;
    LayoutRecords(const LayoutRecords&) = delete;
    LayoutRecords& operator=(const LayoutRecords&) = delete;

    size_t size() const { return mRecords.size(); }
    bool empty() const { return mRecords.empty(); }
    const WidgetRecord& operator[](size_t i) const { return mRecords[i]; }
    auto begin() const { return mRecords.begin(); }
    auto end() const { return mRecords.end(); }
    void clear() { mRecords.clear(); }

    // A buffer of at least `size` bytes (and the scanner's padding) for the next text to
    // parse in place, kept from an earlier text when that was large enough; it drops the
    // records.
    char* textRoom(size_t size);
    // The room made at least `size` bytes, its first `used` bytes kept.
    char* growTextRoom(size_t used, size_t size);
    size_t textRoomSize() const { return mTextRoom; }
    // Gives the room back when it outgrew kKeptTextRoom, so that one huge file does not
    // stay in memory in a reused set of records.
    void trimRoom();
    static constexpr size_t kKeptTextRoom = 256u << 10;

private:
    friend class LayoutParser;
    std::unique_ptr<char[]> mText;  // escaped strings are resolved in place
    size_t mTextRoom = 0;
    // The fields of all records, in file order: a room the scanner fills through a
    // cursor of its own (a field costs no size update in memory), kept for the next file.
    std::unique_ptr<LayoutField[]> mFields;
    size_t mFieldRoom = 0;
    std::vector<WidgetRecord> mRecords;
};

struct LayoutParseError {
    int line = 0;
    int column = 0;
    std::string message;
    std::string describe() const;  // "line 3, column 7: expected '='"
};

// A layout text above this is refused: no screen needs one, and the records of a larger
// one would only fill memory.
constexpr size_t kMaxLayoutTextBytes = 4u << 20;
// The room a first layout is read into, above every shipped layout.
constexpr size_t kFirstTextRoom = 32u << 10;

// Parses the whole text (copied, so a temporary will do); nullopt (and `error` filled)
// when it is not of the layout form.
std::optional<LayoutRecords> parseLayoutText(std::string_view text, LayoutParseError* error = nullptr);

// Reads and parses a file; a missing or malformed file logs one line naming it and the fault.
std::optional<LayoutRecords> readLayoutFile(const std::string& path);
// The same into `records`, reusing its room; false (and no records) on a fault.
bool readLayoutFileInto(const std::string& path, LayoutRecords& records);
// What reading a layout from an open descriptor came to.
enum class LayoutRead { Parsed, NotAFile, Failed };
// The same from a descriptor already open for reading at `path` (left open): NotAFile,
// with nothing logged, when it turned out to be a folder, pipe or device; a fault
// otherwise logs one line.
LayoutRead readLayoutFrom(int fd, const std::string& path, LayoutRecords& records);

}  // namespace app

// The dynamic value that carries events, payloads and ad-hoc widget fields.
// Lists and maps are shared by reference, as records are in a script language:
// copying a Value copies the handle, so every listener sees the same record.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/unaligned.h"

namespace plat {

class Node;
class Value;

using ValueList = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;
using Callback = std::function<Value(const ValueList&)>;

class Value {
public:
    enum class Type { Nil, Bool, Number, String, List, Map, Callback, NodeRef };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : mData(b) {}
    Value(int n) : mData(static_cast<double>(n)) {}
    Value(unsigned n) : mData(static_cast<double>(n)) {}
    Value(long n) : mData(static_cast<double>(n)) {}
    Value(long long n) : mData(static_cast<double>(n)) {}
    Value(unsigned long n) : mData(static_cast<double>(n)) {}
    Value(unsigned long long n) : mData(static_cast<double>(n)) {}
    Value(double n) : mData(n) {}
    Value(float n) : mData(static_cast<double>(n)) {}
    Value(const char* s) : mData(std::string(s)) {}
    Value(std::string s) : mData(std::move(s)) {}
    Value(std::string_view s) : mData(std::string(s)) {}
    Value(ValueList l) : mData(std::make_shared<ValueList>(std::move(l))) {}
    Value(ValueMap m) : mData(std::make_shared<MapCell>(std::move(m))) {}
    Value(Callback f) : mData(std::make_shared<Callback>(std::move(f))) {}
    Value(const std::shared_ptr<Node>& n) : mData(std::weak_ptr<Node>(n)) {}
    Value(std::weak_ptr<Node> n) : mData(std::move(n)) {}

    Value(const Value&) = default;
    Value(Value&&) noexcept = default;
    Value& operator=(const Value&) = default;
    // Records are refilled with numbers over numbers and texts over texts on every
    // message: those go straight to the slot instead of through the variant's visit.
    Value& operator=(Value&& o) noexcept;

    static Value list() { return Value(ValueList{}); }
    static Value map() { return Value(ValueMap{}); }

    Type type() const { return static_cast<Type>(mData.index()); }
    bool isNil() const { return type() == Type::Nil; }
    bool isBool() const { return type() == Type::Bool; }
    bool isNumber() const { return type() == Type::Number; }
    bool isString() const { return type() == Type::String; }
    bool isList() const { return type() == Type::List; }
    bool isMap() const { return type() == Type::Map; }
    bool isCallback() const { return type() == Type::Callback; }
    bool isNodeRef() const { return type() == Type::NodeRef; }

    // Script truthiness: only nil and false are false; 0 and "" are true.
    bool truthy() const;
    explicit operator bool() const { return truthy(); }

    // Plain accessors answer a neutral value for another type (0, "", false).
    bool asBool() const;
    double asNumber() const;
    int asInt() const;
    long long asInt64() const;
    const std::string& asString() const;
    // Makes this value the text `s`, in the room of its own text when it holds one (a text
    // that is `s` already is left as it stands).
    void assignString(std::string_view s) {
        auto* text = std::get_if<std::string>(&mData);
        if (!text) return replaceByString(s);
        if (unaligned::sameBytes(*text, s)) return;
        text->clear();  // then an append within its room, cheaper than a general assign
        text->append(s);
    }

    // Number, or a text that reads fully as a number ("12", " 7.5"); otherwise nullopt.
    std::optional<double> toNumber() const;
    // Text form: strings as they are, numbers in shortest form, bools "true"/"false", nil "nil".
    std::string toString() const;

    // Lists: 0-based operator[], 1-based at1(); out of range reads nil.
    size_t size() const;
    const Value& operator[](size_t i) const;
    Value& operator[](size_t i);
    const Value& at1(size_t i) const;
    void push(Value v);
    ValueList& asList();
    const ValueList& asList() const;

    // Maps: get answers nil for an absent key or a non-map; set turns nil into a map.
    const Value& get(const std::string& key) const;
    const Value& operator[](const std::string& key) const { return get(key); }
    const Value& operator[](const char* key) const { return get(key); }
    Value& set(const std::string& key, Value v);
    bool has(const std::string& key) const;
    void erase(const std::string& key);
    ValueMap& asMap();
    const ValueMap& asMap() const {
        auto* cell = std::get_if<std::shared_ptr<MapCell>>(&mData);
        return cell ? (*cell)->map : emptyMap();
    }
    // How often this map was opened for writing (asMap, set, erase), 0 for a non-map: a
    // holder that sees the count it saw before knows that no key came or went since.
    uint64_t mapWrites() const {
        auto* cell = std::get_if<std::shared_ptr<MapCell>>(&mData);
        return cell ? (*cell)->writes : 0;
    }
    // The map, for a holder that only replaces values where they stand and adds or drops
    // no key, so the write count stays (the event bus refilling its own record).
    ValueMap& mapKeepingKeys();
    // Whether this handle is the only one to its list or map, so that reusing the table
    // cannot change what another holder sees.
    bool isSoleHandle() const {
        if (auto* cell = std::get_if<std::shared_ptr<MapCell>>(&mData)) return cell->use_count() == 1;
        if (auto* list = std::get_if<std::shared_ptr<ValueList>>(&mData)) return list->use_count() == 1;
        return false;
    }

    // The list when this handle is the only one to it, else null: a record refilled in place.
    ValueList* soleList() {
        auto* list = std::get_if<std::shared_ptr<ValueList>>(&mData);
        return list && list->use_count() == 1 ? list->get() : nullptr;
    }

    Value call(const ValueList& args = {}) const;
    std::shared_ptr<Node> asNode() const;

    // Same value: numbers by value, strings by text, tables and callbacks by identity.
    bool operator==(const Value& o) const;
    bool operator!=(const Value& o) const { return !(*this == o); }

    // JSON text in and out. Integral numbers print without a fraction; callbacks and
    // node references become null. fromJson answers nullopt for text that does not parse
    // or nests deeper than readJson reads (kJsonMaxDepth).
    std::string toJson() const;
    static std::optional<Value> fromJson(std::string_view text);

private:
    void replaceByString(std::string_view s);
    struct MapCell {
        explicit MapCell(ValueMap m = {}) : map(std::move(m)) {}
        ValueMap map;
        uint64_t writes = 0;
    };
    ValueMap& writableMap();
    static const ValueMap& emptyMap();

    std::variant<std::monostate, bool, double, std::string, std::shared_ptr<ValueList>,
                 std::shared_ptr<MapCell>, std::shared_ptr<Callback>, std::weak_ptr<Node>>
        mData;
};

// Appends `s` as a quoted JSON string, as toJson writes it; false when `s` is not
// well-formed UTF-8 (then `out` holds a partial text).
bool appendJsonString(std::string_view s, std::string& out);

// Shortest text that reads back as the same number: "7", "12.5", "0.25", "-3".
std::string formatNumber(double n);

// Loose comparisons of a number with a numeric text, as the server's data mixes both.
// looseEquals: true when both read as the same number, or as the same text.
bool looseEquals(const Value& a, const Value& b);
// looseLess: numeric order when both read as numbers, otherwise text order.
bool looseLess(const Value& a, const Value& b);

}  // namespace plat

/*
 * Implements the dynamic value: typed reads, in-place writes, conversions, comparisons and JSON in
 * both directions. Const reads of a wrong type answer a neutral value or a shared empty constant,
 * while the mutable list and map accessors replace what was held by a fresh table. Writes to a map
 * pass through writableMap, which raises the cell's count; mapKeepingKeys goes round it on
 * purpose. JSON output tries writeJson and starts again with toJsonNode when that gives up; input
 * is measured for depth, parsed by the library and converted by fromJsonNode.
 */
#include "platform/core/value.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/core/json_reader.h"
#include "platform/core/utf8.h"

namespace plat {

namespace {
// The const accessors return references, so a miss needs an object that outlives the call; these
// four serve every such answer.
const Value kNil;
const std::string kEmpty;
const ValueList kEmptyList;
const ValueMap kEmptyMap;

Value fromJsonNode(const nlohmann::json& j) {
    switch (j.type()) {
    case nlohmann::json::value_t::null: return Value();
    case nlohmann::json::value_t::boolean: return Value(j.get<bool>());
    // Numbers are held as doubles, so integers past 2^53 are rounded: 9007199254740993 is stored
    // as 9007199254740992.
    case nlohmann::json::value_t::number_integer: return Value(static_cast<double>(j.get<int64_t>()));
    case nlohmann::json::value_t::number_unsigned: return Value(static_cast<double>(j.get<uint64_t>()));
    case nlohmann::json::value_t::number_float: return Value(j.get<double>());
    case nlohmann::json::value_t::string: return Value(j.get<std::string>());
    case nlohmann::json::value_t::array: {
        ValueList l;
        l.reserve(j.size());
        for (const auto& e : j) l.push_back(fromJsonNode(e));
        return Value(std::move(l));
    }
    case nlohmann::json::value_t::object: {
        ValueMap m;
        for (auto it = j.begin(); it != j.end(); ++it) m.emplace(it.key(), fromJsonNode(it.value()));
        return Value(std::move(m));
    }
    default: return Value();
    }
}

// Whether `text` nests no deeper than the direct reader reads, brackets inside strings
// aside (exact for any text that parses). The walk above recurses per level, and the
// library would build a server text's 30 000 levels only for them to be refused.
bool nestsWithinCap(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Steps over the escaped character as well, so the quote in \" does not end the string
            // and a bracket after it is not counted.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The level is counted before the test, so a text nested exactly kJsonMaxDepth deep
            // still passes.
            if (++depth > kJsonMaxDepth) return false;
        } else if (c == ']' || c == '}') {
            // Stray closers may take the depth below zero; such a text is not valid JSON, and the
            // parser turns it down afterwards.
            --depth;
        }
    }
    return true;
}

nlohmann::json toJsonNode(const Value& v) {
    switch (v.type()) {
    case Value::Type::Bool: return v.asBool();
    case Value::Type::Number: {
        double n = v.asNumber();
        // Integral doubles below 2^53 go in as integers, so 3.0 prints as 3 and not 3.0. Negative
        // zero passes this test too and becomes 0.
        if (std::isfinite(n) && std::floor(n) == n && std::fabs(n) < 9.007199254740992e15)
            return static_cast<int64_t>(n);
        // JSON has no spelling for NaN or the infinities.
        if (!std::isfinite(n)) return nullptr;
        return n;
    }
    case Value::Type::String: return v.asString();
    case Value::Type::List: {
        auto a = nlohmann::json::array();
        for (const auto& e : v.asList()) a.push_back(toJsonNode(e));
        return a;
    }
    case Value::Type::Map: {
        auto o = nlohmann::json::object();
        for (const auto& [k, e] : v.asMap()) o[k] = toJsonNode(e);
        return o;
    }
    default: return nullptr;
    }
}
}  // namespace

// The JSON text of a string as the library writes it.
bool appendJsonString(std::string_view s, std::string& out) {
    out += '"';
    // Start of the bytes not yet copied. Plain characters only move `i`; the span from here to `i`
    // is appended when an escape or the end is met. For a"b the quote at 1 flushes a and writes
    // \", the span restarts at 2, and the end flushes b.
    size_t run = 0;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            // This inner `run` is a byte count and hides the outer one, the start of the pending
            // span, which must stay put while valid multi-byte text is stepped over.
            if (size_t run = utf8::commonThreeByteRun(reinterpret_cast<const unsigned char*>(s.data()) + i, s.size() - i)) {
                i += run;
                continue;
            }
            size_t len = utf8::sequenceAt(s, i);
            if (!len) return false;
            i += len;
            continue;
        }
        if (c >= 0x20 && c != '"' && c != '\\') {
            ++i;
            continue;
        }
        out.append(s.substr(run, i - run));
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        }
        }
        // The escaped byte is already written in its new form, so the next span starts behind it.
        run = ++i;
    }
    out.append(s.substr(run));
    out += '"';
    return true;
}

namespace {
// Writes the JSON text directly, as the library would print it; false where the library's
// own rules are needed (numbers with a fraction or past 2^53, text that is not UTF-8).
bool writeJson(const Value& v, std::string& out) {
    switch (v.type()) {
    case Value::Type::Bool: out += v.asBool() ? "true" : "false"; return true;
    case Value::Type::Number: {
        double n = v.asNumber();
        if (!std::isfinite(n)) {
            out += "null";
            return true;
        }
        // Giving up leaves the text written so far in `out`. The false travels up through every
        // enclosing list and map, and toJson then drops the whole text.
        if (std::floor(n) != n || std::fabs(n) >= 9.007199254740992e15) return false;
        char buf[32];
        auto res = std::to_chars(buf, buf + sizeof buf, static_cast<int64_t>(n));
        out.append(buf, res.ptr);
        return true;
    }
    case Value::Type::String: return appendJsonString(v.asString(), out);
    case Value::Type::List: {
        out += '[';
        bool first = true;
        for (const auto& e : v.asList()) {
            if (!first) out += ',';
            first = false;
            if (!writeJson(e, out)) return false;
        }
        out += ']';
        return true;
    }
    case Value::Type::Map: {
        out += '{';
        bool first = true;
        for (const auto& [k, e] : v.asMap()) {
            if (!first) out += ',';
            first = false;
            if (!appendJsonString(k, out)) return false;
            out += ':';
            if (!writeJson(e, out)) return false;
        }
        out += '}';
        return true;
    }
    // Nil, callbacks and node references end here, matching the default of toJsonNode.
    default: out += "null"; return true;
    }
}
}  // namespace

std::string formatNumber(double n) {
    if (std::isnan(n)) return "nan";
    if (std::isinf(n)) return n > 0 ? "inf" : "-inf";
    // Integral values are printed digit by digit because the shortest form may be an exponent:
    // to_chars would turn 100000 into 1e+05.
    if (std::floor(n) == n && std::fabs(n) < 1e15) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(n));
        return buf;
    }
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, n);
    return std::string(buf, res.ptr);
}

Value& Value::operator=(Value&& o) noexcept {
    // Each branch handles a pair of matching types. When the source holds another type, the inner
    // test fails and control drops to the general assignment at the end.
    if (auto* to = std::get_if<double>(&mData)) {
        if (auto* from = std::get_if<double>(&o.mData)) {
            *to = *from;
            return *this;
        }
    } else if (auto* text = std::get_if<std::string>(&mData)) {
        if (auto* from = std::get_if<std::string>(&o.mData)) {
            *text = std::move(*from);
            return *this;
        }
    } else if (auto* table = std::get_if<std::shared_ptr<MapCell>>(&mData)) {
        // A refilled record takes its nested tables over the previous ones.
        if (auto* from = std::get_if<std::shared_ptr<MapCell>>(&o.mData)) {
            *table = std::move(*from);
            return *this;
        }
    } else if (isNil()) {
        // Records are handed back to an emptied place, and tables put where one was taken.
        if (auto* from = std::get_if<std::shared_ptr<MapCell>>(&o.mData)) {
            mData.emplace<std::shared_ptr<MapCell>>(std::move(*from));
            return *this;
        }
    }
    // A moved-from value still reports its old type, but a list, map or callback handle in it is
    // now empty, so it must be given a new value before its content is read.
    mData = std::move(o.mData);
    return *this;
}

bool Value::truthy() const {
    if (isNil()) return false;
    if (isBool()) return std::get<bool>(mData);
    return true;
}

bool Value::asBool() const { return isBool() && std::get<bool>(mData); }

double Value::asNumber() const {
    if (isNumber()) return std::get<double>(mData);
    // A numeric text counts as its number and other text as 0: "12" gives 12, "abc" gives 0.
    if (isString()) return toNumber().value_or(0.0);
    return 0.0;
}

int Value::asInt() const {
    double n = asNumber();
    // NaN and both infinities give 0, whereas finite numbers out of range are clamped to the
    // nearer limit below. The final cast cuts toward zero, so -2.7 gives -2.
    if (!std::isfinite(n)) return 0;
    if (n >= 2147483647.0) return 2147483647;
    if (n <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(n);
}

// The upper bound written here is 2^63 as a double, one more than the largest long long, which a
// double cannot hold exactly. The test therefore has to be >=, or 2^63 itself would reach the
// cast.
long long Value::asInt64() const {
    double n = asNumber();
    if (!std::isfinite(n)) return 0;
    // Outside the range the conversion is undefined; data may hold such numbers.
    if (n >= 9.2233720368547758e18) return std::numeric_limits<long long>::max();
    if (n <= -9.2233720368547758e18) return std::numeric_limits<long long>::min();
    return static_cast<long long>(n);
}

const std::string& Value::asString() const { return isString() ? std::get<std::string>(mData) : kEmpty; }

// The copy is complete before the old content is released, so `s` may point into a table that this
// value holds.
void Value::replaceByString(std::string_view s) { mData = std::string(s); }

std::optional<double> Value::toNumber() const {
    if (isNumber()) return std::get<double>(mData);
    if (!isString()) return std::nullopt;
    const std::string& s = std::get<std::string>(mData);
    size_t b = s.find_first_not_of(" \t\r\n");
    // An empty or blank text is not a number, rather than 0.
    if (b == std::string::npos) return std::nullopt;
    size_t e = s.find_last_not_of(" \t\r\n");
    std::string t = s.substr(b, e - b + 1);
    char* end = nullptr;
    double d;
    // "0x1F" reads as 31. A bare "0x" is too short for this branch, and strtod stops at the x, so
    // it is refused below. strtod also accepts "inf" and "nan", so the result need not be finite.
    if (t.size() > 2 && (t[0] == '0') && (t[1] == 'x' || t[1] == 'X')) d = static_cast<double>(std::strtoll(t.c_str(), &end, 16));
    else d = std::strtod(t.c_str(), &end);
    // The whole trimmed text must be used up: "12px" stops at the p and gives nullopt.
    if (end != t.c_str() + t.size()) return std::nullopt;
    return d;
}

std::string Value::toString() const {
    switch (type()) {
    case Type::Nil: return "nil";
    case Type::Bool: return asBool() ? "true" : "false";
    case Type::Number: return formatNumber(std::get<double>(mData));
    case Type::String: return std::get<std::string>(mData);
    case Type::List: return "list";
    case Type::Map: return "map";
    case Type::Callback: return "function";
    case Type::NodeRef: return "node";
    }
    return "";
}

// For a string this is the count of bytes, not of characters.
size_t Value::size() const {
    if (isList()) return std::get<std::shared_ptr<ValueList>>(mData)->size();
    if (isMap()) return std::get<std::shared_ptr<MapCell>>(mData)->map.size();
    if (isString()) return asString().size();
    return 0;
}

const Value& Value::operator[](size_t i) const {
    if (!isList()) return kNil;
    const auto& l = *std::get<std::shared_ptr<ValueList>>(mData);
    return i < l.size() ? l[i] : kNil;
}

// Chosen for any non-const value, even when the caller only reads: a non-list becomes a list, and
// a short one grows. Index 4 on an empty list leaves five elements, all nil. Growth may move the
// elements, so earlier references into the list do not survive it.
Value& Value::operator[](size_t i) {
    auto& l = asList();
    if (i >= l.size()) l.resize(i + 1);
    return l[i];
}

// Being const, this uses the reading operator[] and does not grow the list; at1(1) is the first
// element.
const Value& Value::at1(size_t i) const { return i == 0 ? kNil : (*this)[i - 1]; }

void Value::push(Value v) { asList().push_back(std::move(v)); }

ValueList& Value::asList() {
    // Only this handle moves to the new list; other holders of a map that was here keep it.
    if (!isList()) mData = std::make_shared<ValueList>();
    return *std::get<std::shared_ptr<ValueList>>(mData);
}

const ValueList& Value::asList() const { return isList() ? *std::get<std::shared_ptr<ValueList>>(mData) : kEmptyList; }

const Value& Value::get(const std::string& key) const {
    if (!isMap()) return kNil;
    const auto& m = std::get<std::shared_ptr<MapCell>>(mData)->map;
    auto it = m.find(key);
    return it == m.end() ? kNil : it->second;
}

Value& Value::set(const std::string& key, Value v) {
    auto& m = asMap();
    // The count goes up even when the key was already there. Map nodes do not move, so the
    // returned reference holds until the key is erased or the map goes away.
    auto& slot = m[key];
    slot = std::move(v);
    return slot;
}

// A key that stores nil counts as absent here, although size() includes it.
bool Value::has(const std::string& key) const { return !get(key).isNil(); }

void Value::erase(const std::string& key) {
    // Does not turn a non-map into a map, and raises the count even when the key was not found.
    if (isMap()) writableMap().erase(key);
}

ValueMap& Value::mapKeepingKeys() {
    if (!isMap()) mData = std::make_shared<MapCell>();
    return std::get<std::shared_ptr<MapCell>>(mData)->map;
}

// The value must already hold a map, otherwise std::get throws. The count rises when the map is
// opened, whether or not a change follows, and it lives in the shared cell, so each handle to the
// map sees it.
ValueMap& Value::writableMap() {
    auto& cell = std::get<std::shared_ptr<MapCell>>(mData);
    ++cell->writes;
    return cell->map;
}

ValueMap& Value::asMap() {
    if (!isMap()) mData = std::make_shared<MapCell>();
    return writableMap();
}

// Lets the inline const asMap in the header reach the constant, which is local to this file.
const ValueMap& Value::emptyMap() { return kEmptyMap; }


Value Value::call(const ValueList& args) const {
    if (!isCallback()) return Value();
    const auto& f = *std::get<std::shared_ptr<Callback>>(mData);
    // Invoking an empty std::function would throw, so it answers nil as a non-callback does.
    return f ? f(args) : Value();
}

std::shared_ptr<Node> Value::asNode() const {
    // The reference does not keep the node alive; once the node is gone this gives null.
    return isNodeRef() ? std::get<std::weak_ptr<Node>>(mData).lock() : nullptr;
}

bool Value::operator==(const Value& o) const {
    // No conversion between types: the number 1 and the text "1" differ here, and looseEquals is
    // the one that joins them.
    if (type() != o.type()) return false;
    switch (type()) {
    case Type::Nil: return true;
    case Type::Bool: return asBool() == o.asBool();
    case Type::Number: return std::get<double>(mData) == std::get<double>(o.mData);
    case Type::String: return asString() == o.asString();
    // Two separate lists with the same elements are unequal; the same goes for maps and callbacks.
    case Type::List: return std::get<std::shared_ptr<ValueList>>(mData) == std::get<std::shared_ptr<ValueList>>(o.mData);
    case Type::Map: return std::get<std::shared_ptr<MapCell>>(mData) == std::get<std::shared_ptr<MapCell>>(o.mData);
    case Type::Callback: return std::get<std::shared_ptr<Callback>>(mData) == std::get<std::shared_ptr<Callback>>(o.mData);
    // References whose nodes are both gone compare equal, since both lock to null.
    case Type::NodeRef: return asNode() == o.asNode();
    }
    return false;
}

// Notices and pushes are written on every message; the direct writer skips building the
// library's tree, which is left the cases whose printing it owns.
std::string Value::toJson() const {
    std::string out;
    // On failure `out` holds a partial text, so the library's version is built from scratch
    // instead of appended.
    if (writeJson(*this, out)) return out;
    return toJsonNode(*this).dump();
}

std::optional<Value> Value::fromJson(std::string_view text) {
    if (!nestsWithinCap(text)) return std::nullopt;
    // The last argument turns exceptions off; a syntax error then comes back as a discarded value.
    auto j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return fromJsonNode(j);
}

bool looseEquals(const Value& a, const Value& b) {
    auto na = a.toNumber(), nb = b.toNumber();
    // "7" and "7.0" are equal here although their texts differ.
    if (na && nb) return *na == *nb;
    if (a.isString() && b.isString()) return a.asString() == b.asString();
    return a == b;
}

bool looseLess(const Value& a, const Value& b) {
    auto na = a.toNumber(), nb = b.toNumber();
    // 9 comes before "10" by number, while "10" comes before "9a" because the second is not
    // numeric and both are compared as text. Nil takes part as the text "nil".
    if (na && nb) return *na < *nb;
    return a.toString() < b.toString();
}

}  // namespace plat

/*
 * Builds a request's JSON text by appending to one string, recursing through lists and maps, and
 * hands it to the network client. Values without a JSON form are caught before `writeValue` is
 * called, because a map member must vanish with its key while a list slot must be filled.
 */
#include "src/app/panels/kit/script_request.h"

#include <nlohmann/json.hpp>

#include "src/app/net/net_client.h"

namespace app {

namespace {

bool hasJsonForm(const plat::Value& v) { return !v.isNil() && !v.isCallback() && !v.isNodeRef(); }

void writeString(const std::string& s, std::string& out) {
    // Marks where the string starts, so that anything a refused attempt appended is cut off before
    // the fallback writes it whole.
    const size_t mark = out.size();
    if (plat::appendJsonString(s, out)) return;
    // Text that is not UTF-8 still goes, its bad bytes replaced, rather than the request
    // being lost.
    out.resize(mark);
    out += nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void writeValue(const plat::Value& v, std::string& out);

// `first` belongs to the caller's loop and changes only when a member is written, so a skipped
// leading field leaves no stray comma: a nil `a` and `b` = 1 give {"b":1}.
void writeMember(bool& first, const std::string& key, const plat::Value& v, std::string& out) {
    if (!first) out += ',';
    first = false;
    writeString(key, out);
    out += ':';
    writeValue(v, out);
}

void writeValue(const plat::Value& v, std::string& out) {
    switch (v.type()) {
    case plat::Value::Type::String: writeString(v.asString(), out); return;
    case plat::Value::Type::List: {
        out += '[';
        bool first = true;
        for (const auto& e : v.asList()) {
            if (!first) out += ',';
            first = false;
            if (hasJsonForm(e)) writeValue(e, out);
            else out += "null";
        }
        out += ']';
        return;
    }
    case plat::Value::Type::Map: {
        out += '{';
        bool first = true;
        for (const auto& [k, e] : v.asMap())
            if (hasJsonForm(e)) writeMember(first, k, e, out);
        out += '}';
        return;
    }
    default: out += v.toJson(); return;  // booleans and numbers, as the value writes them
    }
}

}  // namespace

std::string scriptRequestText(const ScriptFields& fields) {
    std::string out = "{";
    bool first = true;
    for (size_t i = 0; i < fields.size(); ++i) {
        const auto& key = fields[i].first;
        size_t at = i;  // the first place of the key, holding its last value
        bool seen = false;
        // For a=1, b=2, a=3 the first pass ends with `at` = 2 and writes a as 3, the second writes
        // b, and the third finds the earlier a and is skipped: {"a":3,"b":2}.
        for (size_t j = 0; j < fields.size(); ++j) {
            if (fields[j].first != key) continue;
            if (j < i) seen = true;
            at = j;
        }
        if (seen) continue;
        // The test is on the last value, so a key given as 1 and then as nil is left out
        // altogether.
        if (hasJsonForm(fields[at].second)) writeMember(first, key, fields[at].second, out);
    }
    out += '}';
    return out;
}

void pushScript(const std::string& path, const ScriptFields& fields) {
    if (NetClient) NetClient->PushLuaTable(path, scriptRequestText(fields));
}

}  // namespace app

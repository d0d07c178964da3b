#include "tools/devserver/scenario.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

#include "platform/core/file_utils.h"
#include "protocol/message_table.h"

namespace devserver {

using nlohmann::json;

namespace {

bool fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

int intOf(const json& j, const char* key, int fallback) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return fallback;
    return int(std::clamp<long long>(it->get<long long>(), -2147483647LL, 2147483647LL));
}

// One field {"tag": value}; false for an unknown tag or a value of the wrong type.
bool writeField(plat::ByteArray& b, const json& f) {
    if (!f.is_object() || f.size() != 1) return false;
    auto it = f.begin();  // the items view is a temporary: keep the iterator, not a binding into it
    const std::string tag = it.key();
    const json& v = it.value();
    if (tag == "string") {
        if (!v.is_string()) return false;
        b.writeString(v.get<std::string>());
        return true;
    }
    if (!v.is_number()) return false;
    if (tag == "double") {
        b.writeDouble(v.get<double>());
        return true;
    }
    // An integer field takes a whole number: a fraction or 1e30 would not convert.
    if (!v.is_number_integer()) return false;
    if (tag == "byte") b.writeByte(uint8_t(v.get<long long>()));
    else if (tag == "short") b.writeShort(uint16_t(v.get<long long>()));
    else if (tag == "int") b.writeInt(int32_t(v.get<long long>()));
    else if (tag == "uint") b.writeUInt(uint32_t(v.get<long long>()));
    else return false;
    return true;
}

bool readMessages(const json& list, Scenario& s, std::string* error) {
    if (!list.is_array() || list.size() > Scenario::kMaxMessages) return fail(error, "after_enter: not a short list");
    for (const auto& m : list) {
        if (!m.is_object() || !m.contains("kind") || !m["kind"].is_string()) return fail(error, "a message without a kind");
        std::string kind = m["kind"].get<std::string>();
        const plat::MsgKind* k = plat::findMessage(kind);
        if (!k || k->dir != plat::MsgDir::ToClient) return fail(error, "not a message to the client: " + kind);
        plat::ByteArray b;
        b.writeShort(k->id);
        for (const auto& f : m.value("fields", json::array()))
            if (!writeField(b, f)) return fail(error, "bad field in " + kind);
        s.afterEnter.push_back(std::move(b));
    }
    return true;
}

}  // namespace

std::optional<Scenario> parseScenario(const std::string& text, std::string* error) {
    json doc = json::parse(text, nullptr, false);
    if (!doc.is_object()) return fail(error, "not a JSON object"), std::nullopt;
    Scenario s;
    const json role = doc.value("role", json::object());
    if (!role.is_object() || !role.contains("name") || !role["name"].is_string())
        return fail(error, "no role name"), std::nullopt;
    s.role.name = role["name"].get<std::string>();
    s.role.job = intOf(role, "job", 100);
    s.role.gender = intOf(role, "gender", 200);
    s.role.level = std::clamp(intOf(role, "level", 1), 1, 999);
    s.hp = std::max(0, intOf(role, "hp", 0));
    if (doc.contains("map")) {
        if (!doc["map"].is_string()) return fail(error, "map is not a text"), std::nullopt;
        s.map = doc["map"].get<std::string>();
    }
    s.x = intOf(doc, "x", -1);
    s.y = intOf(doc, "y", -1);
    const json items = doc.value("items", json::array());
    if (!items.is_array() || items.size() > Scenario::kMaxItems) return fail(error, "items: not a short list"), std::nullopt;
    for (const auto& it : items) {
        if (!it.is_object()) return fail(error, "an item is not an object"), std::nullopt;
        s.items.push_back({intOf(it, "type", 0), std::clamp(intOf(it, "count", 1), 1, 9999)});
    }
    if (doc.contains("after_enter") && !readMessages(doc["after_enter"], s, error)) return std::nullopt;
    return s;
}

std::optional<Scenario> loadScenario(const std::string& dir, const std::string& name, std::string* error) {
    bool plain = !name.empty() && name.size() <= 64 &&
                 std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; });
    if (!plain) return fail(error, "bad scenario name '" + name + "'"), std::nullopt;
    std::string path = dir + "/" + name + ".json";
    std::string text = plat::FileUtils::readFile(path);
    if (text.empty() || text.size() > Scenario::kMaxFileBytes) return fail(error, path + ": missing or too large"), std::nullopt;
    std::string why;
    auto s = parseScenario(text, &why);
    if (!s) fail(error, path + ": " + why);
    return s;
}

}  // namespace devserver

/*
 * Turns a scenario's JSON text into role states, or into one error line that names the field at
 * fault. loadScenario checks the name, reads the file and passes its text to parseScenario, which
 * runs a Reader over the parsed document. The Reader descends from the file to each role's form
 * and from there to its items, money and messages, handing down the path prefix used in errors.
 * Its checks return false at the first fault and callers pass that straight up, so a partly filled
 * result never leaves parseScenario.
 */
#include "tools/devserver/scenario.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <initializer_list>

#include "platform/core/file_utils.h"
#include "protocol/message_table.h"

namespace devserver {

using nlohmann::json;

namespace {

// Reads one file; the first fault stops it with "FIELD: reason".
class Reader {
public:
    // Holds the reason once a check has failed; parseScenario reads it only then.
    std::string error;

    // Returns false so that a check can record its reason and stop in one statement. Field
    // "role.name" with reason "empty" gives "role.name: empty"; an empty field leaves out the
    // colon.
    bool fail(const std::string& field, const std::string& why) {
        error = (field.empty() ? "" : field + ": ") + why;
        return false;
    }

    // Every key of `obj` is one of `known`, so a misspelt field is not silently ignored.
    bool onlyKeys(const json& obj, const std::string& at, std::initializer_list<const char*> known) {
        for (auto it = obj.begin(); it != obj.end(); ++it)
            if (std::none_of(known.begin(), known.end(), [&](const char* k) { return it.key() == k; }))
                return fail(at + it.key(), "not a field here");
        return true;
    }

    // An optional whole number within [lo, hi]; absent keeps `out`.
    template <class T>
    bool whole(const json& obj, const std::string& at, const char* key, long long lo, long long hi, T& out) {
        auto it = obj.find(key);
        if (it == obj.end()) return true;
        // The range is tested as long long before the narrowing to T, so lo and hi must themselves
        // fit T. A value written as 1.0 is a floating-point number to the parser and is refused.
        if (!it->is_number_integer() || it->get<long long>() < lo || it->get<long long>() > hi)
            return fail(at + key, "not a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
        out = T(it->get<long long>());
        return true;
    }

    bool text(const json& obj, const std::string& at, const char* key, size_t maxBytes, std::string& out) {
        auto it = obj.find(key);
        if (it == obj.end()) return true;
        // The limit counts UTF-8 bytes, not characters: the guild's 36 bytes hold 12 Chinese
        // characters of three bytes each.
        if (!it->is_string() || it->get<std::string>().size() > maxBytes)
            return fail(at + key, "not a text of at most " + std::to_string(maxBytes) + " bytes");
        out = it->get<std::string>();
        return true;
    }

    // Fills the role and the fields beside it that come from the "role" object. Only the name is
    // required; other absent keys keep the defaults of Scenario and its Role, apart from the
    // title, which depends on the guild.
    bool role(const json& j, const std::string& at, Scenario& s) {
        if (!j.is_object()) return fail(at, "not an object");
        if (!onlyKeys(j, at, {"name", "job", "gender", "level", "hp", "vip", "rebirth", "guild", "title"})) return false;
        if (!j.contains("name")) return fail(at + "name", "missing");
        if (!text(j, at, "name", World::kMaxRoleNameBytes, s.role.name)) return false;
        if (s.role.name.empty()) return fail(at + "name", "empty");
        auto oneOf = [&](const char* key, std::initializer_list<int> codes, int& out) {
            // Works on a copy, so out changes only once the code is accepted. With the key absent
            // the copy is the present value, which must itself be in the list to pass.
            int v = out;
            if (!whole(j, at, key, 0, 100000, v)) return false;
            if (std::find(codes.begin(), codes.end(), v) == codes.end()) {
                std::string list;
                for (int c : codes) list += (list.empty() ? "" : ", ") + std::to_string(c);
                return fail(at + key, "not one of " + list);
            }
            out = v;
            return true;
        };
        if (!oneOf("job", {100, 101, 102}, s.role.job) || !oneOf("gender", {200, 201}, s.role.gender)) return false;
        if (!whole(j, at, "level", 1, 999, s.role.level) || !whole(j, at, "hp", 0, 1000000, s.hp)) return false;
        if (!whole(j, at, "vip", 0, Scenario::kMaxVip, s.vip) || !whole(j, at, "rebirth", 0, Scenario::kMaxRebirth, s.rebirth))
            return false;
        if (!text(j, at, "guild", 36, s.guild)) return false;
        // Has to come before the return for an empty guild, which would otherwise let a stray
        // title through unnoticed.
        if (j.contains("title") && s.guild.empty()) return fail(at + "title", "a title needs a guild");
        if (s.guild.empty()) return true;
        // Set before the check so that a guild without a title yields 102, a member.
        s.title = 102;
        return oneOf("title", {101, 102, 200, 300, 1000}, s.title);
    }

    // Reads both lists: worn pieces need a position and take no count or bound, bag items the
    // reverse. It appends to out, which the caller has just created empty.
    bool items(const json& j, const std::string& at, bool worn, std::vector<ScenarioItem>& out) {
        if (!j.is_array() || j.size() > Scenario::kMaxItems)
            return fail(at, "not a list of at most " + std::to_string(Scenario::kMaxItems));
        for (size_t i = 0; i < j.size(); ++i) {
            const std::string here = at + "[" + std::to_string(i) + "].";
            const json& e = j[i];
            // The prefix ends in a dot for field names, so it is cut when the entry itself is at
            // fault: "items[2]." becomes "items[2]".
            if (!e.is_object()) return fail(here.substr(0, here.size() - 1), "not an object");
            if (!(worn ? onlyKeys(e, here, {"pos", "type", "strengthen", "zlevel"})
                       : onlyKeys(e, here, {"type", "count", "strengthen", "zlevel", "bound"})))
                return false;
            ScenarioItem item;
            if (!e.contains("type")) return fail(here + "type", "missing");
            if (worn && !e.contains("pos")) return fail(here + "pos", "missing");
            // All keys can be read for both kinds, because onlyKeys has already refused those that
            // don't belong. A worn piece thus keeps count 1 and a bag item keeps pos 0.
            if (!whole(e, here, "type", 1, 2147483647, item.type) || !whole(e, here, "count", 1, 9999, item.count) ||
                !whole(e, here, "strengthen", 0, Scenario::kMaxItemLevel, item.strengthen) ||
                !whole(e, here, "zlevel", 0, Scenario::kMaxItemLevel, item.zlevel) ||
                !whole(e, here, "bound", 0, 1, item.bound) ||
                !whole(e, here, "pos", -998, -1, item.pos))
                return false;
            // The piece is added after this test, so it is compared with the earlier ones only.
            // Two pieces at -2 fail on the second.
            if (worn && std::any_of(out.begin(), out.end(), [&](const ScenarioItem& o) { return o.pos == item.pos; }))
                return fail(here + "pos", "worn twice");
            out.push_back(item);
        }
        return true;
    }

    bool money(const json& j, const std::string& at, Scenario& s) {
        if (!j.is_object()) return fail(at, "not an object of kind codes");
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            // Requiring exactly three digits keeps std::stoi from throwing on an empty,
            // non-numeric or overlong key. Any other key becomes 0 and fails the range test below,
            // as does "099", which gives 99.
            const int code = std::all_of(key.begin(), key.end(), ::isdigit) && key.size() == 3 ? std::stoi(key) : 0;
            if (code < kGold || code > kDiamondsBind) return fail(at + "." + key, "not a money kind (100 to 103)");
            long long amount = 0;
            // Looks the same key up again through whole, so the amount gets the usual type and
            // range check and an error path such as "money.100".
            if (!whole(j, at + ".", key.c_str(), 0, 2000000000, amount)) return false;
            s.money[code] = amount;
        }
        return true;
    }

    // One field {"tag": value}; false for an unknown tag or a value of the wrong type.
    static bool writeField(plat::ByteArray& b, const json& f) {
        // Exactly one pair per object, since the list's order is the order on the wire and an
        // object with two tags would leave it unclear.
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
        // Comes before the whole-number test, so {"double": 10} and {"double": 0.5} both pass.
        if (tag == "double") {
            b.writeDouble(v.get<double>());
            return true;
        }
        // An integer field takes a whole number: a fraction or 1e30 would not convert.
        if (!v.is_number_integer()) return false;
        // The tag fixes the width written, and the cast maps negative values to the unsigned type:
        // a byte of -1 goes out as 255.
        if (tag == "byte") b.writeByte(uint8_t(v.get<long long>()));
        else if (tag == "short") b.writeShort(uint16_t(v.get<long long>()));
        else if (tag == "int") b.writeInt(int32_t(v.get<long long>()));
        else if (tag == "uint") b.writeUInt(uint32_t(v.get<long long>()));
        else return false;
        return true;
    }

    // Builds complete payloads while the file is read, so an unknown kind or a bad field is
    // reported at load and not when the role enters. The number and types of the fields are not
    // compared with what the kind expects.
    bool messages(const json& list, const std::string& at, Scenario& s) {
        if (!list.is_array() || list.size() > Scenario::kMaxMessages)
            return fail(at, "not a list of at most " + std::to_string(Scenario::kMaxMessages));
        for (size_t i = 0; i < list.size(); ++i) {
            const json& m = list[i];
            const std::string here = at + "[" + std::to_string(i) + "]";
            if (!m.is_object() || !m.contains("kind") || !m["kind"].is_string()) return fail(here, "a message without a kind");
            if (!onlyKeys(m, here + ".", {"kind", "fields"})) return false;
            std::string kind = m["kind"].get<std::string>();
            const plat::MsgKind* k = plat::findMessage(kind);
            if (!k || k->dir != plat::MsgDir::ToClient) return fail(here + ".kind", "not a message to the client: " + kind);
            plat::ByteArray b;
            // The message id leads the payload, and the fields follow in the order listed.
            b.writeShort(k->id);
            // A message without "fields" gets an empty list and consists of its id alone.
            const json fields = m.value("fields", json::array());
            if (!fields.is_array()) return fail(here + ".fields", "not a list");
            for (size_t f = 0; f < fields.size(); ++f)
                if (!writeField(b, fields[f])) return fail(here + ".fields[" + std::to_string(f) + "]", "bad field of " + kind);
            s.afterEnter.push_back(std::move(b));
        }
        return true;
    }

    // One role's form; `at` prefixes its field names.
    bool one(const json& doc, const std::string& at, Scenario& s) {
        // For an entry of "roles" the prefix is "roles[1].", and its last dot is dropped to name
        // the entry. For a file with a single role the prefix is empty, and so is the field.
        if (!doc.is_object()) return fail(at.empty() ? "" : at.substr(0, at.size() - 1), "not a JSON object");
        if (!onlyKeys(doc, at, {"role", "map", "x", "y", "worn", "items", "money", "after_enter", "lottery_depot",
                                 "smsd_past"}))
            return false;
        if (!doc.contains("role")) return fail(at + "role", "missing");
        if (!role(doc["role"], at + "role.", s)) return false;
        if (!text(doc, at, "map", 16, s.map) || !whole(doc, at, "x", 0, 4095, s.x) || !whole(doc, at, "y", 0, 4095, s.y))
            return false;
        // emplace sets the optional before the list is read, so "worn": [] means wearing nothing,
        // while leaving the key out keeps the server's default set.
        if (doc.contains("worn") && !items(doc["worn"], at + "worn", true, s.worn.emplace())) return false;
        if (doc.contains("items") && !items(doc["items"], at + "items", false, s.bag.emplace())) return false;
        if (doc.contains("money") && !money(doc["money"], at + "money", s)) return false;
        if (!whole(doc, at, "lottery_depot", 0, 300, s.lotteryDepot)) return false;
        if (!whole(doc, at, "smsd_past", 0, 1, s.smsdPast)) return false;
        return !doc.contains("after_enter") || messages(doc["after_enter"], at + "after_enter", s);
    }

    bool file(const json& doc, ScenarioRoles& out) {
        if (!doc.is_object()) return fail("", "not a JSON object");
        // Without "roles" the whole document is one role's form, read with an empty prefix.
        if (!doc.contains("roles")) return one(doc, "", out.emplace_back());
        // A file that has "roles" may hold nothing else, so the two forms can't be mixed.
        if (!onlyKeys(doc, "", {"roles"})) return false;
        const json& list = doc["roles"];
        if (!list.is_array() || list.empty() || list.size() > World::kMaxRolesPerAccount)
            return fail("roles", "not a list of 1 to " + std::to_string(World::kMaxRolesPerAccount) + " roles");
        for (size_t i = 0; i < list.size(); ++i) {
            if (!one(list[i], "roles[" + std::to_string(i) + "].", out.emplace_back())) return false;
            // Names must differ within the file. Each role is compared with those before it, so
            // the error points to the later of the two.
            for (size_t k = 0; k < i; ++k)
                if (out[k].role.name == out[i].role.name)
                    return fail("roles[" + std::to_string(i) + "].role.name", "named twice");
        }
        return true;
    }
};

}  // namespace

std::optional<ScenarioRoles> parseScenario(const std::string& text, std::string* error) {
    // The false argument turns exceptions off: malformed text comes back as a discarded value,
    // which is tested before the Reader touches it.
    json doc = json::parse(text, nullptr, false);
    Reader r;
    ScenarioRoles roles;
    if (doc.is_discarded()) r.fail("", "not JSON");
    else if (r.file(doc, roles)) return roles;
    if (error) *error = r.error;
    return std::nullopt;
}

// Gives the roles of one named file, or nullopt with the path in front of the reason. Only a
// refused name is reported without a path.
std::optional<ScenarioRoles> loadScenario(const std::string& dir, const std::string& name, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return std::nullopt;
    };
    // A bare name of letters, digits, '_' and '-' inside the plain-name rule.
    bool plain = plat::isPlainFileName(name) && name.size() <= 64 &&
                 std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; });
    // The name is checked before it becomes part of a path, so "../x" or "a.b" ends here without
    // any file being read.
    if (!plain) return fail("bad scenario name '" + name + "'");
    std::string path = dir + "/" + name + ".json";
    std::string text = plat::FileUtils::readFile(path);
    // An empty text covers both a file that can't be read and one with no content, hence the
    // shared message. The size is checked after reading but before parsing.
    if (text.empty() || text.size() > Scenario::kMaxFileBytes) return fail(path + ": missing or too large");
    // A local reason is needed because error may be null and the path still has to go in front.
    std::string why;
    auto s = parseScenario(text, &why);
    if (!s) return fail(path + ": " + why);
    return s;
}

}  // namespace devserver

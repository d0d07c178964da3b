#include "tools/devserver/game_scene_feature.h"

#include <cstdlib>
#include <map>
#include <set>
#include <vector>

#include "platform/core/value.h"
#include "protocol/message_table.h"
#include "tools/devserver/wire.h"

namespace devserver {

namespace msg = plat::msg;
using plat::ByteArray;

namespace {

struct ScenarioPush {
    std::string account, type, json;
};

std::vector<ScenarioPush>& pushes() {
    static std::vector<ScenarioPush> list;
    return list;
}

// The script channel's push: reply type, flag 0, then the text.
// What each boss may drop, by monster id; any other monster drops the first row.
const std::vector<int>& dropsOf(int monsterId) {
    static const std::map<int, std::vector<int>> table = {
        {0, {10001, 10002, 20001, 0, 30001, 30002}},
        {9001, {10101, 10102, 20101, 20102, 30101, 0}},
    };
    auto it = table.find(monsterId);
    return it == table.end() ? table.at(0) : it->second;
}

// The game scene's own script paths; an empty answer lets the script feature answer.
Answers onScriptRequest(Session&, ByteArray& in) {
    const std::string path = in.readString();
    const std::string text = in.readString();
    auto body = plat::Value::fromJson(text);
    const std::string action = body && body->isMap() ? body->get("actionid").toString() : "";
    if (path == "gui.PanelOffline.onPanelData" && action == "check")
        return {scriptPush("PanelOffline", R"({"cmd":"stop"})")};
    if (path == "gui.PanelBoss.onPanelData" && action == "reqDropItems") {
        const int monster = body->get("params").get("monid").asInt();
        plat::Value drops = plat::Value::map();
        const auto& row = dropsOf(monster);
        for (size_t i = 0; i < row.size(); ++i) drops.set("drop" + std::to_string(i + 1), row[i]);
        return {scriptPush("showBossDropItems", drops.toJson())};
    }
    return {};
}

class GameSceneFeature : public Feature {
public:
    const char* name() const override { return "game scene"; }
    // The script feature answers this request too: the game scene's paths go first, the
    // rest goes on to the handler registered before it.
    void addRequests(std::map<uint16_t, RequestFn>& out) override {
        RequestFn before = out.count(msg::cReqPushLuaTable) ? out[msg::cReqPushLuaTable] : RequestFn();
        out[msg::cReqPushLuaTable] = [before](Session& session, ByteArray& in) {
            ByteArray copy = in;
            ByteArray peek = in;
            const bool startUp = peek.readString() == kStartUpPath;
            Answers own = onScriptRequest(session, in);
            if (own.empty() && before) own = before(session, copy);
            if (startUp) appendScenarioPushes(session, own);
            return own;
        };
    }

private:
    // The client asks for its red points once its panels and dialogs exist: a push sent
    // at enter-game would arrive before anything listens for the screen it opens.
    static constexpr const char* kStartUpPath = "gui.moduleRedPoint.reqRedPointInfo";
    static void appendScenarioPushes(const Session& session, Answers& out) {
        for (const auto& p : pushes())
            if (p.account == session.account) out.push_back(scriptPush(p.type, p.json));
    }
};

}  // namespace

bool addScenarioPush(const std::string& arg) {
    const size_t first = arg.find(':');
    const size_t second = first == std::string::npos ? first : arg.find(':', first + 1);
    if (second == std::string::npos || pushes().size() >= kMaxScenarioPushes) return false;
    ScenarioPush p{arg.substr(0, first), arg.substr(first + 1, second - first - 1), arg.substr(second + 1)};
    if (p.account.empty() || p.type.empty() || p.json.size() > kMaxPushBytes || !plat::Value::fromJson(p.json))
        return false;
    pushes().push_back(std::move(p));
    return true;
}

void clearScenarioPushes() { pushes().clear(); }

namespace {
struct Drops {
    std::map<std::string, int> seconds;   // account -> delay after entering
    std::set<std::string> done;           // accounts dropped already
    std::map<int, double> enteredAt;      // session id -> clock at first sight in game
};
Drops& drops() {
    static Drops d;
    return d;
}
}  // namespace

bool addScenarioDrop(const std::string& arg) {
    const size_t colon = arg.find(':');
    if (colon == std::string::npos || colon == 0 || drops().seconds.size() >= kMaxScenarioDrops) return false;
    char* end = nullptr;
    const long secs = std::strtol(arg.c_str() + colon + 1, &end, 10);
    if (end == arg.c_str() + colon + 1 || *end != '\0' || secs < 0 || secs > 3600) return false;
    drops().seconds[arg.substr(0, colon)] = int(secs);
    return true;
}

bool dropDue(const Session& session, double nowMs) {
    Drops& d = drops();
    auto it = d.seconds.find(session.account);
    if (session.role.empty() || it == d.seconds.end() || d.done.count(session.account)) return false;
    auto [at, fresh] = d.enteredAt.emplace(session.id, nowMs);
    if (nowMs - at->second < it->second * 1000.0) return false;
    d.done.insert(session.account);
    d.enteredAt.erase(at);
    return true;
}

std::unique_ptr<Feature> makeGameSceneFeature() { return std::make_unique<GameSceneFeature>(); }

}  // namespace devserver

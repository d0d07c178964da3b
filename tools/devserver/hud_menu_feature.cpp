#include "tools/devserver/hud_menu_feature.h"

#include <map>
#include <set>

#include "platform/core/value.h"
#include "protocol/message_table.h"
#include "tools/devserver/wire.h"

namespace devserver {

namespace msg = plat::msg;
using plat::ByteArray;
using plat::Value;

namespace {

constexpr int kFieldBossId = 9001;

ByteArray push(const std::string& type, const Value& body) {
    ByteArray b = reply(msg::cNotifyPushLuaTable);
    b.writeString(type);
    b.writeInt(0);
    b.writeString(body.toJson());
    return b;
}

Value list(std::initializer_list<const char*> names) {
    plat::ValueList out;
    for (const char* n : names) out.push_back(Value(n));
    return Value(std::move(out));
}

class HudMenuFeature : public Feature {
public:
    const char* name() const override { return "hud menus"; }

    // The requests of these paths are answered here; the rest goes on to the handler
    // registered before.
    void addRequests(std::map<uint16_t, RequestFn>& out) override {
        RequestFn before = out.count(msg::cReqPushLuaTable) ? out[msg::cReqPushLuaTable] : RequestFn();
        out[msg::cReqPushLuaTable] = [before](Session& session, ByteArray& in) {
            ByteArray copy = in;
            const std::string path = in.readString();
            auto body = Value::fromJson(in.readString());
            const std::string action = body && body->isMap() ? body->get("actionid").toString() : "";
            if (path == "gui.PanelGem.handlePanelData" && action == "getServerDay")
                return Answers{push("server_start_day", Value(plat::ValueMap{{"dayNum", kServerDay}}))};
            // The fly is accepted silently: this server does not move the role to the boss.
            if (path == "mon.bossRefresh.onPanelData" && action == "flyToMon") return Answers{};
            return before ? before(session, copy) : Answers{};
        };
    }

    void onEnterGame(Session& session, Answers& out) override {
        Value buttons(plat::ValueMap{
            {"allFuncs", Value::list()},
            {"extend", list({"btn_main_boss", "btn_main_fly", "extend_store", "extend_lottory", "extend_firstPay",
                             "extend_dailyPay"})}});
        out.push_back(push("allGuiButtons", buttons));
        Value menu(plat::ValueMap{{"menu_skill", 1}, {"menu_guild", 1}});
        out.push_back(push("allfunc", Value(plat::ValueMap{{"allfunc", Value(plat::ValueMap{{"menu", menu}})}})));
        out.push_back(push("funcPreview", Value(plat::ValueMap{{"visible", true}, {"level", 2}, {"pushicon", "wing"}})));
        if (mEntered.size() < kMaxSessions) mEntered[session.id] = -1;
        mSessions[session.id] = &session;
    }

    void onLeave(Session& session) override {
        mEntered.erase(session.id);
        mSessions.erase(session.id);
    }

    // One boss-refresh notice per session, some seconds after it entered.
    void tick(double nowMs) override {
        for (auto& [id, at] : mEntered) {
            if (at < 0) at = nowMs;
            if (at == 0 || nowMs - at < kBossRefreshAfterMs) continue;
            at = 0;
            auto it = mSessions.find(id);
            if (it == mSessions.end()) continue;
            it->second->pushed.push_back(push(
                "showRefreshBoss",
                Value(plat::ValueMap{{"tips", "<font color=#ffcc00>野外首领</font>已刷新"}, {"monId", kFieldBossId}})));
        }
    }

private:
    static constexpr size_t kMaxSessions = 64;
    std::map<int, double> mEntered;  // session id -> clock at the first tick, 0 once notified
    std::map<int, Session*> mSessions;
};

}  // namespace

std::unique_ptr<Feature> makeHudMenuFeature() { return std::make_unique<HudMenuFeature>(); }

}  // namespace devserver

#include "tools/devserver/guide_feature.h"

#include <functional>
#include <optional>
#include <set>

#include "platform/core/value.h"
#include "protocol/message_table.h"
#include "tools/devserver/wire.h"
#include "tools/devserver/world_maps.h"

namespace devserver {

namespace msg = plat::msg;
using plat::ByteArray;
using plat::Value;

namespace {

ByteArray scriptPush(const std::string& type, const std::string& text) {
    ByteArray b = reply(msg::cNotifyPushLuaTable);
    b.writeString(type);
    b.writeInt(0);
    b.writeString(text);
    return b;
}

// The alert message: its level's digits pick the placements.
ByteArray alertOf(int lv, const std::string& text) {
    ByteArray b = reply(msg::cNotifyAlert);
    b.writeInt(lv);
    b.writeInt(0);
    b.writeString(text);
    return b;
}

// The main quest's record at a state of this server's new-character road (no kills counted).
ByteArray mainQuestAt(int state) {
    ByteArray b = reply(msg::cNotifyTaskChange);
    b.writeInt(1000);
    b.writeInt(0);
    b.writeInt(state);
    for (int i = 0; i < 3; ++i) b.writeShort(0);
    b.writeInt(0);
    b.writeString("初入江湖");
    b.writeString(R"({"target_type":"mon","target_name":"稻草人","target_map":"v002","target_num":5})");
    return b;
}

// Roles seen, capped: the oldest is forgotten first.
class RoleSet {
public:
    // True the first time a role is marked.
    bool mark(const std::string& role) {
        if (mSet.count(role)) return false;
        if (mSet.size() >= kMaxGuidedRoles) mSet.erase(mSet.begin());
        mSet.insert(role);
        return true;
    }

private:
    std::set<std::string> mSet;
};

class GuideFeature : public Feature {
public:
    const char* name() const override { return "guide and notices"; }
    void setWorld(GameWorld* world) override { mWorld = world; }

    // Its paths first; the rest (and the answers it adds to) go to the handler before it.
    void addRequests(std::map<uint16_t, RequestFn>& out) override {
        RequestFn before = out.count(msg::cReqPushLuaTable) ? out[msg::cReqPushLuaTable] : RequestFn();
        out[msg::cReqPushLuaTable] = [this, before](Session& session, ByteArray& in) {
            ByteArray copy = in;
            const std::string path = in.readString(), text = in.readString();
            if (in.isShort()) return before ? before(session, copy) : Answers{};
            if (auto own = answer(session, path, text, [&] { return before ? before(session, copy) : Answers{}; }))
                return *own;
            return before ? before(session, copy) : Answers{};
        };
    }

    // The "alert" placement has the script feature's welcome already. The slide with a
    // link greets a role the player has just made, once, as the gift it tells of comes once.
    // Such a role's middle and right notices wait for the client's entry report (below).
    void onEnterGame(Session& session, Answers& out) override {
        out.push_back(alertOf(10000, "欢迎来到比奇城，今晚八点攻城战开启！"));
        if (session.firstEntry)
            out.push_back(alertOf(1000, R"({"msg":"新手礼包已放入背包，点击查看","panel":"menu_bag"})"));
        else
            for (ByteArray& m : gains()) out.push_back(std::move(m));
    }

private:
    static Answers gains() { return {alertOf(100, "沙巴克城主已诞生"), alertOf(100000, "获得经验500")}; }

    // Nothing when the path is not this feature's; `passOn` gives the earlier handler's answers.
    std::optional<Answers> answer(Session& s, const std::string& path, const std::string& text,
                                  const std::function<Answers()>& passOn) {
        if (path == "gui.moduleGuide.checkGuide") {
            auto notice = Value::fromJson(text);
            // Only the shortcut setup has a guide here; other screens' reports need no answer.
            if (!notice || !notice->isMap() || notice->get("pName").toString() != "panel_quickset") return Answers{};
            const std::string action = notice->get("actionid").toString();
            if (action == "onPanelOpen" && mGuided.mark(s.role)) return Answers{scriptPush("guide", R"({"lv":8})")};
            if (action == "onPanelClose") return Answers{scriptPush("endGuide", R"({"lv":8})")};
            return Answers{};
        }
        if (path == "task.task1000.reqTaskTips") {
            Answers out = passOn();
            out.push_back(scriptPush("openTips", R"({"name":"taskFly","flyId":1,"time":5})"));
            return out;
        }
        if (path == "player.reqDirectFly") return directFly(s, text);
        // The client reports its entry once its HUD stands: the stacked notices it would
        // drop before that reach a new role now, beside its slide.
        if (path == "player.onClientData" && s.firstEntry && mGreeted.mark(s.role)) {
            Answers out = passOn();
            for (ByteArray& m : gains()) out.push_back(std::move(m));
            return out;
        }
        // The client reports a gesture guide once, when it goes: nothing to answer.
        if (path == "map.kingjia.onDoneGuide") return Answers{};
        if (path == "player.levelUp") {
            Answers out = passOn();
            if (mLevelled.mark(s.role))
                out.push_back(scriptPush("showFun", R"({"name":"panel_quickset","funName":"快捷设置","showicon":"quickset"})"));
            return out;
        }
        return std::nullopt;
    }

    // The teleport of the main task's countdown: to the field's hunting ground. Arriving
    // there moves the main task past the step that asks for the gesture guide, sent once.
    Answers directFly(Session& s, const std::string& text) {
        auto body = Value::fromJson(text);
        if (!body || !body->isMap() || body->get("flyId").asInt() != kFieldFlyId) return Answers{alertOf(1, "传送失败")};
        Answers out;
        if (!mWorld || !mWorld->flyTo(s, "v002", kHuntX, kHuntY, out)) return Answers{alertOf(1, "传送失败")};
        out.push_back(alertOf(1, "传送成功"));
        out.push_back(mainQuestAt(kArrivedState));
        if (kArrivedState > kGestureAfterState && mGestured.mark(s.role))
            out.push_back(scriptPush("showGestureGuide", R"({"slideIn":false})"));
        return out;
    }

    GameWorld* mWorld = nullptr;
    RoleSet mGuided, mLevelled, mGestured, mGreeted;
};

}  // namespace

std::unique_ptr<Feature> makeGuideFeature() { return std::make_unique<GuideFeature>(); }

}  // namespace devserver

/*
 * Wraps the Lua-table push handler so that two of its paths gain extra effects: one brings the
 * main quest forward at once, the other turns a button press into a world teleport. Entering the
 * game also puts the session in a waiting map, and the tick sends the same quest message to those
 * whose minute has run out. Whichever comes first, the request or the timeout, removes the entry,
 * so one entry leads to at most one timed push.
 */
#include "tools/devserver/world_map_screen_feature.h"

#include <map>

#include "platform/core/value.h"
#include "protocol/message_table.h"
#include "tools/devserver/wire.h"

namespace devserver {

namespace msg = plat::msg;
using plat::ByteArray;

namespace {

// Sessions waiting for the minute; more are not remembered (a test server has few).
constexpr size_t kMaxWaiting = 256;

// The main quest at `state`, in the task change's field order.
ByteArray questAt(int state) {
    ByteArray b = reply(msg::cNotifyTaskChange);
    b.writeInt(1000);
    b.writeInt(0);
    b.writeInt(state);
    for (int i = 0; i < 3; ++i) b.writeShort(0);
    b.writeInt(0);
    b.writeString("初入江湖");
    b.writeString(R"({"target_type":"mon","target_name":"鹿","target_map":"v001","target_num":5})");
    return b;
}

class WorldMapScreenFeature : public Feature {
public:
    const char* name() const override { return "world map screen"; }

    // Runs after the script feature's own answer to the same request.
    void addRequests(std::map<uint16_t, RequestFn>& out) override {
        // Takes over whatever handler is already in the table, so the script feature must register
        // first; registered later, it would replace this wrapper.
        RequestFn before = out.count(msg::cReqPushLuaTable) ? out[msg::cReqPushLuaTable] : RequestFn();
        out[msg::cReqPushLuaTable] = [this, before](Session& session, ByteArray& in) {
            // Reading consumes the input, so the earlier handler gets its own copy and both parse
            // from the same position.
            ByteArray copy = in;
            Answers answers = before ? before(session, copy) : Answers{};
            const std::string path = in.readString(), text = in.readString();
            // A truncated request still returns what the earlier handler answered.
            if (in.isShort()) return answers;
            if (path == "task.task1000.reqTaskTips") {
                mWaiting.erase(session.id);
                answers.push_back(questAt(kPinchQuestState));
            }
            if (path == "gui.PanelBag.handlePanelData") teleport(session, text, answers);
            return answers;
        };
    }

    void setWorld(GameWorld* world) override { mWorld = world; }

    void onEnterGame(Session& session, Answers& out) override {
        ByteArray npc = reply(msg::cNotifyMapMiniNpc);
        npc.writeString("v001");
        npc.writeString("传送员");
        npc.writeString("传送");
        for (int v : {28, 52, 0, 1, 1}) npc.writeInt(v);
        out.push_back(npc);
        // When the map is full the session gets no timed push, but its own request still works.
        if (mWaiting.size() < kMaxWaiting) mWaiting[session.id] = {&session, -1};
    }

    // The entry holds a raw pointer to the session, so it must go before the session does.
    void onLeave(Session& session) override { mWaiting.erase(session.id); }

    void tick(double nowMs) override {
        for (auto it = mWaiting.begin(); it != mWaiting.end();) {
            Waiting& w = it->second;
            // The clock starts at the first tick: first seen at 5000, the push comes on the first
            // tick at or after 65000.
            if (w.since < 0) w.since = nowMs;
            if (nowMs - w.since < kPinchAfterMs) {
                ++it;
                continue;
            }
            w.session->pushed.push_back(questAt(kPinchQuestState));
            it = mWaiting.erase(it);
        }
    }

private:
    // The world map's buttons: three to the town tile, the random stone into the field.
    void teleport(Session& session, const std::string& text, Answers& out) {
        const auto body = plat::Value::fromJson(text);
        // Without a world, or with text that is not a JSON map, the press is ignored.
        if (!mWorld || !body || !body->isMap()) return;
        const std::string action = body->get("actionid").toString();
        if (action == "flyCangKu" || action == "flyHeCheng" || action == "flyHuiShou")
            mWorld->teleport(session, kTeleportTown, std::pair{kTeleportTownX, kTeleportTownY}, out);
        else if (action == "useRandomStone")
            mWorld->teleport(session, kTeleportField, std::nullopt, out);
    }

    struct Waiting {
        Session* session;
        double since;  // the first tick after entering; -1 before it
    };
    std::map<int, Waiting> mWaiting;  // by connection
    GameWorld* mWorld = nullptr;
};

}  // namespace

std::unique_ptr<Feature> makeWorldMapScreenFeature() { return std::make_unique<WorldMapScreenFeature>(); }

}  // namespace devserver

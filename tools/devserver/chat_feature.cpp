/*
 * Carries a summon between two players in two steps. The caller's request is confirmed to the
 * caller and posted to the friend through the postbox; the friend's reply arrives as a separate
 * request and either moves the friend or posts a notice back. Presence is tracked by a set of role
 * names, filled on entering the game and emptied on leaving.
 */
#include "tools/devserver/chat_feature.h"

#include <optional>
#include <set>
#include <string>

#include "platform/core/value.h"
#include "tools/devserver/social_feature.h"
#include "tools/devserver/wire.h"

namespace devserver {

using plat::Value;

namespace {

constexpr const char kFriendScript[] = "gui.PanelFriend.onPanelData";
// Caps the presence set. A role entering beyond it still plays, but calls to it are answered as if
// it were offline.
constexpr size_t kMaxRoles = 256;

class ChatFeature : public Feature {
public:
    const char* name() const override { return "chat"; }
    void setWorld(GameWorld* world) override { mWorld = world; }

    void addRequests(std::map<uint16_t, RequestFn>& out) override {
        chainScriptRequest(out, [this](Session& s, const std::string& path, const Value& body) {
            return onScript(s, path, body);
        });
    }

    void onEnterGame(Session& s, Answers&) override {
        if (mInGame.size() < kMaxRoles) mInGame.insert(s.role);
    }
    void onLeave(Session& s) override { mInGame.erase(s.role); }

private:
    // The answers to a summon request; nullopt passes the request on.
    std::optional<Answers> onScript(Session& s, const std::string& path, const Value& body) {
        // Other actions of the friends script get nullopt too, so that a handler further along the
        // chain can take them.
        if (path != kFriendScript || !body["param"].isList()) return std::nullopt;
        const auto& param = body["param"].asList();
        const std::string action = body["actionid"].toString();
        const std::string who = param.empty() ? "" : param[0].toString();
        Answers out;
        if (action == "callFriend" && !who.empty()) {
            call(s, who, out);
        } else if (action == "gotoFriend" && !who.empty() && param.size() >= 2) {
            answer(s, who, param[1].toString(), out);
        } else {
            return std::nullopt;
        }
        return out;
    }

    // Calling oneself is refused with the same notice as calling someone absent.
    void call(Session& s, const std::string& friendName, Answers& out) {
        if (!mInGame.count(friendName) || friendName == s.role) {
            out.push_back(notice("[" + friendName + "]不在线，无法召唤"));
            return;
        }
        out.push_back(scriptPush("callFriendIntime", "{}"));
        postbox().post(friendName, scriptPushBody("callFriend", Value(plat::ValueMap{{"friendName", s.role}})));
    }

    // Here the session is the friend who was called. Agreeing depends on the caller's place in the
    // world, not on the presence set. Any decision other than "agree" or "refuse" is reported as
    // no response, and if the caller has left, nothing is posted.
    void answer(Session& s, const std::string& caller, const std::string& decision, Answers& out) {
        if (decision == "agree") {
            if (!goNextTo(s, caller, out)) out.push_back(notice("[" + caller + "]已不在原地"));
            return;
        }
        if (!mInGame.count(caller)) return;
        const std::string why = decision == "refuse" ? "拒绝了您的召唤" : "没有回应您的召唤";
        postbox().post(caller, notice("[" + s.role + "]" + why));
    }

    // The first walkable tile beside the caller, else the caller's own tile.
    bool goNextTo(Session& s, const std::string& caller, Answers& out) {
        auto place = mWorld ? mWorld->whereIs(caller) : std::nullopt;
        if (!place) return false;
        const int steps[][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0, 0}};
        // Stops at the first tile teleport accepts. For a caller at (10, 20) the order is (11,
        // 20), (9, 20), (10, 21), (10, 19), then (10, 20) itself.
        for (const auto& d : steps)
            if (mWorld->teleport(s, place->map, std::pair{place->x + d[0], place->y + d[1]}, out)) return true;
        return false;
    }

    GameWorld* mWorld = nullptr;
    std::set<std::string> mInGame;
};

}  // namespace

std::unique_ptr<Feature> makeChatFeature() { return std::make_unique<ChatFeature>(); }

}  // namespace devserver

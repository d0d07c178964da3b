/*
 * Layers its own handlers over the ones already registered for the same requests: a wrapper may
 * answer alone, hand on the unread request, or let the earlier handler run and then edit its
 * answers. Replies go back as Answers, while timed messages are appended by tick to a session's
 * pushed list. State keyed by session id is dropped in onLeave; mailboxes and menu unlocks are
 * keyed by role and outlive a connection. The handlers to be wrapped must be in the map before
 * addRequests runs.
 */
#include "tools/devserver/hud_menu_feature.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "platform/native/world_messages.h"
#include "protocol/message_table.h"
#include "tools/devserver/character_feature.h"
#include "tools/devserver/script_feature.h"
#include "tools/devserver/wire.h"

namespace devserver {

namespace msg = plat::msg;
using plat::ByteArray;
using plat::Value;

namespace {

constexpr size_t kMaxRoles = 256;
constexpr const char* kFieldMap = "v002";
constexpr const char* kHudReadyPath = "gui.moduleRedPoint.reqRedPointInfo";
// Counted from the red-point request: asked at 2000 ms, the scene is due at 3500 and goes out on
// the first tick at or after that. Asking again before then restarts the wait.
constexpr double kPictureSceneDelayMs = 1500;

ByteArray push(const std::string& type, const Value& body) {
    ByteArray b = reply(msg::cNotifyPushLuaTable);
    b.writeString(type);
    b.writeInt(0);
    b.writeString(body.toJson());
    return b;
}

// Takes its argument by value, so rewinding here leaves the caller's read position alone.
uint16_t idOf(ByteArray b) {
    b.rewind();
    return b.readUShort();
}

// The attribute block after `levels` level-ups since entering: HP, defence and attack grow.
ByteArray attributesAfter(int levels) {
    // The gains are computed from the entering block each time, not added to the last one sent.
    // Two levels give HP +100, each defence entry +4 and each attack entry +6; zero levels give
    // the entering block itself.
    std::array<int, 31> block = kEnterAttributes;
    block[0] += kLevelHpGain * levels;
    for (size_t i : {size_t(8), size_t(9), size_t(10), size_t(11)}) block[i] += kLevelDefenceGain * levels;  // AC, MAC
    for (size_t i : {size_t(12), size_t(13)}) block[i] += kLevelAttackGain * levels;                          // DC
    ByteArray b = reply(msg::cNotifyAttributeChange);
    for (int v : block) b.writeInt(v);
    return b;
}

struct Mail {
    std::string id, title, content;
    int date = 0, isOpen = 0;
};

std::vector<Mail> fullMailbox() {
    std::vector<Mail> mails;
    // Ids run from full1 to full25 with dates one second apart. The ids must differ, because
    // opening and deleting find a mail by id alone.
    for (int i = 1; i <= kMailFullCount; ++i)
        mails.push_back({"full" + std::to_string(i), "系统邮件" + std::to_string(i), "邮箱已满，请及时清理。",
                         1700000000 + i, 0});
    return mails;
}

// The count goes first, then three strings and four integers per mail, the last two always zero.
// An empty mailbox is still answered, with a count of zero.
ByteArray mailList(const std::vector<Mail>& mails) {
    ByteArray b = reply(msg::cResGetMails);
    b.writeInt(int(mails.size()));
    for (const Mail& m : mails) {
        b.writeString(m.id);
        b.writeString(m.title);
        b.writeString(m.content);
        for (int v : {m.date, m.isOpen, 0, 0}) b.writeInt(v);
    }
    return b;
}

// Roles marked once, capped: the oldest is forgotten first.
class RoleSet {
public:
    // Returns true only when the entry was not there yet, so a caller can use it as a once-only
    // guard. The duplicate test comes first so that a known entry evicts nothing, and room is made
    // before inserting so that the set stays within kMaxRoles.
    bool mark(const std::string& role) {
        if (mSet.count(role)) return false;
        if (mSet.size() >= kMaxRoles) mSet.erase(mSet.begin());
        mSet.insert(role);
        return true;
    }

private:
    std::set<std::string> mSet;
};

class HudMenuFeature : public Feature {
public:
    const char* name() const override { return "hud menus"; }
    void setWorld(GameWorld* world) override { mWorld = world; }

    void addRequests(std::map<uint16_t, RequestFn>& out) override {
        wrap(out, msg::cReqPushLuaTable, [this](Session& s, ByteArray& in, const RequestFn& before) {
            return script(s, in, before);
        });
        wrap(out, msg::cReqCollectStart, [this](Session& s, ByteArray& in, const RequestFn& before) {
            return collectStart(s, in, before);
        });
        wrap(out, msg::cReqWalkStep, [this](Session& s, ByteArray& in, const RequestFn& before) {
            return walkStep(s, in, before);
        });
        // One handler serves the three mail requests, so each wrapper captures its id by value to
        // tell them apart.
        for (uint16_t id : {msg::cReqGetMails, msg::cReqOpenMail, msg::cReqDeleteMail})
            wrap(out, id, [this, id](Session& s, ByteArray& in, const RequestFn& before) {
                return mailRequest(s, id, in, before);
            });
    }

    // The session's address is kept until onLeave, so it must stay valid that long. The level
    // count restarts at zero with each entry, whereas the mailbox is filled only when the role has
    // none, so deletions survive a new entry.
    void onEnterGame(Session& s, Answers& out) override {
        out.push_back(push("funcPreview", Value(plat::ValueMap{{"visible", true}, {"level", 2}, {"pushicon", "wing"}})));
        mInGame[s.id] = &s;
        mLevelsSinceEnter[s.id] = 0;
        if (s.role == kMailFullRole && !mMailboxes.count(s.role)) mMailboxes[s.role] = fullMailbox();
    }

    // Erasing the mInGame entry keeps tick from using a session that has left. A held collection
    // end or a waiting picture scene is dropped with it, unsent.
    void onLeave(Session& s) override {
        mInGame.erase(s.id);
        mLevelsSinceEnter.erase(s.id);
        mCollecting.erase(s.id);
        mPictureSceneAt.erase(s.id);
    }

    void tick(double nowMs) override {
        // Set before anything else because finishCollect compares with it, and the request
        // handlers count their delays from it until the next tick.
        mNow = nowMs;
        for (auto& [id, s] : mInGame) {
            finishCollect(*s);
            watchLevelUps(*s);
            auto scene = mPictureSceneAt.find(id);
            if (scene != mPictureSceneAt.end() && nowMs >= scene->second) {
                appendPictureScene(*s, s->pushed);
                mPictureSceneAt.erase(scene);
            }
        }
        watchBoss();
    }

private:
    using Wrapped = std::function<Answers(Session&, ByteArray&, const RequestFn&)>;
    // The earlier handler is copied before its slot is overwritten; looking it up at call time
    // would find the wrapper itself and recurse. With no earlier handler the copy is empty, and
    // passOn then answers with nothing.
    static void wrap(std::map<uint16_t, RequestFn>& out, uint16_t id, Wrapped own) {
        RequestFn before = out.count(id) ? out[id] : RequestFn();
        out[id] = [before, own](Session& s, ByteArray& in) { return own(s, in, before); };
    }
    static Answers passOn(const RequestFn& before, Session& s, ByteArray& in) { return before ? before(s, in) : Answers{}; }

    Answers script(Session& s, ByteArray& in, const RequestFn& before) {
        // Reading moves the position in the request, so the next handler gets this unread copy.
        ByteArray copy = in;
        const std::string path = in.readString();
        auto body = Value::fromJson(in.readString());
        // A body that is not JSON or not a map gives an empty action. It matches none of the
        // answers below, but the request is still passed on.
        const std::string action = body && body->isMap() ? body->get("actionid").toString() : "";
        if (path == "gui.PanelGem.handlePanelData" && action == "getServerDay")
            return Answers{push("server_start_day", Value(plat::ValueMap{{"dayNum", kServerDay}}))};
        // A non-empty action means the body parsed as a map, so it can be dereferenced here.
        if (path == "mon.bossRefresh.onPanelData" && action == "flyToMon") return flyToBoss(s, body->get("monId"));
        // The HUD parts are still being built when the red points are asked for.
        if (path == kHudReadyPath && (s.role == kFlyersRole || s.role == kTopCentreRole))
            mPictureSceneAt[s.id] = mNow + kPictureSceneDelayMs;
        return passOn(before, s, copy);
    }

    // The roles of the picture scenarios get their scene once the HUD is up: a level-up
    // with its attribute gains for the flyers, a running collection bar and a dungeon's
    // stars for the top centre.
    static void appendPictureScene(const Session& s, Answers& out) {
        if (s.role == kFlyersRole) {
            out.push_back(result(msg::cNotifyLevelChange, 31));
            out.push_back(attributesAfter(0));  // a new client drops the first change it sees
            out.push_back(attributesAfter(1));
        } else if (s.role == kTopCentreRole) {
            // The 30 sits in the field that collectStart reads as seconds. Nothing is put in
            // mCollecting for this bar, so finishCollect sends no end for it.
            ByteArray bar = result(msg::cNotifyShowProgressBar, 30);
            bar.writeString("采集中");
            out.push_back(bar);
            out.push_back(push("showPassStar", Value(plat::ValueMap{{"passStar", 2}})));
        }
    }

    // The role lands on a tile beside the boss, when the id is the boss's.
    Answers flyToBoss(Session& s, const Value& monId) {
        auto boss = mWorld ? mWorld->monsterOf(kFieldMap, kFieldBossSpawn) : std::nullopt;
        Answers out;
        // With no world, no such spawn, or an id that is not a number or not the boss's, the
        // request is used up with an empty answer rather than passed on.
        if (!boss || !monId.isNumber() || monId.asInt() != int(boss->id)) return out;
        // A boss at (40, 12) puts the role at (39, 12). The messages of the flight are collected
        // in out.
        mWorld->flyTo(s, kFieldMap, boss->x - 1, boss->y, out);
        return out;
    }

    // The world ends a collection at once; here the end waits for the bar, and a step
    // away breaks it.
    Answers collectStart(Session& s, ByteArray& in, const RequestFn& before) {
        // The earlier handler does the collecting; this one only takes the end message out of its
        // answers and holds it back. Unless both an end and a bar are there, the answers go out
        // unchanged.
        Answers out = passOn(before, s, in);
        auto end = std::find_if(out.begin(), out.end(), [](const ByteArray& a) { return idOf(a) == msg::cNotifyCollectEnd; });
        auto bar = std::find_if(out.begin(), out.end(), [](const ByteArray& a) { return idOf(a) == msg::cNotifyShowProgressBar; });
        if (end == out.end() || bar == out.end()) return out;
        // Read from a copy, since the bar itself is still to be sent; the message id is skipped to
        // reach the duration.
        ByteArray seconds = *bar;
        seconds.rewind();
        seconds.readUShort();
        // A bar of 3 s started at 10000 ms ends at 13000. A negative duration counts as 0 and ends
        // on the next tick, and 90 is cut to 60.
        const int secs = std::clamp(seconds.readInt(), 0, 60);
        // The end message is copied before the erase below removes it. A new start by the same
        // session replaces the one being held.
        mCollecting[s.id] = {*end, mNow + secs * 1000.0};
        out.erase(end);
        return out;
    }

    // The step is handled first, and its answer decides: only a step whose first answer reports
    // result 0 breaks the collection. A refused step leaves the bar running.
    Answers walkStep(Session& s, ByteArray& in, const RequestFn& before) {
        Answers out = passOn(before, s, in);
        auto it = mCollecting.find(s.id);
        if (it == mCollecting.end() || out.empty() || idOf(out.front()) != msg::cResWalkStep) return out;
        ByteArray first = out.front();
        first.rewind();
        first.readUShort();
        auto step = plat::wmsg::readWalkStepResult(first);
        if (!step || step->result != 0) return out;
        // The held end message goes with the entry, so the client gets the break instead of the
        // end, not both.
        mCollecting.erase(it);
        out.push_back(reply(msg::cNotifyCollectBreak));
        return out;
    }

    void finishCollect(Session& s) {
        auto it = mCollecting.find(s.id);
        if (it == mCollecting.end() || mNow < it->second.dueMs) return;
        // Pushed before the erase, which destroys the held message.
        s.pushed.push_back(it->second.end);
        mCollecting.erase(it);
    }

    // A role without a mailbox here is served by the earlier handler. The vector is a reference
    // into mMailboxes, so opening and deleting last beyond this request.
    Answers mailRequest(Session& s, uint16_t id, ByteArray& in, const RequestFn& before) {
        auto box = mMailboxes.find(s.role);
        if (box == mMailboxes.end()) return passOn(before, s, in);
        std::vector<Mail>& mails = box->second;
        if (id == msg::cReqGetMails) return Answers{mailList(mails)};
        ByteArray copy = in;
        // A delete request carries an integer ahead of the mail id; an open request starts with
        // the id.
        if (id == msg::cReqDeleteMail) in.readInt();
        const std::string mailId = in.readString();
        auto mail = std::find_if(mails.begin(), mails.end(), [&](const Mail& m) { return m.id == mailId; });
        // A truncated request or an unknown id goes on to the earlier handler, from the copy taken
        // before reading.
        if (in.isShort() || mail == mails.end()) return passOn(before, s, copy);
        if (id == msg::cReqOpenMail) mail->isOpen = 1;
        // Opening has no answer of its own; the mark shows in the next list. Deleting answers with
        // the number left, so the first delete from a full box gives 24.
        if (id != msg::cReqDeleteMail) return Answers{};
        mails.erase(mail);
        return Answers{result(msg::cNotifyMailNum, int(mails.size()))};
    }

    // A level the world gave (a kill's experience): the attributes grow, and a menu entry
    // whose opening level the role reached is unlocked, once.
    void watchLevelUps(Session& s) {
        // The count is fixed up front because the loop appends to the same list, and its own
        // messages need no scan. Each message is copied since those appends may move the list's
        // storage.
        const size_t pending = s.pushed.size();
        for (size_t i = 0; i < pending; ++i) {
            ByteArray change = s.pushed[i];
            change.rewind();
            if (change.readUShort() != msg::cNotifyLevelChange) continue;
            const int level = change.readInt();
            // Each level notice counts as one step, so the second since entering sends HP +100
            // over the entering block.
            s.pushed.push_back(attributesAfter(++mLevelsSinceEnter[s.id]));
            // Entries of level 1 or below are skipped. An entry opening at level 10 is sent at the
            // first notice of level 10 or more; mark comes last in the test so that an entry not
            // yet reached is not used up.
            for (const MenuOpening& m : kMenuOpenings)
                if (m.level > 1 && level >= m.level && mMenuUnlocked.mark(s.role + "/" + m.name))
                    s.pushed.push_back(push("newfunc", Value(plat::ValueMap{{"func", m.name}, {"mType", "menu"}})));
        }
    }

    // The boss's notice goes to everyone in the game when it comes back to life.
    void watchBoss() {
        auto boss = mWorld ? mWorld->monsterOf(kFieldMap, kFieldBossSpawn) : std::nullopt;
        if (!boss) return;
        // Needs one tick that saw the boss dead and a later one that sees it alive. The flag
        // starts false, so a boss alive from the start is not announced.
        const bool cameBack = boss->alive && mBossSeenDead;
        mBossSeenDead = !boss->alive;
        if (!cameBack) return;
        const std::string tips = std::string("<font color=#ff0000 >") + kFieldBossName + "</font>已在比奇郊外刷新";
        for (auto& [id, s] : mInGame)
            s->pushed.push_back(push("showRefreshBoss", Value(plat::ValueMap{{"tips", tips}, {"monId", int(boss->id)}})));
    }

    struct Collecting {
        ByteArray end;
        // On the clock of mNow, in milliseconds.
        double dueMs = 0;
    };

    GameWorld* mWorld = nullptr;
    double mNow = 0;
    std::map<int, Session*> mInGame;  // by session id; the connections are capped
    std::map<int, int> mLevelsSinceEnter;
    std::map<int, Collecting> mCollecting;
    std::map<int, double> mPictureSceneAt;  // by session id: when its picture scene goes out
    std::map<std::string, std::vector<Mail>> mMailboxes;  // the one scenario role's
    RoleSet mMenuUnlocked;
    bool mBossSeenDead = false;
};

}  // namespace

std::unique_ptr<Feature> makeHudMenuFeature() { return std::make_unique<HudMenuFeature>(); }

}  // namespace devserver

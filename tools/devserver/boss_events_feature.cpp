/*
 * Routes script requests of three client panels by path, then by actionid, to one handler per
 * panel. A handler reads and updates the role's state and appends pushes and notices to the
 * answers; an action that no handler knows comes back as nullopt, so it counts as not taken.
 * Entering a boss or stage only moves the role to the field map, so chapter progress stays where
 * the role state starts it. A ladder challenge is decided at once from the floor number.
 */
#include "tools/devserver/boss_events_feature.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "platform/core/value.h"
#include "tools/devserver/role_store.h"
#include "tools/devserver/wire.h"

namespace devserver {

using plat::ByteArray;
using plat::Value;
using plat::ValueList;
using plat::ValueMap;

namespace {

constexpr const char* kBossScript = "gui.PanelBoss.onPanelData";
constexpr const char* kBreakUpScript = "gui.PanelBreakUp.onPanelData";
constexpr const char* kDefendScript = "gui.PanelDefend.onPanelData";
constexpr const char* kFieldMap = "v002";  // where the bosses and the stages are fought

// The bosses of the three lists: key, name, level, respawn time, drops, look, and the map
// entries of the field lists.
struct Boss {
    // The index must be unique across both boss tables, because findBoss searches them as one key
    // space.
    int index;
    const char* name;
    // A freshMs of 0 marks a personal boss: reqEnterBossFuBen refuses any boss with a respawn
    // time.
    int level, freshMs, look;
    // Decides whether a field boss is listed under btnKill, and sets the second value of its map3
    // entry.
    bool killable;
};
constexpr Boss kFieldBosses[] = {
    {1, "沃玛教主", 40, 300000, 7001, true}, {2, "祖玛教主", 50, 90000, 7002, true},
    {3, "赤月恶魔", 60, 600000, 7003, false}, {4, "牛魔王", 70, 1800000, 7004, false},
};
constexpr Boss kPersonalBosses[] = {
    {11, "虹魔教主", 45, 0, 7011, true}, {12, "黄泉教主", 55, 0, 7012, true},
    {13, "骷髅精灵", 65, 0, 7013, true}, {14, "魔龙教主", 75, 0, 7014, true},
};
// The limit holds for each personal boss separately, not for the list as a whole.
constexpr int kPersonalTimes = 1;
// Lookups wrap with a literal % 6 and bossDetail loops over 6, so a change in length must be made
// there too.
constexpr int kDrops[] = {10001, 10002, 10003, 10004, 10005, 10006};

// The strings behind firstCon are 6 long and maxStar is 18, both as literals that follow from
// kStages; floorName can name floors 1 to 20 only.
constexpr int kChapters = 5, kStages = 6, kFloors = 20;
const char* const kFloorNames[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};

struct RoleState {
    std::map<int, int> personalUsed;  // personal boss key -> entries used
    // Chapter 2, stage 6 makes 12 stages passed in all, so stage 1 of chapter 3 is the next one
    // that can be entered.
    int curChapter = 2, curSection = 6;  // the last stage passed
    // One character per box, '0' for unclaimed and '1' for claimed: three star boxes in boxCon,
    // six first-clear boxes in firstCon. A chapter has no entry until boxes() is first asked for
    // it.
    std::map<int, std::string> boxCon, firstCon;  // by chapter
    int defendPassed = 4;  // floors cleared
    // A floor counts as claimed when its key is present; the bool is not read.
    std::map<int, bool> firstClaimed;
    // Used up by ladder challenges, won or lost; a sweep costs nothing.
    int triesLeft = 3;
};

class BossEventsFeature : public Feature {
public:
    const char* name() const override { return "boss events"; }
    void setWorld(GameWorld* world) override { mWorld = world; }

    void addRequests(std::map<uint16_t, RequestFn>& out) override {
        chainScriptRequest(out, [this](Session& s, const std::string& path, const Value& body) {
            return onScript(s, path, body);
        });
    }
    void onLeave(Session& s) override { mRoles.forget(s); }

private:
    // Nullopt means the request was not taken, while an empty answer list means it was handled
    // with nothing to send, as for an unknown boss index.
    std::optional<Answers> onScript(Session& s, const std::string& path, const Value& body) {
        if (path != kBossScript && path != kBreakUpScript && path != kDefendScript) return std::nullopt;
        RoleState* role = mRoles.of(s);
        if (!role) return std::nullopt;
        const std::string action = body["actionid"].toString();
        Answers out;
        bool known = false;
        if (path == kBossScript) known = boss(s, *role, action, body, out);
        else if (path == kBreakUpScript) known = breakUp(s, *role, action, body, out);
        else known = defend(*role, action, body, out);
        if (!known) return std::nullopt;
        return out;
    }

    void moveToField(Session& s, Answers& out) {
        // Every boss and stage leads to the same spot. Without a world the role stays put, but the
        // caller's notice still goes out.
        if (mWorld) mWorld->flyTo(s, kFieldMap, 5, 5, out);
    }

    // ---- Bosses

    static Value bossRow(const Boss& b, const RoleState* personal) {
        ValueMap row{{"monName", b.name}, {"index", b.index}};
        // Field lists pass null and get rows without use counts. A personal boss the role has not
        // entered yet shows 0 uses.
        if (personal) {
            auto it = personal->personalUsed.find(b.index);
            row["useTimes"] = it == personal->personalUsed.end() ? 0 : it->second;
            row["allTimes"] = kPersonalTimes;
        }
        return Value(row);
    }

    // The pointer refers to a static table, so it stays valid; a key found in neither table gives
    // null, which callers must check.
    static const Boss* findBoss(int key) {
        for (const Boss& b : kFieldBosses)
            if (b.index == key) return &b;
        for (const Boss& b : kPersonalBosses)
            if (b.index == key) return &b;
        return nullptr;
    }

    static Value bossDetail(const Boss& b, bool personal) {
        ValueList drop;
        // Item ids alternate between number and string form: 10001, "10002", 10003 and so on.
        for (size_t i = 0; i < 6; ++i) drop.push_back(i % 2 ? Value(std::to_string(kDrops[i])) : Value(kDrops[i]));
        ValueMap d{{"monName", b.name}, {"monLev", b.level}, {"drop", Value(drop)}, {"monImg", b.look}, {"index", b.index}};
        if (!personal) {
            d["freshTime"] = b.freshMs;
            // Field bosses stand in the field; the first is also reached through the home and
            // the temple, the later ones through one of them.
            d["map1"] = Value(ValueList{Value(1), Value(1), Value("比奇郊外")});
            d["map2"] = Value(ValueList{Value(b.index != 3), Value(1)});
            d["map3"] = Value(ValueList{Value(b.index != 2), Value(b.killable ? 1 : 0)});
        }
        return Value(d);
    }

    // Returns false only for an action it does not know; a bad or missing index still counts as
    // handled.
    bool boss(Session& s, RoleState& role, const std::string& action, const Value& body, Answers& out) {
        const auto key = body["params"]["index"];
        if (action == "btnKill" || action == "btnYeWai" || action == "btnGeRen") {
            ValueList rows;
            if (action == "btnGeRen") {
                for (const Boss& b : kPersonalBosses) rows.push_back(bossRow(b, &role));
            } else {
                // btnYeWai lists all four field bosses, btnKill only the killable ones, here 1 and
                // 2.
                for (const Boss& b : kFieldBosses)
                    if (action == "btnYeWai" || b.killable) rows.push_back(bossRow(b, nullptr));
            }
            const char* cmd = action == "btnKill" ? "updateKeKill" : action == "btnYeWai" ? "updateWorldBoss"
                                                                                          : "updatePersonalBossName";
            out.push_back(scriptPushBody("PanelBoss", Value(ValueMap{{"cmd", cmd}, {"monTable", Value(rows)}})));
        } else if (action == "reqYeWaiBossOne" || action == "reqGeRenBossOne") {
            const Boss* b = key.isNumber() ? findBoss(key.asInt()) : nullptr;
            if (!b) return true;
            const bool personal = action == "reqGeRenBossOne";
            ValueMap reply{{"cmd", personal ? "senderPersonalBossDesp" : "senderWorldBossDesp"}, {"monTable", bossDetail(*b, personal)}};
            // Only personal bosses carry entry needs; the level asked is five below the boss's
            // own, so 40 for the level 45 boss.
            if (personal)
                reply["needDesp"] = Value(ValueList{
                    Value("<font color=#f1e8d0>进入等级：</font><font color=#18d129>" + std::to_string(b->level - 5) + "级</font>"),
                    Value("<font color=#f1e8d0>消耗：</font><font color=#ffd800>BOSS令牌×1</font>")});
            out.push_back(scriptPushBody("PanelBoss", Value(reply)));
        } else if (action == "enterYeWai" || action == "enterZhiJia" || action == "enterMaYa") {
            // The notice below dereferences findBoss without a test of its own and relies on this
            // check.
            if (!key.isNumber() || !findBoss(key.asInt())) {
                out.push_back(notice("请先选择BOSS"));
                return true;
            }
            out.push_back(notice(std::string("前往挑战") + findBoss(key.asInt())->name));
            moveToField(s, out);
        } else if (action == "reqEnterBossFuBen") {
            const Boss* b = key.isNumber() ? findBoss(key.asInt()) : nullptr;
            if (!b || b->freshMs) {
                out.push_back(notice("请先选择BOSS"));
                return true;
            }
            // The subscript creates a zero count on first entry, and the reference lets the
            // increment below write back to the map.
            int& used = role.personalUsed[b->index];
            if (used >= kPersonalTimes) {
                out.push_back(notice("今日挑战次数已用完"));
                return true;
            }
            // The entry is counted when the role goes in, whatever happens afterwards.
            ++used;
            out.push_back(notice(std::string("进入") + b->name + "副本"));
            moveToField(s, out);
        } else {
            return false;  // the target head's drops and the tracker's tip are answered elsewhere
        }
        return true;
    }

    // ---- Chapters

    std::string& boxes(std::map<int, std::string>& con, int chapter, size_t length) {
        // The length matters only when the string is first made. References into a std::map
        // survive later inserts, so breakUp can hold one while chapterEntry adds strings.
        auto it = con.find(chapter);
        if (it == con.end()) it = con.emplace(chapter, std::string(length, '0')).first;
        return it->second;
    }

    // Turns chapter and section into one running stage number: chapter 2, section 6 gives 6 * 1 +
    // 6 = 12. Stage checks elsewhere compare against this number.
    int progress(const RoleState& r) const { return kStages * (r.curChapter - 1) + r.curSection; }

    // Stages 1, 2 and 3 give 2, 3 and 1 stars, then the pattern repeats, so a fully passed chapter
    // adds up to 12.
    static int starsOf(int stage) { return 1 + stage % 3; }

    // Takes the role by mutable reference because boxes() may add the chapter's claim strings.
    Value chapterEntry(RoleState& r, int c) {
        ValueList conf;
        int stars = 0;
        for (int j = 1; j <= kStages; ++j) {
            // Stage 1 of chapter 3 is number 13, which is above a progress of 12 and so not
            // passed.
            const int n = kStages * (c - 1) + j;
            const bool passed = n <= progress(r);
            if (passed) stars += starsOf(n);
            ValueMap stage{{"name", j == kStages ? "boss" : "normal"},
                           {"bossname", (j == kStages ? std::string("章节首领") : std::string("守卫")) + std::to_string(j)},
                           {"ticket", 1 + j / 3},
                           {"challengeTimes", 3},
                           {"con", Value(ValueMap{{"passtimes", passed ? 1 : 0}, {"stars", passed ? starsOf(n) : 0}})},
                           {"achieve", ""}};
            if (j == kStages) stage["bosslv"] = 30 + 5 * c;
            conf.push_back(Value(stage));
        }
        return Value(ValueMap{{"stars", stars},
                              {"maxStar", 18},
                              {"boxCon", boxes(r.boxCon, c, 3)},
                              {"firstCon", boxes(r.firstCon, c, 6)},
                              {"conf", Value(conf)}});
    }

    Value freshReply(RoleState& r) {
        ValueList data;
        for (int c = 1; c <= kChapters; ++c) data.push_back(chapterEntry(r, c));
        return Value(ValueMap{{"cmd", "fresh"}, {"curChapter", r.curChapter}, {"curSection", r.curSection},
                              {"ticket", 8}, {"data", Value(data)}});
    }

    // The index wraps around the drop table: first = 5 gives two of 10006 and one of 10001.
    static Value awards(int first) {
        return Value(ValueList{Value(ValueMap{{"id", kDrops[first % 6]}, {"num", 2}}),
                               Value(ValueMap{{"id", kDrops[(first + 1) % 6]}, {"num", 1}})});
    }

    bool breakUp(Session& s, RoleState& r, const std::string& action, const Value& body, Answers& out) {
        const Value& params = body["params"];
        // The meaning depends on the action: chapter then stage for getTaskInfo and enterMap, but
        // box then chapter for the box actions.
        const int a = params.at1(1).asInt(), b = params.at1(2).asInt();
        if (action == "fresh") {
            out.push_back(scriptPushBody("PanelBreakUp", freshReply(r)));
        } else if (action == "getTaskInfo" || action == "enterMap") {
            // Numbers out of range are handled without an answer.
            if (a < 1 || a > kChapters || b < 1 || b > kStages) return true;
            if (action == "enterMap") {
                // Passed stages and the very next one are open: with 12 passed, chapter 3 stage 1
                // (13) may be entered and stage 2 (14) is refused.
                if (kStages * (a - 1) + b > progress(r) + 1) {
                    out.push_back(notice("通关之前所有关卡后开启"));
                    return true;
                }
                out.push_back(notice("进入第" + std::to_string(a) + "章第" + std::to_string(b) + "关"));
                moveToField(s, out);
                return true;
            }
            // For chapter 2, stage 3 this gives power 9000, level limit 33 and 2 tickets. The
            // ticket formula matches the one in chapterEntry, and the two must stay equal.
            out.push_back(scriptPushBody("PanelBreakUp", Value(ValueMap{
                {"cmd", "getTaskInfo"},
                {"config", Value(ValueMap{{"power", 1000 * (6 * (a - 1) + b)}, {"limitlv", 20 + 5 * a + b},
                                          {"ticket", 1 + b / 3}, {"name", std::to_string(a) + "_" + std::to_string(b)},
                                          {"award", awards(b)}})}})));
        } else if (action == "box") {
            const bool first = body["first"].truthy();
            // There are six first-clear boxes but three star boxes. The check must come before a -
            // 1 is used as an index into the claim string.
            if (a < 1 || b < 1 || b > kChapters || (first ? a > kStages : a > 3)) return true;
            const std::string& con = first ? boxes(r.firstCon, b, 6) : boxes(r.boxCon, b, 3);
            // Stars are not stored; they are worked out from progress each time by building the
            // chapter's entry.
            const int stars = chapterEntry(r, b)["stars"].asInt();
            // An unclaimed first-clear box opens once its stage is passed, a star box at 6 stars
            // per box number: 12 stars open boxes 1 and 2, not 3.
            const bool open = con[static_cast<size_t>(a - 1)] == '0' &&
                              (first ? kStages * (b - 1) + a <= progress(r) : stars >= 6 * a);
            ValueMap reply{{"cmd", "boxData"}, {"index", a}, {"first", first}, {"chapter", b}, {"btnState", open}};
            reply[first ? "firstAward" : "award"] = awards(a + b);
            if (first) reply["taskName"] = "守卫" + std::to_string(a);
            out.push_back(scriptPushBody("PanelBreakUp", Value(reply)));
        } else if (action == "getbox" || action == "getfirstbox") {
            const bool first = action == "getfirstbox";
            if (a < 1 || b < 1 || b > kChapters || (first ? a > kStages : a > 3)) return true;
            std::string& con = first ? boxes(r.firstCon, b, 6) : boxes(r.boxCon, b, 3);
            // Marked before the reply is built, so the claim strings sent below already show the
            // box as taken.
            con[static_cast<size_t>(a - 1)] = '1';
            out.push_back(notice("领取成功"));
            out.push_back(scriptPushBody("PanelBreakUp", Value(ValueMap{
                {"cmd", "freshBoxData"}, {"first", first}, {"index", a}, {"chapter", b},
                {"boxCon", boxes(r.boxCon, b, 3)}, {"firstCon", boxes(r.firstCon, b, 6)},
                {"stars", chapterEntry(r, b)["stars"]}})));
        } else {
            return false;  // the in-map tracker's exits
        }
        return true;
    }

    // ---- Defence ladder

    static std::string floorName(int f) {
        // Floor 10 takes the last name in the table. Floors 11 to 19 put a ten before the names
        // from index 0 on, and 20 has its own text. The floor must be at least 1.
        if (f <= 10) return std::string(kFloorNames[f - 1]) + "重天";
        if (f < 20) return std::string("十") + kFloorNames[f - 11] + "重天";
        return "二十重天";
    }

    Value floorReply(const RoleState& r, int f) {
        // 0 is not cleared, 1 can be claimed, 2 is already claimed.
        const int firstState = f > r.defendPassed ? 0 : r.firstClaimed.count(f) ? 2 : 1;
        // 0 is cleared, 1 is the next floor, 2 is still locked: with four floors cleared, floors
        // 4, 5 and 6 give 0, 1 and 2.
        const int challenge = f <= r.defendPassed ? 0 : f == r.defendPassed + 1 ? 1 : 2;
        ValueList total;
        // The list has one to four items: floor 7 gives four, with counts 1 to 4, starting at
        // 10002.
        for (int i = 0; i < 1 + f % 4; ++i) total.push_back(Value(ValueMap{{"id", kDrops[(f + i) % 6]}, {"count", 1 + i}}));
        ValueMap d{{"cmd", "updatePanel"},
                   {"level", f},
                   {"bossName", floorName(f) + "守将"},
                   {"recommendFight", 5000 * f},
                   {"remainTimes", std::to_string(r.triesLeft) + "次"},
                   {"remainDesp", "剩余次数："},
                   {"firstAward", Value(ValueMap{{"id", kDrops[f % 6]}, {"count", 5}})},
                   {"totalAward", Value(total)},
                   {"monId", 7100 + f},
                   {"firstAwardState", firstState},
                   {"challengeState", challenge},
                   {"sweepState", f <= r.defendPassed ? 1 : 0}};
        if (f % 5 == 0) {
            d["openGemTips"] = "通关开启宝石部位";
            d["openGemIcon"] = "img_icon_cloth";
        }
        return Value(d);
    }

    Value redDots(const RoleState& r) {
        ValueList dots;
        // A dot marks each cleared floor whose first reward is unclaimed; a new role state gives 1
        // to 4.
        for (int f = 1; f <= r.defendPassed; ++f)
            if (!r.firstClaimed.count(f)) dots.push_back(Value(f));
        return Value(ValueMap{{"cmd", "updateTabRedDot"}, {"redDots", Value(dots)}});
    }

    // A lost fight sends an empty award list and no successType.
    static ByteArray resultCard(bool success, const std::string& type, int level) {
        ValueMap card{{"name", "defendResult"}, {"success", success}, {"defendLevel", level}};
        if (success) {
            card["successType"] = type;
            card["awards"] = Value(ValueList{Value(ValueMap{{"id", kDrops[level % 6]}, {"count", 2}}),
                                             Value(ValueMap{{"id", kDrops[(level + 1) % 6]}, {"count", 1}})});
        } else {
            card["awards"] = Value(ValueList{});
        }
        return scriptPushBody("openTips", Value(card));
    }

    bool defend(RoleState& r, const std::string& action, const Value& body, Answers& out) {
        const Value& level = body["level"];
        // A given level is clamped to the ladder, so 25 becomes 20. Without one, the next
        // uncleared floor is meant, or floor 20 once all are cleared. Every action below uses this
        // floor.
        const int f = level.isNumber() ? std::clamp(level.asInt(), 1, kFloors) : std::min(kFloors, r.defendPassed + 1);
        if (action == "updatePanel") {
            out.push_back(scriptPushBody("PanelDefend", floorReply(r, f)));
            out.push_back(scriptPushBody("PanelDefend", redDots(r)));
        } else if (action == "challenge") {
            // Cleared floors may be fought again; only floors beyond the next one are refused.
            if (f > r.defendPassed + 1) {
                out.push_back(notice("请先通关上一重"));
                return true;
            }
            if (r.triesLeft <= 0) {
                out.push_back(notice("今日挑战次数已用完"));
                return true;
            }
            // The try is spent before the outcome is known, so a loss costs one too.
            --r.triesLeft;
            // The test server's bosses fall to the player, below floor 10.
            const bool won = f < 10;
            // Beating a floor again leaves the count alone. As wins stop at floor 9, challenges
            // raise it to 9 at most.
            if (won && f == r.defendPassed + 1) ++r.defendPassed;
            out.push_back(resultCard(won, "challenge", f));
            // Sent after the state has changed, so the panel and dots show the new tries and
            // cleared floors.
            out.push_back(scriptPushBody("PanelDefend", floorReply(r, f)));
            out.push_back(scriptPushBody("PanelDefend", redDots(r)));
        } else if (action == "sweep") {
            if (f > r.defendPassed) {
                out.push_back(notice("通关后才可扫荡"));
                return true;
            }
            // A sweep changes no state, so the result card is enough and the panel is not sent
            // again.
            out.push_back(resultCard(true, "sweep", f));
        } else if (action == "firstAward") {
            if (f > r.defendPassed || r.firstClaimed.count(f)) {
                out.push_back(notice("无法领取"));
                return true;
            }
            // Set before the replies are built, so the floor is sent as claimed and its red dot is
            // gone.
            r.firstClaimed[f] = true;
            out.push_back(notice("领取首通奖励成功"));
            out.push_back(scriptPushBody("PanelDefend", floorReply(r, f)));
            out.push_back(scriptPushBody("PanelDefend", redDots(r)));
        } else if (action == "getAward") {
            // Only a notice: the text depends on whether awardType came as a string, and nothing
            // is stored.
            out.push_back(notice(body["awardType"].isString() ? "奖励已领取" : "挑战失败，再接再厉"));
        } else {
            return false;
        }
        return true;
    }

    // Not owned, and null until setWorld is called; moveToField tests it before use.
    GameWorld* mWorld = nullptr;
    LeavingRoles<RoleState> mRoles;
};

}  // namespace

std::unique_ptr<Feature> makeBossEventsFeature() { return std::make_unique<BossEventsFeature>(); }

}  // namespace devserver

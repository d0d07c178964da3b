/*
 * Answers the script-table requests of four panels, keeping one RoleState per role name in memory.
 * addRequests wraps whatever handler was registered before it; onScript picks the panel by path,
 * and a foreign path, an unreadable body or an unknown action goes on to that earlier handler. The
 * panels share state: claimed dice points become the war-soul track's score, and one wallet pays
 * for dice re-rolls, white-tiger material and guardian pills. Scenario data has to arrive before a
 * role's first request, because of() reads it at the moment it creates the role.
 */
#include "tools/devserver/companions_feature.h"

#include <algorithm>
#include <array>
#include <map>
#include <random>
#include <set>

#include "platform/core/value.h"
#include "protocol/message_table.h"
#include "tools/devserver/scenario.h"
#include "tools/devserver/wire.h"

namespace devserver {

namespace {

using plat::ByteArray;
using plat::Value;
using plat::ValueList;
using plat::ValueMap;
namespace msg = plat::msg;

constexpr const char* kWarSoul = "gui.PanelWuHun.handlePanelData";
constexpr const char* kDice = "gui.PanelYaoYaoLe.handlePanelData";
constexpr const char* kWhiteTiger = "gui.PanelBaiHu.handlePanelData";
constexpr const char* kGuardian = "gui.PanelHuWei.handlePanelData";
constexpr const char* kScenarioAccount = "scenario_companions";
// The scenario's role; its copies for other accounts carry a number after the name.
constexpr const char* kScenarioRole = "驯兽人";
constexpr size_t kMaxRoles = 256;
// Rolls and free re-rolls are the starting counts of a new Dice. The re-roll price is charged to
// vcoinBind once the free ones are used up.
constexpr int kRollsPerDay = 2, kFreeRerolls = 10, kRerollPrice = 5000;
constexpr int kMaterialItem = 24010001, kExpPill = 24020001, kAdvancePill = 24000001;
constexpr int kPoints[7] = {10, 20, 50, 100, 200, 500, 1000};  // by the count of sixes
// Stage 10 is the last one. kTries counts the successful attempt too: after nine failures the
// tenth advance succeeds without a draw.
constexpr int kMaxStage = 10, kTries = 10;

// One seven-circle track: tier, the circle raised next, and what each circle gives.
struct Track {
    // nextji stays within 1 to 7, so nextji - 1 circles of tier jie are complete.
    int jie = 1, nextji = 1;
    long long score = 0;
    // Completed circles over all tiers: tier 2 with circle 4 next gives 7 + 3 = 10.
    int level() const { return (jie - 1) * 7 + nextji - 1; }
    // Price of the next circle in score: tier 2, circle 4 costs 200 + 80 = 280. It depends on the
    // current position, so it must be read before advance() moves the track.
    long long need() const { return 100LL * jie + 20LL * nextji; }
};

// A roll is open while points is 0. Rolling sets points above 0, which blocks further rolls and
// allows re-rolls until the claim sets it back to 0.
struct Dice {
    int rolls = kRollsPerDay, free = kFreeRerolls;
    std::array<int, 6> faces{};
    int points = 0;  // above 0: a result waits
    // Set when a re-roll is requested and read when it is carried out, so the choice between free
    // and paid survives between the two requests.
    bool paidReroll = false;
};

struct Guardian {
    int stage = 1, level = 1, fails = 0;
    long long exp = 0, pills = 0, expPills = 0;
    bool out = false;
    // Purchases per offer, indexed like the rows of kExpOffers and kDanOffers.
    int boughtExp[2] = {0, 0}, boughtDan[2] = {0, 0};
};

struct Wallet {
    double gold = 100000;
    int vcoin = 500, vcoinBind = 20000;
};

struct RoleState {
    Track warSoul, whiteTiger;
    long long material = 3;
    Dice dice;
    Guardian guardian;
    Wallet wallet;
};

// With six faces the result is 0 to 6, which is exactly the index range of kPoints.
int sixes(const std::array<int, 6>& f) { return static_cast<int>(std::count(f.begin(), f.end(), 6)); }

// The attributes a circle of a tier gives: attack pairs, defence pairs and life.
Value circleAttrs(int jie, int circle) {
    // Tier 2, circle 3 gives k = 23 and the values 115, 23, 25, 11, 12; the halves are integer
    // divisions. The two lists are matched by index, so they must keep the same length and order.
    const int k = jie * 10 + circle;
    return Value(ValueMap{{"attrType", ValueList{1000, 1004, 1005, 1010, 1011}},
                          {"attrData", ValueList{k * 5, k, k + 2, k / 2, k / 2 + 1}}});
}

// Builds the panel data for both tracks. The flag swaps the meaning of needValue and score: the
// white tiger pays jie units of material per circle, the war soul pays need() out of its own
// score.
Value trackReply(const char* cmd, const Track& t, bool whiteTiger, long long material) {
    ValueList totals;
    for (int c = 1; c <= 7; ++c) totals.push_back(circleAttrs(t.jie, c));
    const int lvl = t.level();
    // ji is the number of finished circles and nextji the one after. The percentage divides by 6,
    // so it reads 50 at circle 4 and reaches 100 when circle 7 is next. attrTypeAll and
    // attrDataAll are parallel lists of ten.
    ValueMap m{{"cmd", cmd},
               {"level", lvl},
               {"jie", t.jie},
               {"ji", t.nextji - 1},
               {"nextji", t.nextji},
               {"percentage", (t.nextji - 1) * 100.0 / 6},
               {"attrTotal", totals},
               {"attrTypeAll", ValueList{1000, 1004, 1005, 1006, 1007, 1010, 1011, 1012, 1013, 1019}},
               {"attrDataAll", ValueList{lvl * 50 + 100, lvl * 3, lvl * 3 + 5, lvl * 3, lvl * 3 + 5, lvl * 2, lvl * 2 + 3,
                                         lvl * 2, lvl * 2 + 3, lvl}},
               {"needValue", whiteTiger ? t.jie + 0LL : t.need()},
               {"score", whiteTiger ? material : t.score}};
    if (whiteTiger) {
        m["you"] = material;
        m["typeid"] = kMaterialItem;
    }
    return Value(m);
}

// Moves one circle on and wraps after the seventh: tier 1, circle 7 becomes tier 2, circle 1, and
// level() goes from 6 to 7. It takes no payment; callers subtract the price first.
void advance(Track& t) {
    if (++t.nextji > 7) {
        t.nextji = 1;
        ++t.jie;
    }
}

const char* stageName(int stage) {
    static const char* names[] = {"魔娃", "灵动魔娃", "坚壁魔娃", "血脉魔娃", "狂怒魔娃", "玄甲魔娃",
                                  "火符魔娃", "圣光魔娃", "暴烈魔娃", "守护魔娃", "聚力魔娃"};
    // Eleven names cover stages 0 to kMaxStage, and the clamp keeps other values inside the array.
    // Raising kMaxStage needs more names.
    return names[std::clamp(stage, 0, kMaxStage)];
}

Value stats(int stage, int level) {
    // Stage 3 at level 30 gives k = 600: maxhp 6000, wgmin 600, wgmax 620, wfmin 300 and huixue
    // 30.
    const int k = stage * 100 + level * 10;
    return Value(ValueMap{{"maxhp", k * 10}, {"wgmin", k}, {"wgmax", k + 20}, {"wfmin", k / 2}, {"wfmax", k / 2 + 10},
                          {"mfmin", k / 2}, {"mfmax", k / 2 + 8}, {"huixue", k / 20}});
}

// Level a stage demands before it can advance: 30 for stage 3. The pills it costs are twice the
// stage, so 6 there.
int needLevel(int stage) { return stage * 10; }
long long needExp(int level) { return 100LL * level; }
int needPills(int stage) { return stage * 2; }

// One purchase of num units. A bvcion above 0 is a price in vcoinBind and makes buy() enforce
// maxNum; otherwise vcion is the price and maxNum is just shown.
struct Offer {
    const char* name;
    int id, vcion, bvcion, maxNum, num;
};
// The address of this array also tells the lists apart: buy() and offers() compare their pointer
// with it to choose experience pills over advance pills.
const Offer kExpOffers[] = {{"战神经验珠(小)", kExpPill, 10, 0, 20, 1}, {"战神经验珠(小)×10", kExpPill, 0, 90, 5, 10}};
const Offer kDanOffers[] = {{"护卫进阶丹", kAdvancePill, 20, 0, 10, 1}, {"护卫进阶丹×5", kAdvancePill, 0, 95, 3, 5}};
// Requests name these rows by an index from 1 to 4, and whiteTiger() checks that range by number,
// so a new row needs the check widened.
const Offer kTigerOffers[] = {{"肉肉", kMaterialItem, 10, 0, 0, 1}, {"肉肉×5", kMaterialItem, 45, 0, 0, 5},
                              {"肉肉×10", kMaterialItem, 85, 0, 0, 10}, {"肉肉×50", kMaterialItem, 400, 0, 0, 50}};

class CompanionsFeature : public Feature {
public:
    const char* name() const override { return "companions"; }

    void addRequests(std::map<uint16_t, RequestFn>& out) override {
        // Takes the handler registered so far, so the order in which features add their requests
        // decides who is asked first.
        RequestFn before = out.count(msg::cReqPushLuaTable) ? out[msg::cReqPushLuaTable] : RequestFn();
        out[msg::cReqPushLuaTable] = [this, before](Session& session, ByteArray& in) {
            // Reading moves the position in the message. The earlier handler gets this untouched
            // copy and can read from the start.
            ByteArray copy = in;
            const std::string path = in.readString(), text = in.readString();
            std::optional<Answers> own = in.isShort() ? std::nullopt : onScript(session, path, text);
            // An engaged but empty list counts as answered and stops here. Just nullopt passes the
            // request on.
            if (own) return std::move(*own);
            return before ? before(session, copy) : Answers{};
        };
    }

    void useScenario(const Scenario& s) override {
        // Starts from the default wallet, so a currency the scenario leaves out keeps its default
        // amount. The cap of 2000000000 keeps the counts within an int.
        Wallet w;
        for (const auto& [kind, amount] : s.money) {
            if (kind == kGold) w.gold = double(amount);
            if (kind == kDiamonds) w.vcoin = int(std::min<long long>(amount, 2000000000));
            if (kind == kDiamondsBind) w.vcoinBind = int(std::min<long long>(amount, 2000000000));
        }
        mScenarioWallets[s.role.name] = w;
        // rfind with position 0 is a prefix test, so the numbered copies of the scenario role
        // match as well.
        if (s.role.name.rfind(kScenarioRole, 0) == 0) mPrepared.insert(s.role.name);
    }

private:
    // Finds or creates a role's state. The reference stays valid while other roles are added, but
    // not if this entry is dropped, so use it within one request.
    RoleState& of(const Session& s) {
        auto it = mRoles.find(s.role);
        if (it != mRoles.end()) return it->second;
        // At 256 roles the first one in name order is dropped. If it returns, it starts again from
        // its defaults or its scenario values.
        if (mRoles.size() >= kMaxRoles) mRoles.erase(mRoles.begin());
        RoleState& r = mRoles[s.role];
        if (auto w = mScenarioWallets.find(s.role); w != mScenarioWallets.end()) r.wallet = w->second;
        if (s.account == kScenarioAccount || mPrepared.count(s.role)) {
            // The points must agree with the faces: three sixes make kPoints[3], which is 100, and
            // a value above 0 marks the result as waiting.
            r.dice.faces = {6, 2, 6, 3, 1, 6};
            r.dice.points = kPoints[3];
            r.dice.rolls = 1;
            r.dice.free = 3;
            // Tier 2, circle 4 costs 280, so a score of 500 pays for one raise and leaves 220,
            // short of the 300 for circle 5.
            r.warSoul = {2, 4, 500};
            r.whiteTiger = {1, 3, 0};
            r.material = 5;
            Guardian& g = r.guardian;
            g.stage = 3;
            // Level 30, 8 pills and nine failures meet each condition of the advance from stage 3:
            // it needs level 30 and 6 pills, and the tenth try succeeds.
            g.level = needLevel(3);
            g.exp = 1200;
            g.pills = 8;
            g.fails = kTries - 1;
            // Four pills bring 2000 experience. With the 1200 above that makes 3200, enough for
            // the 3000 of level 30, so the fourth pill reaches level 31 with 200 left.
            g.expPills = 4;
        }
        return r;
    }

    std::optional<Answers> onScript(Session& s, const std::string& path, const std::string& text) {
        // Tested before parsing, so requests for other panels neither cost a parse nor create a
        // role entry.
        if (path != kWarSoul && path != kDice && path != kWhiteTiger && path != kGuardian) return std::nullopt;
        auto body = Value::fromJson(text);
        if (!body || !body->isMap()) return std::nullopt;
        const std::string action = body->get("actionid").toString();
        const Value& params = body->get("params");
        RoleState& r = of(s);
        Answers out;
        bool known = true;
        if (path == kWarSoul) known = warSoul(r, action, out);
        else if (path == kDice) known = dice(r, action, out);
        else if (path == kWhiteTiger) known = whiteTiger(r, action, params, out);
        else known = guardian(r, action, params, out);
        // A handler returns false for an action it does not know, and the request then goes to the
        // earlier handler. An action that is known but needs no reply returns true with an empty
        // list.
        if (!known) return std::nullopt;
        return out;
    }

    // The fields are read by position, so the zeros must stay to keep the later fields in place.
    // Send this after each change to the wallet.
    static ByteArray money(const Wallet& w) {
        ByteArray b = reply(msg::cNotifyGameMoneyChange);
        b.writeDouble(w.gold);
        b.writeDouble(0);
        b.writeInt(w.vcoin);
        b.writeInt(w.vcoinBind);
        b.writeDouble(0);
        b.writeInt(0);
        b.writeDouble(0);
        b.writeInt(0);
        return b;
    }

    bool warSoul(RoleState& r, const std::string& action, Answers& out) {
        Track& t = r.warSoul;
        if (action == "checkRedPoint") {
            out.push_back(scriptPushBody("PanelWuHun", Value(ValueMap{{"cmd", "checkRedPoint"}, {"red", t.score >= t.need()}})));
        } else if (action == "freshwuhun") {
            out.push_back(scriptPushBody("PanelWuHun", trackReply("freshwuhun", t, false, 0)));
        } else if (action == "upwuhun") {
            // The comma expression sends the notice and returns true, which means handled. This
            // form is used for refusals throughout the class.
            if (t.score < t.need()) return out.push_back(notice("武魂值不足")), true;
            // Pay before advancing, because need() rises with the position. From 500 at tier 2,
            // circle 4 this leaves 220.
            t.score -= t.need();
            advance(t);
            out.push_back(scriptPushBody("PanelWuHun", trackReply("freshwuhun", t, false, 0)));
        } else {
            return false;
        }
        return true;
    }

    Value diceState(const RoleState& r, const char* cmd) {
        ValueList faces(r.dice.faces.begin(), r.dice.faces.end());
        return Value(ValueMap{{"cmd", cmd},
                              {"yuTimes", r.dice.rolls},
                              {"mfgyTimes", r.dice.free},
                              {"wuHunNum", r.warSoul.score},
                              {"curWnNum", r.dice.points},
                              {"curResult", faces},
                              {"isShowBtn", r.warSoul.score >= r.warSoul.need()}});
    }

    // Rolling and re-rolling take two requests each: the first checks and has the client start its
    // animation, the second changes the state. Replies go out under "PanelWuHun", the same script
    // name as the war-soul replies.
    bool dice(RoleState& r, const std::string& action, Answers& out) {
        Dice& d = r.dice;
        auto push = [&out](const Value& v) { out.push_back(scriptPushBody("PanelWuHun", v)); };
        if (action == "reqYaoYaoLeTimes") {
            push(diceState(r, "updateTimesShow"));
        } else if (action == "reqStartYao") {
            if (d.points > 0) out.push_back(notice("请先领取当前奖励"));
            else if (d.rolls <= 0) out.push_back(notice("今日摇骰子次数已用完"));
            else push(Value(ValueMap{{"cmd", "startYaoAction"}}));
        } else if (action == "startYaoShaiZi") {
            // The conditions are tested again because this request can arrive without the first
            // step or twice. It then returns handled with no reply.
            if (d.points > 0 || d.rolls <= 0) return true;
            --d.rolls;
            for (int& f : d.faces) f = face();
            // Even without a six the table gives 10, so points is above 0 after each roll and the
            // result counts as waiting.
            d.points = kPoints[sixes(d.faces)];
            push(diceState(r, "updateShowInfo"));
        } else if (action == "reqStartGaiYun") {
            // Refused without a waiting result, and with six sixes, where no face is left to
            // re-roll.
            if (d.points <= 0 || sixes(d.faces) == 6) {
                out.push_back(notice("没有可以改运的骰子"));
                push(Value(ValueMap{{"cmd", "setBtnEnable"}}));
            } else if (d.free <= 0 && r.wallet.vcoinBind < kRerollPrice) {
                out.push_back(notice("元宝不足"));
                push(Value(ValueMap{{"cmd", "setBtnEnable"}}));
            } else {
                // Free re-rolls go first; the price applies once none is left.
                d.paidReroll = d.free <= 0;
                push(Value(ValueMap{{"cmd", "startGaiYunAction"}}));
            }
        } else if (action == "startGaiYun") {
            if (d.points <= 0) return true;
            if (d.paidReroll) {
                // Checked again at the time of payment, since the purse may have been spent
                // between the two requests.
                if (r.wallet.vcoinBind < kRerollPrice) return out.push_back(notice("元宝不足")), true;
                r.wallet.vcoinBind -= kRerollPrice;
                out.push_back(money(r.wallet));
            } else if (d.free > 0) {
                --d.free;
            }
            // Sixes are kept, so the points cannot fall. Faces 6, 2, 6, 3, 1, 6 re-roll three
            // dice, and one more six lifts the result from 100 to 200.
            for (int& f : d.faces)
                if (f != 6) f = face();
            d.points = kPoints[sixes(d.faces)];
            push(diceState(r, "updateShowInfo"));
        } else if (action == "reqLingWuHun") {
            if (d.points <= 0) return out.push_back(notice("没有可领取的武魂值")), true;
            // This is where dice points become war-soul score. Clearing points and faces
            // afterwards ends the waiting result and allows the next roll.
            r.warSoul.score += d.points;
            d.points = 0;
            d.faces.fill(0);
            out.push_back(notice("获得武魂值"));
            push(diceState(r, "hideLingBox"));
        } else {
            return false;
        }
        return true;
    }

    bool whiteTiger(RoleState& r, const std::string& action, const Value& params, Answers& out) {
        Track& t = r.whiteTiger;
        auto push = [&out](const Value& v) { out.push_back(scriptPushBody("PanelBaiHu", v)); };
        if (action == "checkRedPoint") {
            push(Value(ValueMap{{"cmd", "checkRedPoint"}, {"red", r.material >= t.jie}}));
        } else if (action == "freshbaihu") {
            push(trackReply("freshbaihu", t, true, r.material));
        } else if (action == "upbaihu") {
            if (r.material < t.jie) return out.push_back(notice("肉肉不足")), true;
            // Paid at the price of the tier the circle belongs to. At tier 1, circle 7 that is 1;
            // advancing first would charge 2.
            r.material -= t.jie;
            advance(t);
            push(trackReply("freshbaihu", t, true, r.material));
        } else if (action == "reqBaiHuBuyData") {
            ValueList rows;
            for (const Offer& o : kTigerOffers)
                rows.push_back(Value(ValueMap{{"name", o.name}, {"vcion", o.vcion}, {"id", o.id}, {"num", o.num}}));
            push(Value(ValueMap{{"cmd", "senderBaiHuData"}, {"data", rows}}));
        } else if (action == "reqBuybaihu") {
            // A missing or non-numeric index becomes 0 and is turned away by the range check, with
            // no reply.
            const int i = params["index"].isNumber() ? params["index"].asInt() : 0;
            if (i < 1 || i > 4) return true;
            const Offer& o = kTigerOffers[i - 1];
            if (r.wallet.vcoin < o.vcion) return out.push_back(notice("钻石不足")), true;
            // The third offer takes 85 vcoin and adds 10 material: a new role goes from 500 to 415
            // and from 3 to 13.
            r.wallet.vcoin -= o.vcion;
            r.material += o.num;
            out.push_back(money(r.wallet));
            push(trackReply("freshbaihu", t, true, r.material));
        } else if (action == "suipian") {
            out.push_back(notice("前往碎片兑换"));
        } else if (action == "suipian1") {
            out.push_back(notice("钻石不足，无法激活圣虎"));
        } else {
            return false;
        }
        return true;
    }

    // The up flag and the skill number are put in the map just when given, so an ordinary refresh
    // carries neither key.
    Value guardianReply(const RoleState& r, bool up, std::optional<int> skill) {
        const Guardian& g = r.guardian;
        // canUpgrade repeats the three tests of the advance action: level, pills and stage below
        // the last. Change both together. nextData stops at kMaxStage, so at the last stage it
        // equals curData.
        ValueMap m{{"cmd", "updateHuWei"},
                   {"curData", stats(g.stage, g.level)},
                   {"nextData", stats(std::min(g.stage + 1, kMaxStage), g.level)},
                   {"addFightPoint", g.stage * 1000 + g.level * 10},
                   {"name", stageName(g.stage)},
                   {"curJie", g.stage},
                   {"curLevel", g.level},
                   {"needLevel", needLevel(g.stage)},
                   {"curExp", g.exp},
                   {"needExp", needExp(g.level)},
                   {"curDanNum", g.pills},
                   {"needDanNum", needPills(g.stage)},
                   {"failNum", g.fails},
                   {"canUpgrade", g.level >= needLevel(g.stage) && g.pills >= needPills(g.stage) && g.stage < kMaxStage},
                   {"state", g.out ? 1 : 0},
                   {"clothRes", 21000 + g.stage}};
        // Stage 1 sends no weapon look; from stage 2 the number follows the stage, for example
        // 22003 at stage 3.
        if (g.stage >= 2) m["weapRes"] = 22000 + g.stage;
        if (skill) m["skillNum"] = *skill;
        if (up) m["up"] = true;
        return Value(m);
    }

    Value offers(const Offer* list, const int* bought, const char* cmd, const RoleState& r) {
        ValueList rows;
        // Both lists have two rows and both counters two entries. A third offer needs this bound,
        // the counters and the range check in buy() changed.
        for (int i = 0; i < 2; ++i) {
            const Offer& o = list[i];
            ValueMap row{{"id", o.id}, {"name", o.name}, {"vcion", o.vcion}, {"bvcion", o.bvcion}, {"maxNum", o.maxNum}, {"num", o.num}};
            // The count bought is sent for the vcoinBind offers, the ones whose limit buy()
            // enforces.
            if (o.bvcion > 0) row["con"] = bought[i];
            rows.push_back(Value(row));
        }
        ValueMap m{{"cmd", cmd}, {"data", rows}};
        if (list == kExpOffers) m["ownData"] = ValueMap{{"itemName", "战神经验珠(小)"}, {"num", r.guardian.expPills}};
        return Value(m);
    }

    Value halos(const RoleState& r) {
        // The two halos differ in form: haloExp is the pill count as text, haloDan is 1 or 0. The
        // latter looks at pills alone, not at level or last stage.
        return Value(ValueMap{{"cmd", "updateBtnHalo"},
                              {"haloExp", std::to_string(r.guardian.expPills)},
                              {"haloDan", r.guardian.pills >= needPills(r.guardian.stage) ? 1 : 0}});
    }

    // Returns true just when the purchase went through, so the caller knows whether to refresh the
    // list. Refusals leave a notice in out, except a bad index, which is silent.
    bool buy(RoleState& r, const Offer* list, int* bought, const Value& params, Answers& out) {
        const int i = params["index"].isNumber() ? params["index"].asInt() : 0;
        if (i < 1 || i > 2) return false;
        const Offer& o = list[i - 1];
        if (o.bvcion > 0 && bought[i - 1] >= o.maxNum) return out.push_back(notice("今日购买次数已用完")), false;
        // A reference, so the subtraction below reaches the wallet itself. The second advance-pill
        // offer takes 95 from vcoinBind and gives 5 pills, at most three times.
        int& purse = o.bvcion > 0 ? r.wallet.vcoinBind : r.wallet.vcoin;
        const int price = o.bvcion > 0 ? o.bvcion : o.vcion;
        if (purse < price) return out.push_back(notice("钻石不足")), false;
        purse -= price;
        ++bought[i - 1];
        (list == kExpOffers ? r.guardian.expPills : r.guardian.pills) += o.num;
        out.push_back(money(r.wallet));
        return true;
    }

    bool guardian(RoleState& r, const std::string& action, const Value& params, Answers& out) {
        Guardian& g = r.guardian;
        auto push = [&out](const Value& v) { out.push_back(scriptPushBody("PanelHuWei", v)); };
        if (action == "reqPanelData") {
            push(guardianReply(r, false, std::nullopt));
            push(halos(r));
        } else if (action == "panelClose") {
        } else if (action == "reqJinJie") {
            if (g.stage >= kMaxStage) return out.push_back(notice("护卫已达最高品阶")), true;
            if (g.level < needLevel(g.stage)) return out.push_back(notice("魔娃等级不足")), true;
            if (g.pills < needPills(g.stage)) return out.push_back(notice("进阶丹不足")), true;
            // Taken before the draw, so a failed try costs the pills too.
            g.pills -= needPills(g.stage);
            // The guarantee is tested first; when it applies no number is drawn. Otherwise 1 to 30
            // out of 100 succeeds.
            const bool success = g.fails + 1 >= kTries || std::uniform_int_distribution<int>(1, 100)(mRandom) <= 30;
            if (!success) {
                ++g.fails;
                out.push_back(notice("进阶失败"));
                push(guardianReply(r, false, std::nullopt));
            } else {
                g.fails = 0;
                // Level and experience stay as they are, so the next stage usually has to be
                // levelled for: stage 4 needs level 40. The new stage number is also the skill
                // number sent.
                ++g.stage;
                push(guardianReply(r, true, g.stage));
            }
            push(halos(r));
        } else if (action == "reqZhaoHuan") {
            g.out = true;
            push(Value(ValueMap{{"cmd", "huWeiZhaoHuan"}}));
            out.push_back(notice("护卫已召唤到你的身边"));
        } else if (action == "reqZhaoHui") {
            // Refused: no reply sets the pair, so the client takes its swap back.
            if (!g.out) return out.push_back(notice("护卫尚未召唤")), true;
            g.out = false;
            push(Value(ValueMap{{"cmd", "huWeiZhaoHui"}}));
        } else if (action == "reqBuyExpData") {
            push(offers(kExpOffers, g.boughtExp, "senderExpData", r));
        } else if (action == "reqBuyDanData") {
            push(offers(kDanOffers, g.boughtDan, "senderDanData", r));
        } else if (action == "reqBuyTheExp") {
            if (buy(r, kExpOffers, g.boughtExp, params, out)) push(offers(kExpOffers, g.boughtExp, "senderExpData", r));
            push(halos(r));
        } else if (action == "reqBuyTheDan") {
            if (buy(r, kDanOffers, g.boughtDan, params, out)) {
                push(offers(kDanOffers, g.boughtDan, "senderDanData", r));
                // Advance pills feed curDanNum and canUpgrade, so the guardian data is sent again
                // along with the list.
                push(guardianReply(r, false, std::nullopt));
            }
            push(halos(r));
        } else if (action == "reqExpDanUse") {
            if (g.expPills <= 0) return out.push_back(notice("没有战神经验珠")), true;
            --g.expPills;
            // The surplus carries over several levels: 500 at level 1 pays 100, then 200, and
            // stops at level 3 with 200 left. From level 100 on experience just adds up.
            g.exp += 500;
            while (g.exp >= needExp(g.level) && g.level < 100) g.exp -= needExp(g.level++);
            push(guardianReply(r, false, std::nullopt));
            push(offers(kExpOffers, g.boughtExp, "senderExpData", r));
            push(halos(r));
        } else {
            return false;
        }
        return true;
    }

    int face() { return std::uniform_int_distribution<int>(1, 6)(mRandom); }

    std::map<std::string, RoleState> mRoles;
    std::map<std::string, Wallet> mScenarioWallets;
    std::set<std::string> mPrepared;
    // One generator for all roles. The fixed seed makes the same series of requests give the same
    // dice and advance results after a restart.
    std::mt19937 mRandom{58};
};

}  // namespace

std::unique_ptr<Feature> makeCompanionsFeature() { return std::make_unique<CompanionsFeature>(); }

}  // namespace devserver

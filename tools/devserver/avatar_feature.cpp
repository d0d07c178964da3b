/*
 * Answers the script requests of the character, fashion, rebirth, inner power and gem panels.
 * Panel figures come from a Track kept for each role, while gems are real moves in the items
 * feature's RoleItems. A request goes through gemMove, inlay and answer in turn; an empty result
 * means "not mine" and passes it on, at last to the handler registered before this one. On
 * entering, a role is given gems and then a second set, once each. Without an items feature the
 * gem moves and gifts do nothing, but the panels still answer.
 */
#include "tools/devserver/avatar_feature.h"

#include <algorithm>

#include "platform/core/value.h"
#include "platform/native/world_constants.h"
#include "platform/native/world_messages.h"
#include "protocol/message_table.h"
#include "src/app/const.h"
#include "tools/devserver/items_feature.h"
#include "tools/devserver/role_store.h"
#include "tools/devserver/wire.h"

namespace devserver {

namespace {

using plat::ByteArray;
using plat::Value;
using plat::ValueList;
using plat::ValueMap;
namespace msg = plat::msg;
namespace C = app::Const;

// The prices shown and the prices charged both have to follow kGemPrice; the gem shop's rows
// repeat it as 20.
constexpr int kAttackGem = 25010001, kHolyGem = 25060001, kGemPrice = 20;
constexpr int kQuiet = 100;

// The groove offset of a gem kind, or nothing for a type that is no gem.
std::optional<int> grooveOffset(int type) {
    // A range takes in its begin and leaves out its end, so ranges that touch do not overlap. The
    // last one runs from the holy gems to the end of the crit gems, which all share the special
    // groove.
    struct Range {
        int begin, end, offset;
    };
    static const Range ranges[] = {
        {C::ITEM_GEM_ATTACK_BEGIN, C::ITEM_GEM_ATTACK_END, C::GEM_ATTACK_OFFSET_POSITION},
        {C::ITEM_GEM_HP_BEGIN, C::ITEM_GEM_HP_END, C::GEM_HP_OFFSET_POSITION},
        {C::ITEM_GEM_MP_BEGIN, C::ITEM_GEM_MP_END, C::GEM_MP_OFFSET_POSITION},
        {C::ITEM_GEM_AC_BEGIN, C::ITEM_GEM_AC_END, C::GEM_AC_OFFSET_POSITION},
        {C::ITEM_GEM_MAC_BEGIN, C::ITEM_GEM_MAC_END, C::GEM_MAC_OFFSET_POSITION},
        {C::ITEM_GEM_HOLY_BEGIN, C::ITEM_GEM_CRI_END, C::GEM_SPECIAL_OFFSET_POSITION},
    };
    for (const auto& r : ranges)
        if (type >= r.begin && type < r.end) return r.offset;
    return std::nullopt;
}

// The ten pieces gems go into.
bool gemHolder(int pos) {
    for (int p : {-2, -4, -10, -12, -16, -6, -8, -11, -13, -14})
        if (p == pos) return true;
    return false;
}

// One own-item change (an empty cell goes as type 0), in the items' field order.
ByteArray itemChange(int pos, const app::NetItem* n) {
    ByteArray b = reply(msg::cNotifyItemChange);
    app::NetItem empty;
    empty.position = pos;
    // A null item stands for an emptied cell: the same message goes out with default fields, and
    // the client learns the cell from pos.
    const app::NetItem& i = n ? *n : empty;
    for (int v : {pos, i.mTypeID, i.mDuraMax, i.mDuration, i.mItemFlags, i.mLevel, i.mNumber}) b.writeInt(v);
    // The message is read by position, so these fixed fields must all be written, in this order
    // and width, even though they carry nothing.
    for (int k = 0; k < 13; ++k) b.writeShort(0);
    b.writeInt(kQuiet);
    b.writeShort(0);
    b.writeShort(0);
    b.writeInt(0);
    b.writeShort(0);
    b.writeShort(0);
    for (int k = 0; k < 4; ++k) b.writeInt(0);
    return b;
}

// The gem screen's grooves 1 to 6 (special, attack, life, magic, magic and physical
// defence) as offsets below their piece's position.
int grooveOffsetOf(int groove) {
    static const int offsets[] = {C::GEM_SPECIAL_OFFSET_POSITION, C::GEM_ATTACK_OFFSET_POSITION, C::GEM_HP_OFFSET_POSITION,
                                  C::GEM_MP_OFFSET_POSITION,      C::GEM_MAC_OFFSET_POSITION,    C::GEM_AC_OFFSET_POSITION};
    // 0 means no such groove. Callers have to rule it out before they subtract, because piece - 0
    // is the piece itself.
    return groove >= 1 && groove <= 6 ? offsets[groove - 1] : 0;
}

// The gem screen's pieces 1 to 10 in its own order.
int inlayPiece(int index) {
    static const int pieces[] = {-2, -6, -10, -12, -14, -4, -8, -11, -13, -16};
    // An index outside 1 to 10 gives 0, which gemHolder then refuses. Index 2, for example, is the
    // piece at -6.
    return index >= 1 && index <= 10 ? pieces[index - 1] : 0;
}

// What one role has reached on these panels. The starting values allow one costume upgrade at once
// (45 chips against 30) and leave the first rebirth 20 short (80 experience against 100).
struct Track {
    bool gemsGiven = false;
    bool secondSetGiven = false;
    int wj = 1;  // the second set's look shown (above 0) or hidden
    int wg = 0;  // the boss look hidden (above 0) or shown
    int level = 12, stars = 3, chips = 45, diamonds = 500;
    int rebirth = 0, rebirthExp = 80, charLevel = 60;
    int innerLevel = 1, pool = 900;
    static constexpr int kNeedChip = 30, kChipPrice = 20;
    // From level 1 this asks 300, then 400, then 500. The starting pool of 900 pays for two
    // upgrades and the 200 left refuse the third.
    static int innerNeed(int level) { return 200 + 100 * level; }
};

class AvatarFeature : public Feature {
public:
    explicit AvatarFeature(ItemsFeature* items) : mItems(items) {}
    const char* name() const override { return "character screen"; }

    // The order matters for the weapon: giveGems fills the attack groove first, and giveSecondSet
    // then adds gems to other grooves.
    void onEnterGame(Session& session, Answers& out) override {
        giveGems(session, out);
        giveSecondSet(session, out);
    }

    void addRequests(std::map<uint16_t, RequestFn>& out) override {
        // The handler registered so far is kept and called for what this feature does not answer.
        // Features that share this message must therefore have added theirs earlier, or theirs
        // would replace this one.
        RequestFn before = out.count(msg::cReqPushLuaTable) ? out[msg::cReqPushLuaTable] : RequestFn();
        out[msg::cReqPushLuaTable] = [this, before](Session& session, ByteArray& in) {
            // Copied before the strings are read, so the earlier handler gets the message with its
            // reading position unmoved.
            ByteArray copy = in;
            const std::string path = in.readString();
            const std::string text = in.readString();
            if (!in.isShort()) {
                // Text that is no JSON becomes an empty Value, in which no action id is found.
                const Value req = Value::fromJson(text).value_or(Value());
                Answers own = gemMove(session, path, req);
                // Each step runs only if the one before gave nothing, so a request is carried out
                // by one of them at most.
                if (own.empty()) own = inlay(session, path, req);
                if (own.empty()) own = answer(mTracks.of(session.role), path, req);
                if (!own.empty()) return own;
            }
            Answers passed = before ? before(session, copy) : Answers{};
            // The push is added behind the earlier handler's answers, and the request still
            // reaches that handler.
            if (!in.isShort() && path == kStartupPath) openForAccount(session, passed);
            return passed;
        };
    }

private:
    // The game scene asks this once it stands; a push before it would find no panel manager.
    static constexpr const char* kStartupPath = "gui.PanelOffline.onPanelData";

    // An account named "..._tab<N>" gets the character screen opened on tab N.
    static void openForAccount(const Session& session, Answers& out) {
        const size_t at = session.account.rfind("_tab");
        // "_tab" and one digit must end the name, hence at + 5. For "amy_tab3" at is 3 and the
        // size 8, so tab 3 opens; "amy_tab12" has size 9 and is left alone.
        if (at == std::string::npos || at + 5 != session.account.size()) return;
        const char digit = session.account.back();
        if (digit < '1' || digit > '6') return;
        out.push_back(scriptPushBody("open", ValueMap{{"name", "main_avatar"}, {"tab", digit - '0'}}));
    }

    static Value cheng(const Track& t) {
        ValueList lines;
        // Six lines, each a multiple of the level: level 12 gives 12, 24 and so on up to 72.
        for (int i = 1; i <= 6; ++i) lines.push_back("攻击+" + std::to_string(t.level * i));
        return ValueMap{{"cmd", "updateCheng"}, {"curTable", lines}, {"starNum", t.stars}, {"ownChip", t.chips},
                        {"needChip", Track::kNeedChip}, {"level", t.level}};
    }
    static Value rebirthData(const Track& t, bool up) {
        // The figures for one rebirth level. They are taken twice, for the current and the next
        // level: at rebirth 0 dcmax goes from 5 to 15.
        auto figures = [](int lv) {
            return Value(ValueMap{{"dcmax", 10 * lv + 5}, {"acmax", 8 * lv + 4}, {"scmax", 9 * lv + 3}, {"mcmax", 9 * lv + 2},
                                  {"macmax", 7 * lv + 1}, {"zHp", 300 * lv}, {"fHp", 200 * lv}, {"dHp", 250 * lv}});
        };
        ValueMap d{{"cmd", "updateZhuanSheng"}, {"needExp", 100 * (t.rebirth + 1)}, {"needLevel", 60 + t.rebirth},
                   {"needItem", "转生丹x1"}, {"ownExp", t.rebirthExp}, {"level", t.charLevel},
                   {"exchangeExp", 50}, {"needMoney", 10000}, {"yuTimes", 3}, {"curData", figures(t.rebirth)},
                   {"nextData", figures(t.rebirth + 1)}, {"curLevel", t.rebirth}};
        // The key is present only after a successful rebirth; plain refreshes leave it out.
        if (up) d["up"] = true;
        return d;
    }
    static Value inner(const Track& t, bool up) {
        ValueMap d{{"cmd", "update"}, {"level", t.innerLevel}, {"expPool", t.pool},
                   {"Data", ValueMap{{"valWarrior", 100 * t.innerLevel}, {"valMage", 90 * t.innerLevel},
                                     {"valPriests", 95 * t.innerLevel}, {"dtr", 150 * t.innerLevel},
                                     {"exp", Track::innerNeed(t.innerLevel)}}}};
        if (up) d["up"] = true;
        return d;
    }

    // Changes the track where the action asks for it and returns the panel's new data. Costs are
    // checked before they are taken, and a refused action sends the unchanged data, so the panel
    // still gets its reply.
    Answers answer(Track& t, const std::string& path, const Value& req) {
        const std::string id = req["actionid"].isString() ? req["actionid"].asString() : "";
        if (path == "gui.PanelAvatar.handlePanelData") {
            if (id == "reqChengData") return {scriptPushBody("PanelAvatar", cheng(t))};
            if (id == "checkRedPoint") return {scriptPushBody("PanelAvatar", ValueMap{{"cmd", "checkRedPoint"}})};
            if (id == "reqChengShenJi") {
                // Chips and the level cap of 100 are both checked first. The first upgrade goes
                // from 45 chips, 3 stars and level 12 to 15 chips, 4 stars and level 13.
                if (t.chips >= Track::kNeedChip && t.level < 100) {
                    t.chips -= Track::kNeedChip;
                    // Stars run from 0 to 9 and start over, while the level goes up on each
                    // upgrade.
                    t.stars = t.stars >= 9 ? 0 : t.stars + 1;
                    ++t.level;
                }
                return {scriptPushBody("PanelAvatar", cheng(t))};
            }
            if (id == "reqBuyData") {
                ValueList rows;
                // The pack sizes must match those in reqBuyys, which gets only the row's index.
                for (int n : {1, 5, 10})
                    rows.push_back(ValueMap{{"name", "时装碎片x" + std::to_string(n)}, {"vcion", n * Track::kChipPrice},
                                            {"id", 16001}, {"num", n}});
                return {scriptPushBody("PanelAvatar", ValueMap{{"cmd", "senderData"}, {"data", rows}})};
            }
            if (id == "reqBuyys") {
                // An index out of range is pulled to the nearest pack, so 0 buys one piece and 7
                // buys ten. The pack of ten costs 200 of the 500 starting diamonds.
                const int index = std::clamp(req["params"]["index"].asInt(), 1, 3), n = index == 1 ? 1 : index == 2 ? 5 : 10;
                if (t.diamonds >= n * Track::kChipPrice) {
                    t.diamonds -= n * Track::kChipPrice;
                    t.chips += n;
                }
                return {scriptPushBody("PanelAvatar", cheng(t))};
            }
            return {};
        }
        if (path == "gui.PanelFashion.onOpenPanel" && (id == "wanjie" || id == "pbwj")) {
            // "wanjie" only asks for the state; "pbwj" turns it over first. Both then send the
            // same data to the two panels that show it.
            if (id == "pbwj") t.wj = t.wj > 0 ? 0 : 1;
            Answers a;
            for (const char* type : {"PanelWjie", "Panelshenzhuang"})
                a.push_back(scriptPushBody(type, ValueMap{{"cmd", "getWjieonPreview"}, {"wj", t.wj},
                                                          {"Data", ValueMap{{"shown", t.wj > 0}, {"pieces", 7}}}}));
            return a;
        }
        if (path == "item.chufa.getfashionlook" ||
            (path == "gui.PanelFashion.onOpenPanel" && (id == "fresh" || id == "pbwg"))) {
            // Turned over by "pbwg" alone; opening or refreshing the page leaves it as it is.
            if (id == "pbwg") t.wg = t.wg > 0 ? 0 : 1;
            ValueList rows = {ValueMap{{"id", 17001}, {"name", "烈焰战鼓"}, {"accessway", "活动获得"}},
                              ValueMap{{"id", 17002}, {"name", "寒冰战鼓"}, {"accessway", "商城购买"}}};
            return {scriptPushBody("PanelFashion", ValueMap{{"cmd", "getFashionPreview"}, {"Data", rows}, {"wg", t.wg}})};
        }
        if (path == "gui.PanelZhuanSheng.handlePanelData") {
            if (id == "reqDanData") {
                ValueList rows;
                for (int i = 1; i <= 3; ++i)
                    rows.push_back(ValueMap{{"name", "转生丹" + std::to_string(i)}, {"money", 100 * i}, {"id", 18000 + i},
                                            {"storeId", 40 + i}});
                return {scriptPushBody("PanelZhuanSheng", ValueMap{{"cmd", "senderShopData"}, {"data", rows}})};
            }
            if (id == "reqZsData") return {scriptPushBody("PanelZhuanSheng", rebirthData(t, false))};
            // One level is traded for 50 experience, the amount rebirthData shows, and level 1 is
            // the floor. From the start this gives level 59 and 130 experience, enough for the
            // first rebirth.
            if (id == "exchangeExp" && t.charLevel > 1) {
                --t.charLevel;
                t.rebirthExp += 50;
                return {scriptPushBody("PanelZhuanSheng", rebirthData(t, false))};
            }
            if (id == "reqZhuanSheng" && t.rebirthExp >= 100 * (t.rebirth + 1)) {
                // The cost must be taken before rebirth goes up, since it is worked out from the
                // old value. With 130 experience the first rebirth takes 100 and leaves 30.
                t.rebirthExp -= 100 * (t.rebirth + 1);
                ++t.rebirth;
                return {scriptPushBody("PanelZhuanSheng", rebirthData(t, true))};
            }
            if (id == "danBuy") {
                t.rebirthExp += 30;
                return {scriptPushBody("PanelZhuanSheng", rebirthData(t, false))};
            }
            // A refused exchange or rebirth shows the data unchanged; other actions go on.
            if (id == "exchangeExp" || id == "reqZhuanSheng") return {scriptPushBody("PanelZhuanSheng", rebirthData(t, false))};
            return {};
        }
        if (path == "gui.PanelInnerPower.onOpenPanel") {
            if (id == "upgrade" && t.pool >= Track::innerNeed(t.innerLevel)) {
                // The need is read at the old level, so the pool has to be reduced before the
                // level rises.
                t.pool -= Track::innerNeed(t.innerLevel);
                ++t.innerLevel;
                return {scriptPushBody("PanelInnerPower", inner(t, true))};
            }
            if (id == "upgrade" || id == "fresh") return {scriptPushBody("PanelInnerPower", inner(t, false))};
            return {};
        }
        if (path == "gui.PanelGem.handlePanelData" && id == "reqGemOpenState")
            return {scriptPushBody("PanelGem", ValueMap{{"actionid", "updateGemOpenState"},
                                              {"openData", ValueList{0, 0, 0, 1, 1, 2, 3, "4", 5, 6}}, {"nsLevel", 1}})};
        if (path == "gui.PanelGem.onPanelData" && id == "reqGemShop") {
            ValueList rows;
            // The ids step by 10000 from 25010001 to 25040001, the same rule by which buyGem turns
            // an index into a type.
            for (int k = 0; k < 4; ++k)
                rows.push_back(ValueMap{{"id", 25010001 + k * 10000}, {"name", "一级宝石" + std::to_string(k + 1)}, {"vcoin", 20}});
            return {scriptPushBody("PanelGem", ValueMap{{"actionid", "updateGemShop"}, {"gemShop", rows}})};
        }
        return {};
    }

    // A role's first enter brings gems into the bag and one into the weapon's groove.
    void giveGems(Session& session, Answers& out) {
        ItemsFeature::RoleItems* r = mItems ? mItems->roleItems(session.role) : nullptr;
        Track& t = mTracks.of(session.role);
        // With no items for the role, the flag stays unset, so a later enter can still bring the
        // gems.
        if (!r || t.gemsGiven) return;
        t.gemsGiven = true;
        auto put = [&](int pos, int type, int number) {
            // An occupied position is skipped, so a gift never replaces something the role already
            // has.
            if (r->items.count(pos)) return;
            app::NetItem n;
            n.position = pos;
            n.mTypeID = type;
            n.mNumber = number;
            r->items[pos] = n;
            // The message is built from the stored item, after the change, so client and server
            // hold the same.
            out.push_back(itemChange(pos, &r->items[pos]));
        };
        // A scenario's bag or worn set is the whole of it: no gems go there.
        for (int p = ItemsFeature::kBagCells - 1, given = 0; p >= 0 && given < 2 && !r->scenarioBag; --p)
            if (!r->items.count(p)) put(p, given++ == 0 ? kAttackGem : kHolyGem, 3);
        // The groove's position is the piece's position minus the gem kind's offset; the gem goes
        // in only where a weapon is worn.
        if (r->items.count(C::ITEM_WEAPON_POSITION) && !r->scenarioWorn)
            put(C::ITEM_WEAPON_POSITION - C::GEM_ATTACK_OFFSET_POSITION, kAttackGem, 1);
    }

    // A role's first enter (without a scenario's bag or worn set) wears seven of the second set's
    // ten pieces, more gems in the weapon's and the armour's grooves, and a wing; its
    // cloth attribute shows the second set's armour on the second-set page.
    void giveSecondSet(Session& session, Answers& out) {
        ItemsFeature::RoleItems* r = mItems ? mItems->roleItems(session.role) : nullptr;
        Track& t = mTracks.of(session.role);
        // A scenario that names a bag or a worn set prepares its role whole.
        if (!r || t.secondSetGiven || r->scenarioWorn || r->scenarioBag) return;
        t.secondSetGiven = true;
        const int pieces[][2] = {{C::ITEM_FS_WEAPON_POSITION, 12}, {C::ITEM_FS_CLOTH_POSITION, 9}, {C::ITEM_FS_ZB1_POSITION, 0},
                                 {C::ITEM_FS_ZB2_POSITION, 5},     {C::ITEM_FS_ZB3_POSITION, 3},   {C::ITEM_FS_ZB4_POSITION, 0},
                                 {C::ITEM_FS_ZB6_POSITION, 7}};
        // Each entry is a position and the level its piece is worn at.
        for (const auto& [pos, plus] : pieces) {
            if (r->items.count(pos)) continue;
            app::NetItem n;
            n.position = pos;
            // Derives the type from the position: a position of -40 would give 15020. The division
            // drops the remainder, so -41 would give the same type.
            n.mTypeID = 15000 - pos / 2;
            n.mNumber = 1;
            n.mLevel = plus;
            r->items[pos] = n;
            out.push_back(itemChange(pos, &r->items[pos]));
        }
        // Piece, groove number from 1 to 6, and gem type. None uses the weapon's groove 2, which
        // holds the attack gem from giveGems.
        const int grooves[][3] = {{C::ITEM_WEAPON_POSITION, 1, kHolyGem}, {C::ITEM_WEAPON_POSITION, 3, 25040011},
                                  {C::ITEM_WEAPON_POSITION, 5, 25030012}, {C::ITEM_CLOTH_POSITION, 6, 25020001}};
        for (const auto& [piece, groove, type] : grooves) {
            const int pos = piece - grooveOffsetOf(groove);
            // A groove counts only under a worn piece, and a gem already in it stays.
            if (!r->items.count(piece) || r->items.count(pos)) continue;
            app::NetItem n;
            n.position = pos;
            n.mTypeID = type;
            n.mNumber = 1;
            r->items[pos] = n;
        }
        // The look is sent as attributes of the role's own ghost, apart from the item changes
        // above.
        plat::wmsg::GhostAttr look{roleGhostId(session), {}};
        look.attrs.emplace_back(plat::world::net_wing, plat::Value(50003));
        look.attrs.emplace_back(plat::world::net_cloth, plat::Value(1));
        out.push_back(plat::wmsg::write(look));
    }

    // The gem inlay screen: the grooves of a piece, a gem taken out to the bag, a bag gem
    // set into its own kind's empty groove. Each answers with the piece's grooves.
    Answers inlay(Session& session, const std::string& path, const Value& req) {
        const std::string id = req["actionid"].isString() ? req["actionid"].asString() : "";
        if (path != "gui.PanelGem.handlePanelData" || (id != "itemPos" && id != "gemRemove" && id != "insertGem"))
            return {};
        ItemsFeature::RoleItems* r = mItems ? mItems->roleItems(session.role) : nullptr;
        if (!r) return {};
        const Value& p = req["params"];
        const int index = p["index"].asInt();
        // "itemPos" sends the piece's position itself, the other two its index on the screen.
        // Either way gemHolder decides whether gems can go there.
        const int piece = id == "itemPos" ? p["pos"].asInt() : inlayPiece(index);
        if (!gemHolder(piece)) return {};
        Answers a;
        const int kong = p["kongIndex"].asInt();
        // 0 marks a groove number outside 1 to 6, and the two moves below test for it before they
        // touch the items.
        const int groove = kong >= 1 && kong <= 6 ? piece - grooveOffsetOf(kong) : 0;
        if (id == "gemRemove" && groove && r->items.count(groove)) {
            // The first free bag cell takes the gem. If the bag is full, the loop ends without a
            // move and the gem stays in its groove.
            for (int b = 0; b < ItemsFeature::kBagCells; ++b) {
                if (r->items.count(b)) continue;
                // Copied before the groove is erased, as the reference into the items ends there.
                app::NetItem back = r->items[groove];
                back.position = b;
                r->items[b] = back;
                r->items.erase(groove);
                a.push_back(itemChange(b, &r->items[b]));
                break;
            }
        }
        if (id == "insertGem" && groove && r->items.count(piece) && !r->items.count(groove)) {
            const int from = p["pos"].asInt();
            auto gem = r->items.find(from);
            // The request names both a cell and a type. The gem must really lie in that bag cell,
            // be of that type and belong to this groove's kind; a type that is no gem has no
            // offset and so matches no groove.
            const bool fits = gem != r->items.end() && from >= 0 && from < ItemsFeature::kBagCells &&
                              gem->second.mTypeID == p["typeId"].asInt() &&
                              grooveOffset(gem->second.mTypeID) == grooveOffsetOf(kong);
            if (fits) {
                app::NetItem one = gem->second;
                one.position = groove;
                // One gem leaves the stack: a stack of 3 becomes 1 in the groove and 2 in the bag.
                one.mNumber = 1;
                r->items[groove] = one;
                if (--gem->second.mNumber <= 0) r->items.erase(gem);
                // Looked up afresh, because gem is no longer valid if its last piece was just
                // erased.
                auto left = r->items.find(from);
                a.push_back(itemChange(from, left == r->items.end() ? nullptr : &left->second));
            }
        }
        ValueList gems;
        // Runs after a refused move as well, so the screen gets the true state back: six types in
        // groove order, 0 for an empty one.
        for (int k = 1; k <= 6; ++k) {
            auto it = r->items.find(piece - grooveOffsetOf(k));
            gems.push_back(it == r->items.end() ? 0 : it->second.mTypeID);
        }
        a.push_back(scriptPushBody("insertsucceed", Value(std::move(gems))));
        return a;
    }

    // Inset, take-out, purchase and upgrade of gems, as moves in the role's items.
    Answers gemMove(Session& session, const std::string& path, const Value& req) {
        // This path differs from the one inlay listens to, so the two never handle the same
        // request. Actions unknown here, such as "reqGemShop", fall through to answer().
        if (path != "gui.PanelGem.onPanelData" || !req.isMap()) return {};
        const std::string id = req["actionid"].isString() ? req["actionid"].asString() : "";
        ItemsFeature::RoleItems* r = mItems ? mItems->roleItems(session.role) : nullptr;
        if (!r) return {};
        // Reports the cells as they are when it is called, so it must run after the move; a cell
        // that no longer exists goes out as empty.
        auto changed = [r](std::initializer_list<int> positions) {
            Answers a;
            for (int p : positions) {
                auto it = r->items.find(p);
                a.push_back(itemChange(p, it == r->items.end() ? nullptr : &it->second));
            }
            return a;
        };
        if (id == "insetGem") {
            const int equip = req["equipPos"].asInt(), from = req["gemPos"].asInt();
            auto gem = r->items.find(from);
            if (!gemHolder(equip) || !r->items.count(equip) || from < 0 || from >= ItemsFeature::kBagCells ||
                gem == r->items.end())
                return {};
            // Here the gem's own type picks the groove, unlike in inlay, where the request names
            // it. An occupied groove refuses the move and nothing is swapped.
            auto offset = grooveOffset(gem->second.mTypeID);
            if (!offset || r->items.count(equip - *offset)) return {};
            const int to = equip - *offset;
            app::NetItem one = gem->second;
            one.position = to;
            one.mNumber = 1;
            r->items[to] = one;
            // Done after the copy into the groove, since erasing the last gem of the stack ends
            // the iterator.
            if (--gem->second.mNumber <= 0) r->items.erase(gem);
            return changed({from, to});
        }
        if (id == "undressGem") {
            const int from = req["gemPos"].asInt();
            auto gem = r->items.find(from);
            // Anything above -1000 is refused, so neither a bag cell nor one of the pieces in
            // gemHolder can be taken out as if it were a gem.
            if (from > -1000 || gem == r->items.end()) return {};
            for (int p = 0; p < ItemsFeature::kBagCells; ++p)
                if (!r->items.count(p)) {
                    app::NetItem back = gem->second;
                    back.position = p;
                    r->items[p] = back;
                    r->items.erase(gem);
                    return changed({from, p});
                }
            return {};
        }
        if (id == "buyGem") {
            // The clamp bounds the number before it is multiplied by the price: at most 99 gems,
            // or 1980 coins. Zero and negative numbers become 0 and are refused below.
            const int index = req["index"].asInt(), num = std::clamp(req["num"].asInt(), 0, 99);
            if (index < 1 || index > 4 || num == 0 || r->vcoin < num * kGemPrice) return {};
            for (int p = 0; p < ItemsFeature::kBagCells; ++p)
                if (!r->items.count(p)) {
                    // Paid only once a free cell is found, so a full bag costs nothing.
                    r->vcoin -= num * kGemPrice;
                    app::NetItem n;
                    n.position = p;
                    n.mTypeID = 25010001 + (index - 1) * 10000;
                    // The gems bought form a new stack in that cell, even where the bag already
                    // holds some of the same type.
                    n.mNumber = num;
                    r->items[p] = n;
                    return changed({p});
                }
            return {};
        }
        // Both actions share the count and the price, so what the screen shows is what the upgrade
        // then charges.
        if (id == "updateUpgrade" || id == "upgradeGem") {
            const int pos = req["gemPos"].asInt();
            auto gem = r->items.find(pos);
            if (gem == r->items.end()) return {};
            // Counts the bag's gems of this type over all its stacks; gems in grooves are left
            // out.
            int held = 0;
            for (const auto& [p, n] : r->items)
                if (p >= 0 && p < ItemsFeature::kBagCells && n.mTypeID == gem->second.mTypeID) held += n.mNumber;
            // An upgrade uses two gems and coins stand in for those missing: with one held the
            // cost is 20, with none 40, with two or more 0.
            const int type = gem->second.mTypeID, need = 2, cost = std::max(0, need - held) * kGemPrice;
            if (id == "upgradeGem") {
                const bool autoVcoin = req["autoVcoin"].truthy();
                // The last two digits of the type are the grade, and grade 15 is the highest. A
                // shortage is refused unless the player agreed to pay and has the coins. This all
                // comes before the first gem is taken.
                if (type % 100 >= 15 || (held < need && (!autoVcoin || r->vcoin < cost))) return {};
                int left = need;
                Answers a;
                // Takes the gems stack by stack until two are gone. The loop has no step of its
                // own, as each path through the body moves it on or takes erase's result.
                for (auto it = r->items.begin(); it != r->items.end() && left > 0;) {
                    if (it->first < 0 || it->first >= ItemsFeature::kBagCells || it->second.mTypeID != type) {
                        ++it;
                        continue;
                    }
                    const int take = std::min(left, it->second.mNumber);
                    left -= take;
                    it->second.mNumber -= take;
                    // The position is saved before the iterator moves on, for the change message
                    // that follows.
                    const int p = it->first;
                    it = it->second.mNumber <= 0 ? r->items.erase(it) : std::next(it);
                    auto again = r->items.find(p);
                    a.push_back(itemChange(p, again == r->items.end() ? nullptr : &again->second));
                }
                // Gems still wanting here are the ones cost was worked out for, so coins are taken
                // only when the bag ran short.
                if (left > 0) r->vcoin -= cost;
                ++r->items[pos].mTypeID;
                a.push_back(itemChange(pos, &r->items[pos]));
                a.push_back(scriptPushBody("PanelGem", ValueMap{{"actionid", "upgradeSucceed"}}));
                return a;
            }
            // For type 25010001 the grade is 1: the next gem is named for grade 2 with type
            // 25010002, and the first attribute goes from 10 to 20.
            const int grade = type % 100;
            ValueMap d{{"actionid", "updateUpgradeGem"}, {"needId", type}, {"curGem", held}, {"needGem", need},
                       {"nextGem", ValueMap{{"name", std::to_string(grade + 1) + "级宝石"}, {"typeId", type + 1}}},
                       {"upgradeAttr", ValueList{ValueMap{{"attr", "物理攻击"}, {"from", 10 * grade}, {"to", 10 * grade + 10}},
                                                 ValueMap{{"attr", "魔法攻击"}, {"from", 8 * grade}, {"to", 8 * grade + 8}}}},
                       {"replaceVcion", cost}};
            return {scriptPushBody("PanelGem", d)};
        }
        return {};
    }

    // Holds one Track for each role, shared by the gifts on entering and the panels' answers.
    RoleStore<Track> mTracks;
    // Not owned; null when no items feature was built before this one, which the gem methods check
    // for.
    ItemsFeature* mItems = nullptr;
};

}  // namespace

// Takes the first items feature among those already built, so that one must come earlier in the
// list and must live as long as this feature uses it.
std::unique_ptr<Feature> makeAvatarFeature(const std::vector<std::unique_ptr<Feature>>& before) {
    ItemsFeature* items = nullptr;
    for (const auto& f : before)
        if (!items) items = dynamic_cast<ItemsFeature*>(f.get());
    return std::make_unique<AvatarFeature>(items);
}

}  // namespace devserver

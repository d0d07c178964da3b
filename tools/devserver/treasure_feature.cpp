/*
 * Answers the script requests of the treasure hunt, the three exchange shops and the three lucky
 * wheels, keeping each role's keys, balances, draws and claims in memory. addRequests routes a
 * request into onScript, which picks a handler by path; the handler then goes by action, changes
 * the Role, puts prizes into the items feature's depot or bag, and returns the pushes in sending
 * order. Hunt points sit in balances[0], so a hunt pays for purchases in the first shop. The
 * record lists belong to the whole server and are shared by all roles.
 */
#include "tools/devserver/treasure_feature.h"

#include <algorithm>
#include <array>
#include <deque>
#include <optional>
#include <random>
#include <set>

#include "platform/core/value.h"
#include "src/app/const.h"
#include "tools/devserver/items_feature.h"
#include "tools/devserver/role_store.h"
#include "tools/devserver/scenario.h"
#include "tools/devserver/wire.h"

namespace devserver {

using plat::ByteArray;
using plat::Value;
using plat::ValueList;
using plat::ValueMap;

namespace {

constexpr const char* kHuntPath = "gui.PanelLottery.handlePanelData";
constexpr const char* kRecyclePath = "gui.PanelUpgrade.onPanelData";
// The depot is a range of positions in the role's own item map, from kDepotBegin up to but not
// including kDepotBegin + kDepotSize, so draws, recycling and scenarios must all stay inside it.
constexpr int kDepotBegin = app::Const::ITEM_LOTTERYDEPOT_BEGIN, kDepotSize = app::Const::ITEM_LOTTERYSIZE;
// Caps for keepLast. The constructor seeds 8 hunt lines, 12 records a shop and 6 lines a wheel, so
// nothing is cut before players add their own.
constexpr size_t kHuntLines = 20, kShopLines = 15, kWheelLines = 30;
constexpr int kPointsPerDraw = 10;
// Draws needed for boxes 1 to 5. A box index counts from 1, so box 3 reads kBoxNeeds[2], which is
// 30.
constexpr int kBoxNeeds[] = {10, 20, 30, 40, 50};

// The fourteen sample prizes, all of the items feature's catalogue.
constexpr int kPrizes[] = {15001,    15002,    15003,    15004,    15005,    15006,    25010001,
                           25060001, 40002001, 40002002, 24060001, 28000014, 54076666, 19000001};

// Falls back to the number itself, so a type without a definition still gives a usable line.
std::string itemName(int type) {
    const app::ItemDef* d = ItemsFeature::definition(type);
    return d ? d->mName : std::to_string(type);
}

// A record line of the server's own making: a role's name and what it won.
std::string prizeLine(const std::string& role, const std::string& verb, int type, int count = 1) {
    // A count of 1 is left out, while 3 adds "x3" right after the item's name.
    return "<font color='#1debde'>" + role + "</font>" + verb + "<font color='#ff9c00'>" + itemName(type) +
           (count > 1 ? "x" + std::to_string(count) : "") + "</font>";
}

Value lines(const std::deque<std::string>& from) {
    ValueList out;
    for (const auto& l : from) out.emplace_back(l);
    return Value(out);
}

// Drops from the front, so entries must be appended at the back for the newest to survive: 25 hunt
// lines under a cap of 20 lose the oldest 5.
template <class T>
void keepLast(std::deque<T>& list, size_t cap) {
    while (list.size() > cap) list.pop_front();
}

// ---- The exchange shops ----

struct ShopRow {
    int id;
    const char* name;
    // One purchase gives num pieces of typeId for price in total, not price for each piece.
    int typeId, num, bind, price, needId;
    const char* needName;
};

// path is matched against the incoming request, while type names the screen in the outgoing
// pushes. A shop's place in shops() is also its index into Role::balances and mShopRecords, so
// reordering the shops would swap their balances.
struct ShopDef {
    const char* path;
    const char* type;
    const char* lack;  // the notice of a balance too low
    std::vector<ShopRow> rows;
};

// Built on the first call and kept for the whole run, so references to its definitions and rows
// stay valid.
const std::array<ShopDef, 3>& shops() {
    static const std::array<ShopDef, 3> defs = {{
        {"gui.PanelLotteryExchange.handlePanelData", "PanelLotteryExchange", "抽奖积分不足",
         {{1, "攻击宝石", 25010001, 1, 0, 100, 0, ""},
          {2, "神圣宝石", 25060001, 1, 1, 300, 0, ""},
          {3, "高级强化石", 40002002, 5, 1, 150, 40002001, "强化石"},
          {4, "强化+12卷轴", 28000014, 1, 0, 500, 0, ""},
          {5, "魂石", 54076666, 2, 1, 80, 0, ""},
          {6, "改名卡", 33070023, 1, 0, 800, 0, ""}}},
        {"gui.PanelLotteryExchange1.handlePanelData", "PanelLotteryExchange1", "冰晶不足",
         {{11, "裁决之杖", 16101, 1, 1, 600, 0, ""},
          {12, "骨玉权杖", 16102, 1, 1, 600, 0, ""},
          {13, "无极棍", 16103, 1, 1, 600, 0, ""},
          {14, "天魔神甲", 16104, 1, 1, 900, 40002002, "高级强化石"},
          {15, "圣战头盔", 16107, 1, 0, 400, 0, ""}}},
        {"gui.PanelLotteryExchange2.handlePanelData", "PanelLotteryExchange2", "积分不足",
         {{21, "宝藏钥匙礼包", 24060001, 5, 1, 50, 0, ""},
          {22, "强化礼包", 40002001, 20, 1, 120, 0, ""},
          {23, "宝石礼包", 25010001, 3, 0, 300, 25060001, "神圣宝石"},
          {24, "改名卡", 33070023, 1, 0, 200, 0, ""}}},
    }};
    return defs;
}

// ---- The lucky wheels ----

struct WheelDef {
    const char* path;
    const char* type;
    bool ten;           // ten draws at once are offered
    const char* token;  // what the exchange takes ("" without one)
    int tokenCost;
    // One prize for each sector; sectors count from 1, so sector 4 wins prizes[3].
    int prizes[10];
};

// A wheel's place here is its index into wheelDraws, tokens, unspun and mWheelLines, and it also
// selects the rule in prizeCount.
const std::array<WheelDef, 3>& wheels() {
    static const std::array<WheelDef, 3> defs = {{
        {"gui.PanelZhuanPan.handlePanelData", "PanelZhuanPan", true, "", 0,
         {25010001, 40002001, 24060001, 28000014, 54076666, 25060001, 40002002, 33070023, 19000001, 28000013}},
        {"gui.PanelBpZhuanPan.handlePanelData", "PanelBpZhuanPan", false, "白嫖卡", 1,
         {40002001, 20001001, 24060001, 20001002, 40001001, 25010001, 54076666, 40002002, 19000001, 28000014}},
        {"gui.PanelMrZhuanPan.handlePanelData", "PanelMrZhuanPan", true, "魔晶", 100,
         {28000012, 25060001, 40002002, 25070001, 54076666, 25080001, 24060001, 28000013, 33070023, 25010001}},
    }};
    return defs;
}

// Derives the pieces from the sector, so the listed prizes and the draw agree without a table:
// sector 4 gives 5 on wheel 0 (1 + 4 % 5) and 2 on wheel 1 (1 + 4 % 3).
int prizeCount(size_t wheel, int sector) { return wheel == 1 ? 1 + sector % 3 : 1 + sector % 5; }

// What one role has on these screens, apart from the account's Role in world.h. The defaults are
// the starting state, to which useScenario returns a role by assigning a new one.
struct Role {
    int keys = 30, draws = 0;
    std::set<int> boxes;                  // claimed, 1 to 5
    std::array<int, 3> balances{200, 900, 300};  // points (shared with the hunt), crystals, VIP points
    std::array<int, 3> wheelDraws{5, 2, 3};
    std::array<int, 3> tokens{0, 3, 400};
    // Filled by choujiang and emptied by rotateStop, so a result joins the shared record only once
    // the client reports that the wheel has stopped.
    std::array<std::vector<std::string>, 3> unspun;  // lines of a spin not acknowledged yet
};

// Draws, purchases and box claims check everything first and charge only when the prize has found
// room, so a refusal leaves the role's totals as they were. Without an items feature they answer
// as if the depot or the bag were full.
class TreasureFeature : public Feature {
public:
    explicit TreasureFeature(ItemsFeature* items) : mItems(items) {
        // For k from 0 to 3, (k * 5 + 3) % 14 gives 3, 8, 13 and 4, so each name gets four
        // different prizes.
        for (const char* who : {"风之子", "月影"})
            for (int k = 0; k < 4; ++k) mHuntLines.push_back(prizeLine(who, "寻宝获得", kPrizes[(k * 5 + 3) % 14]));
        // The records hold other players' names; one of them carries markup, to be shown as text.
        const char* names[] = {"风之子", "月影", "<a href='event:open_panel_bag'>点我领奖</a>", "青龙"};
        for (size_t s = 0; s < shops().size(); ++s)
            for (int k = 0; k < 12; ++k) {
                // The modulo wraps because every shop has fewer than 12 rows: in the five-row
                // shop, k = 5 starts again at the first row.
                const ShopRow& row = shops()[s].rows[size_t(k) % shops()[s].rows.size()];
                mShopRecords[s].push_back(Value(ValueList{Value(names[k % 4]), Value(row.name)}));
            }
        // k % 2 takes just the first two names, so the name with markup stays out of these lines,
        // which are markup themselves.
        for (size_t w = 0; w < wheels().size(); ++w)
            for (int k = 1; k <= 6; ++k)
                mWheelLines[w].push_back(prizeLine(names[k % 2], "转出了", wheels()[w].prizes[k], prizeCount(w, k)));
    }
    const char* name() const override { return "treasure"; }

    void useScenario(const Scenario& s) override {
        // Replaces whatever the role had, so using a scenario again starts over rather than adding
        // up.
        mRoles.of(s.role.name) = Role{};
        // Without the items feature, or with a depot count of zero or less, the depot is left
        // alone.
        ItemsFeature::RoleItems* r = mItems && s.lotteryDepot > 0 ? mItems->roleItems(s.role.name) : nullptr;
        if (!r) return;
        // Cells fill from the first, with prizes in catalogue order; k = 14 comes back to the
        // first prize. A count beyond the depot's size is cut.
        for (int k = 0; k < s.lotteryDepot && k < kDepotSize; ++k) r->items[kDepotBegin + k] = depotItem(kDepotBegin + k, k);
    }

    void addRequests(std::map<uint16_t, RequestFn>& out) override {
        // The handler captures this, so the feature must live as long as the request table that
        // holds it.
        chainScriptRequest(out, [this](Session& s, const std::string& path, const Value& body) {
            return onScript(s, path, body.get("actionid").toString(), body);
        });
    }

private:
    static app::NetItem depotItem(int pos, int k) {
        app::NetItem n;
        n.position = pos;
        n.mTypeID = kPrizes[size_t(k) % std::size(kPrizes)];
        n.mNumber = 1;
        return n;
    }

    // nullopt says that the request is not served here, which differs from an empty Answers: that
    // request was recognised and gets no reply.
    std::optional<Answers> onScript(Session& s, const std::string& path, const std::string& action, const Value& body) {
        Role& r = mRoles.of(s.role);
        if (path == kHuntPath) return hunt(s, r, action, body["params"]);
        // Just one action of this path is taken; any other falls through to nullopt.
        if (path == kRecyclePath && action == "lotteryhuishou") return recycle(s);
        for (size_t i = 0; i < shops().size(); ++i)
            if (path == shops()[i].path) return shop(s, r, i, action, body);
        for (size_t i = 0; i < wheels().size(); ++i)
            if (path == wheels()[i].path) return wheel(s, r, i, action, body);
        return std::nullopt;
    }

    // ---- Hunt ----

    std::optional<Answers> hunt(Session& s, Role& r, const std::string& action, const Value& params) {
        if (action == "reqShowItems") {
            ValueList prizes(std::begin(kPrizes), std::end(kPrizes));
            return Answers{scriptPushBody("PanelLottery", Value(ValueMap{{"cmd", "updateShowItems"}, {"dataTable", prizes}})),
                           record(r, {{"curWorldRecord", lines(mHuntLines)}}), boxes(r)};
        }
        // A missing or non-numeric count becomes 0, which draw refuses without an answer. The box
        // index below is treated the same way.
        if (action == "startLottery") return draw(s, r, params["times"].isNumber() ? params["times"].asInt() : 0);
        if (action == "reqBoxAward") return claimBox(s, r, params["index"].isNumber() ? params["index"].asInt() : 0);
        return std::nullopt;
    }

    // Adds the current points and keys to the fields the caller passes, so it must be called after
    // those totals have changed.
    ByteArray record(const Role& r, ValueMap more) const {
        more["cmd"] = "updateLotteryRecord";
        more["curJiFen"] = r.balances[0];
        more["keyNum"] = r.keys;
        return scriptPushBody("PanelLottery", Value(std::move(more)));
    }

    // Sends all five boxes each time, with ling at 1 for a claimed one. No flag tells whether a
    // box is reached; lotteryNum and needNum go out together for that comparison.
    ByteArray boxes(const Role& r) const {
        ValueList list;
        for (int i = 1; i <= 5; ++i)
            list.emplace_back(ValueMap{{"needNum", kBoxNeeds[i - 1]}, {"ling", r.boxes.count(i) ? 1 : 0}});
        return scriptPushBody("PanelLottery", Value(ValueMap{{"cmd", "updateBoxsState"}, {"lotteryNum", r.draws}, {"dataTable", list}}));
    }

    // A batch is all or nothing: keys and free cells for every draw are checked before anything
    // changes. Ten draws by a new role take keys from 30 to 20, draws from 0 to 10 and points from
    // 200 to 300, which also reaches the first box.
    Answers draw(Session& s, Role& r, int times) {
        if (times != 1 && times != 5 && times != 10) return {};
        if (r.keys < times) return {notice("宝藏钥匙不足，无法寻宝")};
        ItemsFeature::RoleItems* items = mItems ? mItems->roleItems(s.role) : nullptr;
        std::vector<int> free;
        // Stops once enough cells are found. Without an item store it ends at once, and the empty
        // list leads to the depot notice below.
        for (int p = kDepotBegin; items && p < kDepotBegin + kDepotSize && int(free.size()) < times; ++p)
            if (!items->items.count(p)) free.push_back(p);
        if (int(free.size()) < times) return {notice("寻宝仓库已满，请先取出物品")};
        r.keys -= times;
        r.draws += times;
        r.balances[0] += kPointsPerDraw * times;
        Answers out;
        for (int p : free) {
            app::NetItem n = depotItem(p, int(mRandom() % std::size(kPrizes)));
            items->items[p] = n;
            // Built from the item store, so it has to follow the assignment above.
            out.push_back(ItemsFeature::changeMessage(*items, p));
            const std::string line = prizeLine(s.role, "寻宝获得", n.mTypeID);
            mHuntLines.push_back(line);
            // The totals changed before the loop, so each of these pushes already shows the final
            // keys and points; curRecord is the line of this one draw.
            out.push_back(record(r, {{"curRecord", line}}));
        }
        // Trimmed once after the batch, so in between the list is at most ten lines over its cap.
        keepLast(mHuntLines, kHuntLines);
        out.push_back(record(r, {{"curWorldRecord", lines(mHuntLines)}}));
        out.push_back(boxes(r));
        return out;
    }

    // Shows the contents for any valid index, and in the same step claims the box if enough draws
    // are made and it is still unclaimed. Box 3 needs 30 draws and gives 6 stones and a key.
    Answers claimBox(Session& s, Role& r, int index) {
        if (index < 1 || index > 5) return {};
        const int need = kBoxNeeds[index - 1];
        const int stones = 2 * index;
        ValueList desp = {Value("<font color='#E7BA52'>累计寻宝" + std::to_string(need) + "次宝箱</font>"),
                          Value("强化石x" + std::to_string(stones)), Value("宝藏钥匙x1")};
        Answers out{scriptPushBody("PanelLottery", Value(ValueMap{{"cmd", "showBoxTips"}, {"desp", desp}}))};
        if (r.draws < need || r.boxes.count(index)) return out;
        if (!mItems || !mItems->giveToBag(s.role, 40002001, stones, out)) {
            out.push_back(notice("背包已满，无法领取"));
            return out;
        }
        // Marked only after the stones were given, so a role with a full bag can ask again.
        r.boxes.insert(index);
        r.keys += 1;
        out.push_back(notice("领取成功"));
        out.push_back(boxes(r));
        return out;
    }

    // The depot's equipment goes back to the server.
    Answers recycle(Session& s) {
        ItemsFeature::RoleItems* items = mItems ? mItems->roleItems(s.role) : nullptr;
        if (!items) return {};
        Answers out;
        int taken = 0;
        for (int p = kDepotBegin; p < kDepotBegin + kDepotSize; ++p) {
            // Each position is looked up afresh, so erasing an entry does not disturb the walk.
            // Empty cells and types without a definition leave d null and are passed over, as is
            // anything that is not equipment.
            auto it = items->items.find(p);
            const app::ItemDef* d = it == items->items.end() ? nullptr : ItemsFeature::definition(it->second.mTypeID);
            if (!d || d->SubType != app::Const::ITEM_TYPE_EQUIP) continue;
            items->items.erase(it);
            out.push_back(ItemsFeature::changeMessage(*items, p));
            ++taken;
        }
        out.push_back(notice(taken ? "回收了" + std::to_string(taken) + "件装备" : "仓库中没有可回收的装备"));
        return out;
    }

    // ---- Shops ----

    std::optional<Answers> shop(Session& s, Role& r, size_t i, const std::string& action, const Value& body) {
        const ShopDef& def = shops()[i];
        // Reads the balance at the moment of the call, so a purchase must deduct before calling
        // it.
        auto balance = [&](ValueMap more) {
            more["cmd"] = "updateLotteryRecord";
            more["curJiFen"] = r.balances[i];
            return scriptPushBody(def.type, Value(std::move(more)));
        };
        if (action == "fresh") {
            ValueList rows;
            for (const ShopRow& row : def.rows)
                rows.emplace_back(ValueMap{{"id", row.id},         {"name", row.name},         {"typeId", row.typeId},
                                           {"itemNum", row.num},   {"bind", row.bind},         {"needScore", row.price},
                                           {"needId", row.needId}, {"needName", row.needName}});
            ValueList records(mShopRecords[i].begin(), mShopRecords[i].end());
            return Answers{scriptPushBody(def.type, Value(ValueMap{{"cmd", "fresh"}, {"curJiFen", r.balances[i]}, {"exchangeData", rows}})),
                           balance({{"curWorldRecord", records}})};
        }
        if (action == "buy") {
            const int id = body["id"].isNumber() ? body["id"].asInt() : 0;
            auto row = std::find_if(def.rows.begin(), def.rows.end(), [&](const ShopRow& x) { return x.id == id; });
            // An id that is missing, not a number or from another shop finds no row and gets no
            // answer.
            if (row == def.rows.end()) return Answers{};
            if (r.balances[i] < row->price) return Answers{notice(def.lack)};
            Answers out;
            // No points are taken yet. On failure a new list with just the notice goes back, and
            // out is dropped.
            if (!mItems || !mItems->giveToBag(s.role, row->typeId, row->num, out)) return Answers{notice("背包已满")};
            // Row 3 of the first shop costs 150: a new role goes from 200 to 50 points, and a
            // second try gets the lack notice.
            r.balances[i] -= row->price;
            // Buyer and item stay separate values here, unlike the hunt's ready-made markup lines.
            const Value entry(ValueList{Value(s.role), Value(row->name)});
            mShopRecords[i].push_back(entry);
            keepLast(mShopRecords[i], kShopLines);
            out.push_back(notice("兑换成功"));
            out.push_back(balance({{"myRecord", entry}}));
            return out;
        }
        // The god-gear shop's crystals: its own button and the castle screen's request.
        if (i == 1 && (action == "suipian" || action == "suipian2")) {
            r.balances[1] += 100;
            return Answers{notice("获得冰晶x100"), balance({})};
        }
        return std::nullopt;
    }

    // ---- Wheels ----

    std::optional<Answers> wheel(Session& s, Role& r, size_t i, const std::string& action, const Value& body) {
        const WheelDef& def = wheels()[i];
        auto push = [&](ValueMap m) { return scriptPushBody(def.type, Value(std::move(m))); };
        if (action == "getPanelData") {
            ValueList prizes;
            // Listed out of sector order: the screen places each by its index.
            for (int k : {3, 1, 2, 10, 9, 4, 5, 8, 6, 7})
                prizes.emplace_back(ValueMap{{"index", k}, {"id", def.prizes[k - 1]}, {"num", prizeCount(i, k)}});
            return Answers{push({{"cmd", "updateShowItems"}, {"dataTable", prizes}}),
                           push({{"cmd", "updateRecord"}, {"curWorldRecord", lines(mWheelLines[i])}, {"yuTimes", r.wheelDraws[i]}})};
        }
        if (action == "choujiang") {
            // Ten at once need both the wheel's offer and the request's param; the second wheel
            // stays at one draw whatever param says.
            const int n = def.ten && body["param"].truthy() ? 10 : 1;
            // Refused: no spin, so the screen's button comes back by itself.
            if (r.wheelDraws[i] < n) return Answers{notice(n == 10 ? "抽奖次数不足10次" : "抽奖次数不足")};
            // One spin decides the whole batch: ten draws landing on sector 4 of the first wheel
            // give 5 * 10 = 50 pieces of prizes[3].
            const int sector = 1 + int(mRandom() % 10);
            Answers out;
            const int count = prizeCount(i, sector) * n;
            // The prize is given before the wheel starts to turn, and a full bag costs no draw.
            if (!mItems || !mItems->giveToBag(s.role, def.prizes[sector - 1], count, out)) return Answers{notice("背包已满")};
            r.wheelDraws[i] -= n;
            r.unspun[i].push_back(prizeLine(s.role, "转出了", def.prizes[sector - 1], count));
            out.push_back(push({{"cmd", "startRotate"}, {"index", sector}}));
            out.push_back(push({{"cmd", "updateYuTimes"}, {"yuTimes", r.wheelDraws[i]}}));
            return out;
        }
        if (action == "rotateStop") {
            // Copied into the deque that lines takes, then cleared, so a repeated rotateStop adds
            // nothing twice and answers with an empty list.
            std::deque<std::string> fresh(r.unspun[i].begin(), r.unspun[i].end());
            r.unspun[i].clear();
            for (const auto& l : fresh) mWheelLines[i].push_back(l);
            keepLast(mWheelLines[i], kWheelLines);
            // Carries just the new lines, while getPanelData sends the whole record.
            return Answers{push({{"cmd", "updateRecord"}, {"curWorldRecord", lines(fresh)}, {"yuTimes", r.wheelDraws[i]}})};
        }
        // The festival hall's wheel page asks for its draws at every choice, with its event's time.
        if (action == "updateYuTimes")
            return Answers{push({{"cmd", "updateYuTimes"}, {"yuTimes", r.wheelDraws[i]}, {"time", 2 * 86400 + 5}})};
        // A wheel whose token cost is zero has no exchange, so the action falls through to
        // nullopt. The third wheel takes 100 a draw, so its 400 starting tokens buy 4.
        if (action == "duihuan" && def.tokenCost > 0) {
            if (r.tokens[i] < def.tokenCost) return Answers{notice(std::string(def.token) + "不足")};
            r.tokens[i] -= def.tokenCost;
            r.wheelDraws[i] += 1;
            return Answers{notice("兑换成功，抽奖次数+1"), push({{"cmd", "updateYuTimes"}, {"yuTimes", r.wheelDraws[i]}})};
        }
        return std::nullopt;
    }

    // Not owned, and null without an items feature, so each use checks it first.
    ItemsFeature* mItems;
    RoleStore<Role> mRoles;
    std::deque<std::string> mHuntLines;
    std::array<std::deque<Value>, 3> mShopRecords;
    std::array<std::deque<std::string>, 3> mWheelLines;
    // Shared by the hunt and the wheels and started from a fixed seed, so the same sequence of
    // requests after a start gives the same results.
    std::minstd_rand mRandom{66};
};

}  // namespace

// The items feature is looked for among the features passed in, so it must be built earlier and
// live as long as this one.
std::unique_ptr<Feature> makeTreasureFeature(const std::vector<std::unique_ptr<Feature>>& before) {
    return std::make_unique<TreasureFeature>(ItemsFeature::among(before));
}

}  // namespace devserver

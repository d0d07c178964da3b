/*
 * Answers the strengthen, level-transfer and quick-refine requests of the script channel, changing
 * items kept by ItemsFeature and paying from a wallet of its own per role. onScript parses and
 * routes a request; the queries only report costs and bonuses, while the acting methods finish
 * their checks before they take anything, then change the level and push the changed cells and the
 * result. stepOf and transferGold price both the preview and the payment, so the two agree.
 * Without an ItemsFeature every request goes on to the earlier handler.
 */
#include "tools/devserver/forge_feature.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "platform/core/log.h"
#include "platform/core/value.h"
#include "protocol/message_table.h"
#include "src/app/const.h"
#include "tools/devserver/items_feature.h"
#include "tools/devserver/role_store.h"
#include "tools/devserver/scenario.h"
#include "tools/devserver/wire.h"

namespace devserver {

namespace msg = plat::msg;
using plat::ByteArray;
using plat::Value;
using plat::ValueList;
using plat::ValueMap;

namespace {

constexpr int kMaxLevel = 10;       // the strengthen page's last level
constexpr int kMaxTransfer = 20;    // the highest level a transfer moves
constexpr int kDiamondLevel = 7;    // the one transfer level paid in diamonds
// A fixed seed makes the strengthen rolls repeat from one run to the next when the requests come
// in the same order.
constexpr uint32_t kSeed = 46;

// What a role starts with unless a scenario says otherwise. Gold and bound gold are spent
// together; vcoin is spent alone, and vcoinBind is only reported to the client.
struct Wallet {
    double gold = 100000, goldBind = 0;
    int vcoin = 500, vcoinBind = 0;
};

// One strengthen step from `level` to the next.
struct Step {
    int stone, stones;
    double money, vcoin, chance;
};
// From level 4 to 5 this asks for 4 / 3 + 1 = 2 stones, 25000 gold and, for certain success, 50
// diamonds, with a chance of 0.68 otherwise. The chance never drops below 0.1, which matters from
// level 12 on.
Step stepOf(int level) {
    const int next = level + 1;
    return {next <= 10 ? kForgeStone : kForgeStoneHigh, level / 3 + 1, 5000.0 * next, 10.0 * next,
            std::max(0.1, 1.0 - 0.08 * level)};
}

// Level 4 reads +12, +8 and +80; the texts are computed from the level alone, whatever the item
// is.
Value bonusTexts(int level) {
    return Value(ValueList{"攻击+" + std::to_string(3 * level), "防御+" + std::to_string(2 * level),
                           "生命+" + std::to_string(20 * level)});
}

// The rows stand for levels 1 to 7, so level 3 costs 10000; from level 8 on the price is a flat
// 600000. Both callers settle kDiamondLevel in diamonds and do not ask for its gold.
double transferGold(int level) {
    static const double kRows[] = {2000, 5000, 10000, 30000, 100000, 200000, 400000};
    return level <= 7 ? kRows[std::max(level, 1) - 1] : 600000;
}

class ForgeFeature : public Feature {
public:
    explicit ForgeFeature(ItemsFeature* items) : mItems(items), mRandom(kSeed) {}
    const char* name() const override { return "forge"; }

    void addRequests(std::map<uint16_t, RequestFn>& out) override {
        RequestFn before = out.count(msg::cReqPushLuaTable) ? out[msg::cReqPushLuaTable] : RequestFn();
        out[msg::cReqPushLuaTable] = [this, before](Session& session, ByteArray& in) {
            // Reading moves through the request, so the copy is taken first; the earlier handler
            // then gets it from the start.
            ByteArray copy = in;
            std::optional<Answers> own = onScript(session, in);
            // An empty list counts as handled; only nullopt reaches the earlier handler.
            if (own || !before) return own.value_or(Answers{});
            return before(session, copy);
        };
    }

    // The wallet is reset first, so a kind of money the scenario leaves out has its default:
    // without a gold entry the role holds 100000.
    void useScenario(const Scenario& s) override {
        Wallet& w = mWallets.of(s.role.name);
        w = Wallet{};
        for (const auto& [kind, amount] : s.money) {
            if (kind == kGold) w.gold = double(amount);
            if (kind == kGoldBind) w.goldBind = double(amount);
            if (kind == kDiamonds) w.vcoin = int(amount);
            if (kind == kDiamondsBind) w.vcoinBind = int(amount);
        }
    }

private:
    // The answers to a forge or refine request; nullopt passes it on.
    std::optional<Answers> onScript(Session& s, ByteArray& in) {
        const std::string path = in.readString();
        const std::string text = in.readString();
        // isShort is asked after both reads, since it tells whether they ran past the end of the
        // request.
        if (in.isShort() || (path != kForgeScript && path != kRefineScript)) return std::nullopt;
        auto body = Value::fromJson(text);
        ItemsFeature::RoleItems* r = mItems ? mItems->roleItems(s.role) : nullptr;
        if (!body || !body->isMap() || !r) return std::nullopt;
        const std::string action = (*body)["actionid"].toString();
        const Value& p = (*body)["params"];
        Answers out;
        if (path == kRefineScript) {
            if (action != "quickXilian") return std::nullopt;
            // Gets the whole table, because this request has its fields at the top level and not
            // under params.
            quickXilian(s, *r, *body, out);
        } else if (action == "curQiangHuaEquip") {
            // Without a whole-number pos the request is still taken as handled, and nothing is
            // sent.
            if (auto pos = intOf(p["pos"])) out.push_back(qiangHua(*r, *pos));
        } else if (action == "startQiangHua") {
            startQiangHua(s, *r, p, out);
        } else if (action == "reqBuyData") {
            out.push_back(shopData());
        } else if (action == "curJiChengEquip") {
            if (auto pos = intOf(p["pos"])) transferCost(s, *r, *pos, out);
        } else if (action == "reqNewLevelShow") {
            const int level = intOf(p["level"]).value_or(0);
            out.push_back(push({{"cmd", "updateNewValue"}, {"newTable", bonusTexts(std::clamp(level, 0, kMaxTransfer))}}));
        } else if (action == "startJiCheng") {
            startJiCheng(s, *r, p, out);
        } else {
            return std::nullopt;
        }
        return out;
    }

    // Accepts whole numbers up to a million either way; 3.5, the string "3" or a missing field
    // gives nullopt. The bound keeps the conversion to int in range.
    static std::optional<int> intOf(const Value& v) {
        if (!v.isNumber() || std::floor(v.asNumber()) != v.asNumber() || std::fabs(v.asNumber()) > 1e6) return std::nullopt;
        return v.asInt();
    }
    static ByteArray push(ValueMap body) { return scriptPushBody("PanelDuanZao", Value(std::move(body))); }

    // The pointer leads into the role's own items, so writing through it changes the stored item;
    // it is invalid once that cell is erased.
    app::NetItem* itemAt(ItemsFeature::RoleItems& r, int pos) {
        auto it = r.items.find(pos);
        return it == r.items.end() ? nullptr : &it->second;
    }
    // Counts bag cells only, leaving out worn pieces at negative positions. The filter has to
    // match the one in take, or a passed check could be followed by too few items taken.
    static int owned(const ItemsFeature::RoleItems& r, int type) {
        int n = 0;
        for (const auto& [pos, item] : r.items)
            if (pos >= 0 && pos < ItemsFeature::kBagCells && item.mTypeID == type) n += item.mNumber;
        return n;
    }
    // Takes `num` of a type out of the bag; the changed cells.
    static std::vector<int> take(ItemsFeature::RoleItems& r, int type, int num) {
        std::vector<int> changed;
        // Drains cells one after another: taking 4 from stacks of 3 and 5 erases the first, leaves
        // 4 in the second and returns both cells. If the bag holds less, it takes what there is
        // without a sign of failure, so callers check owned first.
        for (auto it = r.items.begin(); it != r.items.end() && num > 0;) {
            if (it->first < 0 || it->first >= ItemsFeature::kBagCells || it->second.mTypeID != type) {
                ++it;
                continue;
            }
            const int used = std::min(num, it->second.mNumber);
            num -= used;
            changed.push_back(it->first);
            it->second.mNumber -= used;
            // An emptied cell is erased, and erase hands back the next iterator, as the old one is
            // no longer valid.
            it = it->second.mNumber <= 0 ? r.items.erase(it) : std::next(it);
        }
        return changed;
    }
    // Bound gold pays first.
    static bool payGold(Wallet& w, double cost) {
        // The sum is checked before anything is touched, so false leaves the wallet unchanged. A
        // cost of 5000 with 2000 bound and 4000 free gold leaves 0 bound and 1000 free.
        if (w.gold + w.goldBind < cost) return false;
        const double fromBind = std::min(w.goldBind, cost);
        w.goldBind -= fromBind;
        w.gold -= cost - fromBind;
        return true;
    }
    // The fields have no names in the message, so their order and widths must stay as they are.
    static ByteArray money(const Wallet& w) {
        ByteArray b = reply(msg::cNotifyGameMoneyChange);
        b.writeDouble(w.gold);
        b.writeDouble(w.goldBind);
        b.writeInt(w.vcoin);
        b.writeInt(w.vcoinBind);
        b.writeDouble(0);
        b.writeInt(0);
        b.writeDouble(0);
        b.writeInt(0);
        return b;
    }

    // An empty position is shown as level 0, with the price of the first step. At kMaxLevel the
    // stone, gold and diamond costs are sent as 0.
    ByteArray qiangHua(ItemsFeature::RoleItems& r, int pos) {
        const app::NetItem* item = itemAt(r, pos);
        const int level = item ? item->mLevel : 0;
        const Step st = stepOf(level);
        const bool max = level >= kMaxLevel;
        ValueMap t{{"level", level},
                   {"chipTypeId", st.stone},
                   {"chipNum", max ? 0 : st.stones},
                   {"ownNum", owned(r, st.stone)},
                   {"needMoney", max ? 0.0 : st.money},
                   {"needVcion", max ? 0.0 : st.vcoin},
                   {"winPro", st.chance},
                   {"curValues", bonusTexts(level)},
                   {"nextValues", bonusTexts(std::min(level + 1, kMaxTransfer))},
                   {"yangLev", 0},
                   {"maxUp", 0}};
        return push({{"cmd", "updateQiangHua"}, {"dataTable", Value(std::move(t))}});
    }

    // A failed roll costs the stones and gold but leaves the level as it was. Every refusal comes
    // before the first payment, so it costs nothing.
    void startQiangHua(Session& s, ItemsFeature::RoleItems& r, const Value& p, Answers& out) {
        auto pos = intOf(p["pos"]);
        app::NetItem* item = pos ? itemAt(r, *pos) : nullptr;
        if (!item) return out.push_back(notice("请先放入需要强化的装备"));
        if (item->mLevel >= kMaxLevel) return out.push_back(notice("该装备已强化到最高等级"));
        const Step st = stepOf(item->mLevel);
        Wallet& w = mWallets.of(s.role);
        const bool certain = p["flag1"].isBool() && p["flag1"].asBool();
        // The diamonds buy certainty on top of the stones and gold; they do not replace them.
        if (certain && w.vcoin < st.vcoin) return out.push_back(notice("钻石不足"));
        if (owned(r, st.stone) < st.stones) return out.push_back(notice("强化石不足"));
        if (w.gold + w.goldBind < st.money) return out.push_back(notice("金币不足"));
        // The result can be ignored because the line above has checked the same sum.
        payGold(w, st.money);
        if (certain) w.vcoin -= int(st.vcoin);
        for (int cell : take(r, st.stone, st.stones)) out.push_back(ItemsFeature::changeMessage(r, cell));
        // A certain success skips the roll and so does not advance the random sequence.
        const bool won = certain || std::uniform_real_distribution<double>(0, 1)(mRandom) < st.chance;
        if (won) {
            ++item->mLevel;
            out.push_back(ItemsFeature::changeMessage(r, *pos));
        }
        out.push_back(money(w));
        out.push_back(push({{"cmd", won ? "qiangHuaSucceed" : "qiangHuaFailed"}}));
        // Built after the level has changed, so the panel shows the price of the next attempt.
        out.push_back(qiangHua(r, *pos));
        plat::log::debug("devserver forge: " + s.role + (won ? " strengthens " : " fails on ") + std::to_string(*pos));
    }

    static ByteArray shopData() {
        ValueList rows = {Value(ValueMap{{"name", "强化石"}, {"vcion", 10}, {"id", kForgeStone}, {"MoneyKind", 102}, {"storeId", 1}}),
                          Value(ValueMap{{"name", "高级强化石"}, {"vcion", 50}, {"id", kForgeStoneHigh}, {"MoneyKind", 102}, {"storeId", 2}})};
        return push({{"cmd", "senderShopData"}, {"data", Value(std::move(rows))}});
    }

    // Level 3 shows 10000 gold and no diamonds, level 7 shows 70 diamonds and no gold, and an
    // empty position or level 0 shows no cost.
    void transferCost(Session& s, ItemsFeature::RoleItems& r, int pos, Answers& out) {
        const app::NetItem* item = itemAt(r, pos);
        const int level = item ? std::min(item->mLevel, kMaxTransfer) : 0;
        const bool diamonds = level == kDiamondLevel;
        ValueMap t{{"needMoney", diamonds || level <= 0 ? 0.0 : transferGold(level)},
                   {"needVcion", diamonds ? 10 * level : 0},
                   {"vcion", mWallets.of(s.role).vcoin},
                   {"oldValues", bonusTexts(level)}};
        out.push_back(push({{"cmd", "updateTransfer"}, {"dataTable", Value(std::move(t))}}));
    }

    void startJiCheng(Session& s, ItemsFeature::RoleItems& r, const Value& p, Answers& out) {
        auto oldPos = intOf(p["oldPos"]), newPos = intOf(p["newPos"]);
        app::NetItem* from = oldPos ? itemAt(r, *oldPos) : nullptr;
        app::NetItem* to = newPos ? itemAt(r, *newPos) : nullptr;
        // The type ids must match what the cells hold now, which catches a client whose view of
        // the bag is out of date. A missing id is nullopt and equals no type, so it is refused
        // too.
        if (!from || !to || from == to || intOf(p["oldTypeid"]) != from->mTypeID || intOf(p["newTypeid"]) != to->mTypeID)
            return out.push_back(notice("请放入原始装备和新装备"));
        if (from->mLevel <= 0) return out.push_back(notice("原始装备强化等级需大于0"));
        if (to->mLevel != 0) return out.push_back(notice("目标装备强化等级必须为0"));
        const app::ItemDef* a = ItemsFeature::definition(from->mTypeID);
        const app::ItemDef* b = ItemsFeature::definition(to->mTypeID);
        // An item without a definition is refused here as well, before its equip type is read.
        if (!a || !b || a->mEquipType != b->mEquipType) return out.push_back(notice("只能在同类装备之间继承"));
        const int level = std::min(from->mLevel, kMaxTransfer);
        Wallet& w = mWallets.of(s.role);
        if (level == kDiamondLevel) {
            if (w.vcoin < 10 * level) return out.push_back(notice("钻石不足"));
            // Only unbound diamonds pay. In the gold branch payGold both checks and charges, so
            // any new refusal belongs above this block.
            w.vcoin -= 10 * level;
        } else if (!payGold(w, transferGold(level))) {
            return out.push_back(notice("金币不足"));
        }
        to->mLevel = from->mLevel;
        from->mLevel = 0;
        out.push_back(ItemsFeature::changeMessage(r, *oldPos));
        out.push_back(ItemsFeature::changeMessage(r, *newPos));
        out.push_back(money(w));
        out.push_back(push({{"cmd", "successTransfer"}}));
        plat::log::debug("devserver forge: " + s.role + " moves level " + std::to_string(level));
    }

    // Works on worn pieces only, which sit at negative positions; a bag cell gets the same notice
    // as an empty slot. One scroll is used up, and the level is set straight to the requested one
    // without a roll.
    void quickXilian(Session& s, ItemsFeature::RoleItems& r, const Value& body, Answers& out) {
        auto pos = intOf(body["pos"]), level = intOf(body["nextlevel"]), scroll = intOf(body["id"]);
        app::NetItem* worn = pos && *pos < 0 ? itemAt(r, *pos) : nullptr;
        if (!worn || !level || !scroll) return out.push_back(notice("该部位没有装备道具"));
        if (owned(r, *scroll) <= 0) return out.push_back(notice("没有可用的强化卷轴"));
        // Checked before the scroll is taken, so a request that would not raise the level costs
        // nothing.
        if (worn->mLevel >= *level) return out.push_back(notice("该部位强化等级已不低于" + std::to_string(*level) + "级"));
        for (int cell : take(r, *scroll, 1)) out.push_back(ItemsFeature::changeMessage(r, cell));
        // A request for level 25 ends at 20, and the notice below names the level actually
        // reached.
        worn->mLevel = std::clamp(*level, 0, kMaxTransfer);
        out.push_back(ItemsFeature::changeMessage(r, *pos));
        out.push_back(notice("洗炼成功，强化等级提升至" + std::to_string(worn->mLevel) + "级"));
        plat::log::debug("devserver forge: " + s.role + " refines " + std::to_string(*pos));
    }

    ItemsFeature* mItems;
    std::mt19937 mRandom;
    RoleStore<Wallet> mWallets;
};

}  // namespace

// Only features already in the list are searched, so the items feature has to be created first.
// The list keeps ownership; the forge holds a plain pointer that must not outlive it.
std::unique_ptr<Feature> makeForgeFeature(const std::vector<std::unique_ptr<Feature>>& before) {
    ItemsFeature* items = nullptr;
    for (const auto& f : before)
        if (auto* i = dynamic_cast<ItemsFeature*>(f.get())) items = i;
    return std::make_unique<ForgeFeature>(items);
}

}  // namespace devserver

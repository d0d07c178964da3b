/*
 * Runs synthesis, item composition and the furnace on the role's items held by ItemsFeature, with
 * rebirth, fragment pools and bound currency kept here. A script request is routed by path; one
 * that gets no answer goes to the handler registered earlier. Bag changes go through take() and
 * give(), which edit the cells and queue a message per change, and the panel data is built
 * afterwards so its counts are current. ItemsFeature must come earlier in the feature list, or no
 * request is answered here.
 */
#include "tools/devserver/crafting_feature.h"

#include <algorithm>
#include <array>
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

namespace {

using plat::ByteArray;
using plat::Value;
using plat::ValueList;
using plat::ValueMap;
namespace msg = plat::msg;
namespace C = app::Const;

constexpr int kQuiet = 100;  // an item change the client shows without a flyer
// Rebirth level from which the third synthesis page can be used.
constexpr int kRebirthOpens = 5;
// The tiers of a slot use consecutive type ids from firstTier, for example 61001 to 61005.
constexpr int kTiers = 5;
constexpr int kFragmentsPerBuy = 10;
// Fixed, so the same series of synthesis requests gives the same outcomes after a restart.
constexpr uint32_t kChanceSeed = 48;

app::ItemDef item(int type, const char* name, int subType, int stack, int quality = 0) {
    app::ItemDef d;
    d.mTypeID = type;
    d.mName = name;
    d.SubType = subType;
    d.mStackMax = stack;
    d.mIconID = type;  // its own picture
    d.mCanPush = 1;
    // The quality is carried in the equip level field, also for materials.
    d.mEquipLevel = quality;
    return d;
}

// The furnace's slots: worn position, the first tier's type and the attribute each tier
// raises.
struct FurnaceSlot {
    int position, firstTier;
    // Pointers to the attribute members a tier raises; null entries are unused and skipped when
    // the definitions are built.
    int app::ItemDef::*fields[3];
};
// The order is shared: index 0 to 3 also selects the name in kTierNames and the pool in CraftRole,
// and the panel's tab is the index plus 1.
const std::array<FurnaceSlot, 4>& furnaceSlots() {
    static const std::array<FurnaceSlot, 4> slots = {{
        {C::ITEM_JADE_PENDANT_POSITION, 61001, {&app::ItemDef::mMaxHp, nullptr, nullptr}},
        {C::ITEM_SHIELD_POSITION, 62001, {&app::ItemDef::mACMax, &app::ItemDef::mMACMax, nullptr}},
        {C::ITEM_DRAGON_HEART_POSITION, 63001, {&app::ItemDef::mDCMax, &app::ItemDef::mMCMax, &app::ItemDef::mSCMax}},
        {C::ITEM_WOLFANG_POSITION, 64001, {&app::ItemDef::mBaojiPres, &app::ItemDef::mBaojiProb, nullptr}},
    }};
    return slots;
}
const char* const kTierNames[4] = {"玉佩", "护盾", "龙心", "狼牙"};

// Synthesis: three categories, each of one material and three recipes. The first
// material and the commonest recipes' are the default bag's ore, so every role sees counts.
struct Category {
    // The first three values go to the client as they are; material is the type that synthesis
    // counts and takes from the bag.
    const char* str;
    int typeId, equipType, material;
};
constexpr Category kCategories[] = {
    {"16转龍装合成", 4101, 11, 40001001}, {"90级装备合成", 4102, 21, 50002}, {"95级装备合成", 4103, 22, 50003}};
// The three rows of each page give these same results, whatever the category.
constexpr int kComposeResults[] = {51001, 51002, 51003};

// Item composition: recipes by tab and group.
struct HeChengRecipe {
    int id, tab;
    const char* group;  // one group comes as a numeric text
    int target;
    std::array<std::pair<int, int>, 3> needs;  // (type, count); type 0: no material
};
const std::vector<HeChengRecipe>& heChengRecipes() {
    // Group "2" and the quoted "2" in tab 1 are the same group in two forms, one sent as a number
    // and one as text. Unused needs stay at type 0 and count 0.
    static const std::vector<HeChengRecipe> recipes = {
        {101, 1, "1", 50102, {{{40001001, 5}, {0, 0}, {0, 0}}}},
        {102, 1, "1", 50103, {{{50102, 3}, {50104, 1}, {0, 0}}}},
        {103, 1, "2", 50103, {{{40001001, 10}, {50102, 2}, {50104, 1}}}},
        {104, 1, "\"2\"", 50105, {{{40001001, 4}, {50104, 2}, {0, 0}}}},
        {105, 1, "3", 50105, {{{50103, 1}, {50104, 3}, {0, 0}}}},
        {201, 2, "1", 25010002, {{{25010001, 3}, {0, 0}, {0, 0}}}},
        {202, 2, "2", 25060002, {{{25060001, 3}, {50104, 1}, {0, 0}}}},
        {301, 3, "1", 51002, {{{51001, 2}, {50101, 20}, {0, 0}}}},
    };
    return recipes;
}

Value groupOf(const HeChengRecipe& r) {
    // Quotes inside the string mark a group sent as text: they are stripped and the rest stays a
    // string. Anything else must be a number, because std::stod throws on other text, and front()
    // needs a non-empty string.
    const std::string g = r.group;
    return g.front() == '"' ? Value(g.substr(1, g.size() - 2)) : Value(std::stod(g));
}

struct CraftRole {
    int rebirth = 0;
    // Furnace fragments by slot, in the order of furnaceSlots. They are kept here and not in the
    // bag.
    std::array<long long, 4> pools{{30, 25, 40, 8}};
    // Bound currency is kept here, while the unbound vcoin belongs to RoleItems, so a money
    // message needs both.
    long long vcoinBind = 0;
};

// Describes what the position holds now, so call it after the change. For a cell no longer in the
// map it sends a default item with the position set.
ByteArray itemChange(const ItemsFeature::RoleItems& r, int pos) {
    ByteArray b = reply(msg::cNotifyItemChange);
    app::NetItem empty;
    empty.position = pos;
    auto it = r.items.find(pos);
    const app::NetItem& n = it == r.items.end() ? empty : it->second;
    // The order of these writes is the message layout; the zeros that follow hold the places of
    // fields not used here.
    for (int v : {pos, n.mTypeID, n.mDuraMax, n.mDuration, n.mItemFlags, n.mLevel, n.mNumber}) b.writeInt(v);
    for (int k = 0; k < 13; ++k) b.writeShort(0);
    b.writeInt(kQuiet);
    b.writeShort(0);
    b.writeShort(0);
    b.writeInt(0);
    b.writeShort(0);
    b.writeShort(0);
    for (int v : {0, 0, n.mZLevel, 0}) b.writeInt(v);
    return b;
}

class CraftingFeature : public Feature {
public:
    // Keeps a plain pointer and does not own it: the items feature has to live as long as this
    // one. Null is allowed and makes onScript answer nothing.
    explicit CraftingFeature(ItemsFeature* items) : mItems(items) {}
    const char* name() const override { return "crafting"; }

    void addRequests(std::map<uint16_t, RequestFn>& out) override {
        RequestFn before = out.count(msg::cReqPushLuaTable) ? out[msg::cReqPushLuaTable] : RequestFn();
        out[msg::cReqPushLuaTable] = [this, before](Session& session, ByteArray& in) {
            // Kept unread, because onScript consumes the message before it is known whether the
            // earlier handler is needed.
            ByteArray copy = in;
            Answers own = onScript(session, in);
            if (!own.empty() || !before) return own;
            return before(session, copy);
        };
    }
    void useScenario(const Scenario& s) override {
        CraftRole& r = mRoles.of(s.role.name);
        // Written straight into the role's state, so it replaces the rebirth level even for a
        // known role. The bound currency changes just when the scenario names it.
        r.rebirth = s.rebirth;
        if (s.money.count(kDiamondsBind)) r.vcoinBind = s.money.at(kDiamondsBind);
    }

private:
    Answers onScript(Session& session, ByteArray& in) {
        const std::string path = in.readString(), text = in.readString();
        if (in.isShort()) return {};
        auto body = Value::fromJson(text);
        ItemsFeature::RoleItems* items = mItems ? mItems->roleItems(session.role) : nullptr;
        // Without a readable map or the role's items there is nothing to craft with; the empty
        // answer passes the request on.
        if (!body || !body->isMap() || !items) return {};
        const std::string action = body->get("actionid").toString();
        CraftRole& role = mRoles.of(session.role);
        if (path == "gui.PanelCompose.handlePanelData") return compose(session, *items, role, action, *body);
        if (path == "gui.PanelHeCheng.handlePanelData") return heCheng(session, *items, action, *body);
        if (path == "gui.PanelFurnace.onPanelData") return furnace(session, *items, role, action, *body);
        return {};
    }

    // Counts the bag cells from 0 up to kBagCells. Items at other positions do not count as
    // material, and take() uses the same range, so a passed check means the amount can be taken.
    static long long owned(const ItemsFeature::RoleItems& r, int type) {
        long long n = 0;
        for (const auto& [pos, it] : r.items)
            if (pos >= 0 && pos < ItemsFeature::kBagCells && it.mTypeID == type) n += it.mNumber;
        return n;
    }
    // Takes `count` of a type from the bag; the changed cells go to `out`.
    static void take(ItemsFeature::RoleItems& r, int type, long long count, Answers& out) {
        for (auto it = r.items.begin(); it != r.items.end() && count > 0;) {
            // Saved before the erase below, which ends the life of the iterator's entry; the
            // change message still needs the position.
            const int pos = it->first;
            if (pos < 0 || pos >= ItemsFeature::kBagCells || it->second.mTypeID != type) {
                ++it;
                continue;
            }
            const long long used = std::min<long long>(count, it->second.mNumber);
            count -= used;
            it->second.mNumber -= int(used);
            // erase() returns the next entry, so the loop goes on without touching the removed
            // one. Taking 5 from cells of 3 and 10 removes the first and leaves 8 in the second.
            it = it->second.mNumber <= 0 ? r.items.erase(it) : std::next(it);
            out.push_back(itemChange(r, pos));
        }
    }
    // Returns false when the bag had no room for the whole count; what did fit stays in the bag.
    static bool give(ItemsFeature::RoleItems& r, int type, int count, Answers& out) {
        // A type that craftingItems() does not list stacks to 1, so each piece would take its own
        // cell.
        int stack = 1;
        for (const auto& d : craftingItems())
            if (d.mTypeID == type) stack = std::max(1, d.mStackMax);
        // Started stacks are filled before empty cells are used. With a stack of 99, giving 10 to
        // a cell of 95 fills it to 99 and puts 6 in a new cell.
        for (auto& [pos, it] : r.items)
            if (count > 0 && pos >= 0 && pos < ItemsFeature::kBagCells && it.mTypeID == type && it.mNumber < stack) {
                const int add = std::min(count, stack - it.mNumber);
                it.mNumber += add;
                count -= add;
                out.push_back(itemChange(r, pos));
            }
        for (int pos = 0; pos < ItemsFeature::kBagCells && count > 0; ++pos) {
            if (r.items.count(pos)) continue;
            app::NetItem n;
            n.position = pos;
            n.mTypeID = type;
            n.mNumber = std::min(count, stack);
            n.mDuraMax = n.mDuration = 100;
            count -= n.mNumber;
            r.items[pos] = n;
            out.push_back(itemChange(r, pos));
        }
        return count == 0;
    }

    // ---- Synthesis ----
    Value composePage(const ItemsFeature::RoleItems& r, const CraftRole& role, int page) const {
        const Category& c = kCategories[std::clamp(page, 1, 3) - 1];
        const long long have = owned(r, c.material);
        ValueList rows;
        // The last amount follows the bag: 7 owned asks for 8. startCom builds the page again to
        // read its price, so that recipe stays out of reach there too.
        const long long needs[] = {2, 4, have + 1};  // the last one is always one short
        // The row id is page * 10 + k + 1, so page 2 has 21, 22 and 23. compose() undoes this sum
        // to find the row.
        for (int k = 0; k < 3; ++k)
            rows.push_back(ValueMap{{"id", page * 10 + k + 1},
                                    {"info", std::string(kTierNames[k % 4]) + "精华X" + std::to_string(needs[k])},
                                    {"needNum", double(needs[k])},
                                    {"num", double(have)},
                                    {"typeId", kComposeResults[k]}});
        Value out(ValueMap{{"cmd", "getComposeData"}, {"rightData", rows}});
        if (page == 3 && role.rebirth < kRebirthOpens) out.set("notice", "转生等级达到5级开启功能");
        return out;
    }

    Answers compose(Session& s, ItemsFeature::RoleItems& r, const CraftRole& role, const std::string& action,
                    const Value& body) {
        // Values outside the range go to the nearest page, which also keeps the index into
        // kCategories valid.
        const int page = std::clamp(body["page"].asInt(), 1, 3);
        if (action == "reqTabView") {
            ValueList left;
            for (const Category& c : kCategories)
                left.push_back(ValueMap{{"str", c.str}, {"typeId", c.typeId}, {"equipType", c.equipType}});
            return {scriptPushBody("PanelCompose", Value(ValueMap{{"cmd", "getComposeData"}, {"leftData", left},
                                                                  {"serverDay", 12}}))};
        }
        if (action == "reqPageData") return {scriptPushBody("PanelCompose", composePage(r, role, page))};
        if (action != "startCom") return {};
        // Id 22 on page 2 gives k = 1. An id of another page falls outside 0 to 2, as 11 on page 2
        // gives -10, and is refused.
        const int id = body["id"].asInt(), k = id - page * 10 - 1;
        if (k < 0 || k > 2) return {notice("没有这个配方")};
        const Category& c = kCategories[page - 1];
        // Read back from the page data, so the price charged is the price shown. at1 counts from
        // 1, hence k + 1.
        const long long need = Value(composePage(r, role, page)["rightData"].at1(k + 1))["needNum"].asInt64();
        if (page == 3 && role.rebirth < kRebirthOpens) return {notice("转生等级达到5级开启功能")};
        if (owned(r, c.material) < need) return {notice("合成材料不足")};
        Answers out;
        // Taken before the chance is drawn, so a failure costs the material, as the notice below
        // says.
        take(r, c.material, need, out);
        // flag2 makes success certain and skips the draw; otherwise flag1 raises the chance from
        // 0.3 to 0.5.
        const bool lucky = body["flag2"].asBool() || std::bernoulli_distribution(body["flag1"].asBool() ? 0.5 : 0.3)(mChance);
        if (lucky) give(r, kComposeResults[k], 1, out);
        out.push_back(notice(lucky ? "合成成功" : "合成失败，材料已扣除"));
        // Built after the bag changed, so the counts on the page are the new ones.
        out.push_back(scriptPushBody("PanelCompose", composePage(r, role, page)));
        plat::log::info("devserver: " + s.role + " synthesis " + std::to_string(id) + (lucky ? " succeeded" : " failed"));
        return out;
    }

    // ---- Item composition ----
    static const HeChengRecipe* heChengRecipe(int id) {
        for (const auto& r : heChengRecipes())
            if (r.id == id) return &r;
        return nullptr;
    }

    Answers heCheng(Session& s, ItemsFeature::RoleItems& r, const std::string& action, const Value& body) {
        if (action == "getData") {
            // A tab without recipes still gets a reply, with an empty list.
            const int tab = body["tab"].asInt();
            ValueList data;
            for (const auto& h : heChengRecipes()) {
                if (h.tab != tab) continue;
                Value row(ValueMap{{"id", h.id}, {"targetid", h.target}, {"type2", groupOf(h)}});
                for (int k = 0; k < 3; ++k) {
                    row.set("needid" + std::to_string(k + 1), h.needs[k].first);
                    row.set("neednum" + std::to_string(k + 1), h.needs[k].second);
                }
                data.push_back(row);
            }
            return {scriptPushBody("PanelHeCheng", Value(ValueMap{{"cmd", "getData"}, {"data", data}}))};
        }
        // The detail request names the recipe in "id", the other actions in "key". An unknown
        // recipe returns an empty answer, which passes the request on.
        const HeChengRecipe* h = heChengRecipe(action == "get_item_data" ? body["id"].asInt() : body["key"].asInt());
        if (!h) return {};
        if (action == "get_item_data") return {scriptPushBody("PanelHeCheng", itemData(r, *h))};
        if (action != "startHeCheng") return {};
        // The cap keeps count * num small and lets num fit the int that give() takes. Zero and
        // negative numbers end as 0 and are refused next.
        const long long num = std::clamp<long long>(body["num"].asInt64(), 0, 999);
        if (num < 1 || num > itemData(r, *h)["max_num"].asInt64()) return {notice("合成材料不足")};
        Answers out;
        for (const auto& [type, count] : h->needs)
            if (type > 0) take(r, type, count * num, out);
        // Given after the materials are gone, so cells they emptied can hold the result.
        give(r, h->target, int(num), out);
        out.push_back(notice("合成成功"));
        out.push_back(scriptPushBody("PanelHeCheng", itemData(r, *h)));
        plat::log::info("devserver: " + s.role + " composed " + std::to_string(num) + " of " + std::to_string(h->id));
        return out;
    }

    // How many of each material the bag holds, and how many the recipe can make at once.
    static Value itemData(const ItemsFeature::RoleItems& r, const HeChengRecipe& h) {
        long long most = 999999;
        Value out(ValueMap{{"cmd", "get_item_data"}});
        for (int k = 0; k < 3; ++k) {
            // Skipping unused needs also avoids a division by their count of 0.
            if (h.needs[k].first <= 0) continue;
            const long long have = owned(r, h.needs[k].first);
            // The scarcest material decides. Recipe 102 needs 3 and 1: with 7 and 5 in the bag
            // that is min(2, 5) = 2 at once.
            most = std::min(most, have / h.needs[k].second);
            out.set("num" + std::to_string(k + 1), double(have));
        }
        out.set("max_num", double(most));
        return out;
    }

    // ---- Furnace ----
    static int tierOf(const ItemsFeature::RoleItems& r, int slot) {
        auto it = r.items.find(furnaceSlots()[slot].position);
        // Nothing worn is tier 0; type 61003 in the first slot is 61003 - 61001 + 1 = 3. This
        // relies on the position holding one of the slot's own tier items.
        return it == r.items.end() ? 0 : it->second.mTypeID - furnaceSlots()[slot].firstTier + 1;
    }
    // Fragments for the step up from this tier: 5 from nothing, then 10, 20, 30 and 40.
    static long long costOf(int tier) { return tier == 0 ? 5 : 10LL * tier; }

    Value fresh(const ItemsFeature::RoleItems& r, const CraftRole& role, int slot, bool up) const {
        const FurnaceSlot& f = furnaceSlots()[slot];
        const int tier = tierOf(r, slot);
        ValueList ids;
        for (int k = 0; k < kTiers; ++k) ids.push_back(ValueMap{{"id", f.firstTier + k}});
        const long long need = costOf(tier);
        // An id of 0 stands for no item: curId before the first tier, nextId after the last. At
        // tier 2 in the first slot they are 61002 and 61003. At tier 5 breath is false however
        // full the pool is.
        Value out(ValueMap{{"cmd", "fresh"},
                           {"curId", tier ? f.firstTier + tier - 1 : 0},
                           {"nextId", tier < kTiers ? f.firstTier + tier : 0},
                           {"needNum", double(need)},
                           {"stonePool", double(role.pools[slot])},
                           {"ids", ids},
                           {"breath", tier < kTiers && role.pools[slot] >= need},
                           {"up", up}});
        // Both shop lists go out for each slot. Their prices and storeId values are repeated as
        // plain numbers in furnace(), so change the two places together.
        ValueList heart, fang;
        heart.push_back(ValueMap{{"id", 65003}, {"name", "龙心碎片"}, {"money", 20}, {"MoneyKind", 102}, {"storeId", 1}});
        heart.push_back(ValueMap{{"id", 65003}, {"name", "龙心碎片(绑)"}, {"money", 20}, {"MoneyKind", 103}, {"storeId", 2}});
        fang.push_back(ValueMap{{"id", 65004}, {"name", "狼牙碎片"}, {"money", 30}, {"MoneyKind", 102}, {"storeId", 3}});
        out.set("longxinShop", heart);
        out.set("langyaShop", fang);
        return out;
    }

    // Joins the two purses, vcoin from the items and vcoinBind from the craft state. The caps keep
    // both within an int.
    ByteArray money(const ItemsFeature::RoleItems& r, const CraftRole& role) const {
        ByteArray b = reply(msg::cNotifyGameMoneyChange);
        b.writeDouble(double(r.money));
        b.writeDouble(0);
        b.writeInt(int(std::min<long long>(r.vcoin, 2000000000)));
        b.writeInt(int(std::min<long long>(role.vcoinBind, 2000000000)));
        b.writeDouble(0);
        b.writeInt(0);
        b.writeDouble(0);
        b.writeInt(0);
        return b;
    }

    Answers furnace(Session& s, ItemsFeature::RoleItems& r, CraftRole& role, const std::string& action,
                    const Value& body) {
        const Value& param = body["param"];
        // "fresh" carries its tab in the body, the other actions as the first entry of param. The
        // range check after it guards the slot arrays.
        const int tab = action == "fresh" ? body["tab"].asInt() : param.at1(1).asInt();
        if (tab < 1 || tab > 4) return {};
        const int slot = tab - 1;
        if (action == "fresh") return {money(r, role), scriptPushBody("PanelFurnace", fresh(r, role, slot, false))};
        if (action == "upgrade") {
            const int tier = tierOf(r, slot);
            if (tier >= kTiers) return {notice("已达到最高等级")};
            if (role.pools[slot] < costOf(tier)) return {notice(std::string(kTierNames[slot]) + "碎片不足")};
            // The cost is read from the old tier, before the new item goes on. A new role's first
            // pool of 30 pays 5 and 10, and the 15 left are short of the 20 for tier 3.
            role.pools[slot] -= costOf(tier);
            app::NetItem n;
            n.position = furnaceSlots()[slot].position;
            // The current tier is also the offset of the next one: from tier 2, firstTier + 2 is
            // the third item. It replaces the worn item at the same position.
            n.mTypeID = furnaceSlots()[slot].firstTier + tier;
            n.mNumber = 1;
            n.mDuraMax = n.mDuration = 100;
            r.items[n.position] = n;
            plat::log::info("devserver: " + s.role + " furnace slot " + std::to_string(tab) + " tier " + std::to_string(tier + 1));
            return {itemChange(r, n.position), scriptPushBody("PanelFurnace", fresh(r, role, slot, true))};
        }
        if (action != "buy" || (tab != 3 && tab != 4)) return {};
        const int store = param.at1(2).asInt();
        const bool bound = store == 2;
        // Price per purchase by tab: store 1 or 2 belongs to tab 3, store 3 to tab 4; other pairs
        // are not answered.
        const long long price = tab == 3 ? 20 : 30;
        if ((tab == 3 && store != 1 && store != 2) || (tab == 4 && store != 3)) return {};
        // A reference, so the subtraction reaches the purse that was chosen: bound currency for
        // store 2, the items' vcoin for the others.
        long long& wallet = bound ? role.vcoinBind : r.vcoin;
        if (wallet < price) return {notice("钻石不足，请前往充值")};
        wallet -= price;
        role.pools[slot] += kFragmentsPerBuy;
        return {money(r, role), notice("购买成功"), scriptPushBody("PanelFurnace", fresh(r, role, slot, false))};
    }

    ItemsFeature* mItems = nullptr;
    RoleStore<CraftRole> mRoles;
    std::mt19937 mChance{kChanceSeed};
};

}  // namespace

const std::vector<app::ItemDef>& craftingItems() {
    // Built once on the first call and shared after that. give() looks up stack sizes here, so a
    // new crafting result needs an entry to stack above 1.
    static const std::vector<app::ItemDef> defs = [] {
        std::vector<app::ItemDef> v = {
            item(50002, "90级装备精华", C::ITEM_TYPE_MATERIAL, 99, 2),
            item(50003, "95级装备精华", C::ITEM_TYPE_MATERIAL, 99, 2), item(50101, "初级强化石", C::ITEM_TYPE_MATERIAL, 99, 1),
            item(50102, "中级强化石", C::ITEM_TYPE_MATERIAL, 99, 2), item(50103, "高级强化石", C::ITEM_TYPE_MATERIAL, 99, 3),
            item(50104, "幸运符", C::ITEM_TYPE_MATERIAL, 99, 2),     item(50105, "神炼石", C::ITEM_TYPE_MATERIAL, 99, 4),
            item(25010002, "二级攻击宝石", C::ITEM_TYPE_GEM, 10, 2), item(25060002, "二级神圣宝石", C::ITEM_TYPE_GEM, 10, 3),
            item(65003, "龙心碎片", C::ITEM_TYPE_OTHER, 99, 3),      item(65004, "狼牙碎片", C::ITEM_TYPE_OTHER, 99, 3),
        };
        const char* results[] = {"神龍战刃", "神龍战甲", "神龍头盔"};
        for (int k = 0; k < 3; ++k) {
            app::ItemDef d = item(kComposeResults[k], results[k], C::ITEM_TYPE_EQUIP, 1, 5);
            d.mEquipType = k + 1;
            d.mNeedParam = 1;
            v.push_back(d);
        }
        // Tiers: each raises its slot's attributes, worn at the slot's position.
        for (int slot = 0; slot < 4; ++slot) {
            const FurnaceSlot& f = furnaceSlots()[slot];
            for (int k = 0; k < kTiers; ++k) {
                app::ItemDef d = item(f.firstTier + k, "", C::ITEM_TYPE_EQUIP, 1, std::min(k + 1, 5));
                d.mName = std::string(k + 1 == 1 ? "一" : k + 1 == 2 ? "二" : k + 1 == 3 ? "三" : k + 1 == 4 ? "四" : "五") +
                          "阶" + kTierNames[slot];
                // Derived from the slot's position, so changing a position in furnaceSlots changes
                // the equip type with it.
                d.mEquipType = -f.position / 2;
                // Each attribute grows with the tier: 3 per tier, or 125 for mBaojiProb. Tier 3
                // gives 9 and 375.
                for (auto field : f.fields)
                    if (field) d.*field = (k + 1) * (field == &app::ItemDef::mBaojiProb ? 125 : 3);
                v.push_back(d);
            }
        }
        return v;
    }();
    return defs;
}

std::unique_ptr<Feature> makeCraftingFeature(const std::vector<std::unique_ptr<Feature>>& before) {
    ItemsFeature* items = nullptr;
    // Takes the first ItemsFeature in the list, so this must be called after that one was added.
    // Finding none leaves the pointer null, and the crafting feature then answers nothing.
    for (const auto& f : before)
        if (!items) items = dynamic_cast<ItemsFeature*>(f.get());
    return std::make_unique<CraftingFeature>(items);
}

}  // namespace devserver

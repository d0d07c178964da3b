/*
 * Puts its own handlers in front of three requests already in the table: the script push, using an
 * item and undressing one. The handler found there is kept and gets an untouched copy of the
 * message when a request is not for these screens. Script pushes go by path to the wing, the guide
 * or the boss notice; item requests move a look between the depot cells and the worn position.
 * Wing progress and the looks-given flag are kept here per role, while items and diamonds belong
 * to the items feature; without it the wing and the looks give no answer.
 */
#include "tools/devserver/growth_feature.h"

#include <algorithm>
#include <ctime>

#include "platform/core/value.h"
#include "protocol/message_table.h"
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

constexpr const char* kWingPath = "gui.PanelWing.onPanelData";
constexpr const char* kGuidePath = "gui.PanelStrengthen.onPanelData";
constexpr const char* kBossPath = "gui.PanelWboss.handlePanelData";
constexpr int kMaterial = 19000001, kNeed = 3, kDiamondPrice = 20, kBlessStep = 20, kFullBless = 100;
constexpr int kTopLook = 16;
// The depot is the half-open range 5000 to 5099, 100 cells, apart from the worn position, which is
// negative.
constexpr int kWorn = -64, kDepotBegin = 5000, kDepotEnd = 5100;
constexpr int kLookLife = 2 * 24 * 3600;

struct Wing {
    // Look and stage rise together, so look stays stage + 1. From 4 and 3 it takes twelve rises to
    // reach the top look, 16 at stage 15.
    int look = 4, stage = 3, bless = 30;
};

// One route of the guide: what it reads and what "operate" does (an open name or a notice).
struct Route {
    const char* name;
    const char* operate;
    int star;
    const char* open;    // "" for a notice
    const char* notice;
};
struct GuideTab {
    std::vector<int> items;
    std::vector<Route> routes;
};
// Built once on the first call and then shared by reference. The client counts tabs and routes
// from 1, so guideAnswer takes 1 off before indexing.
const std::vector<GuideTab>& guide() {
    static const std::vector<GuideTab> tabs = {
        {{20001001, 28000012}, {{"挂机升级", "去挂机", 4, "", "已为你开启自动挂机"},
                                {"回收经验", "去回收", 5, "menu_recycle", ""},
                                {"主线任务", "去完成", 3, "", "请沿主线任务前进"}}},
        {{10002, 11002, 12001, 13001}, {{"锻造强化", "去强化", 5, "menu_forge", ""},
                                         {"宝石镶嵌", "去镶嵌", 4, "panel_gem", ""},
                                         {"首领掉落", "去挑战", 2, "", "首领每两小时刷新"}}},
        {{54076666}, {{"翅膀升阶", "去升阶", 5, "btn_main_wing", ""},
                      {"护体提升", "去提升", 4, "main_avatar", ""},
                      {"生肖之力", "去查看", 3, "PanelShengXiao", ""},
                      {"化身BOSS", "去化身", 2, "PanelWboss", ""}}},
        {{40002001, 40002002, 19000001}, {{"商城购买", "去购买", 3, "", "商城暂未开放"},
                                          {"材料副本", "去挑战", 4, "", "副本每日可挑战三次"}}},
    };
    return tabs;
}

bool bossAccount(const Session& s) {
    return s.account.find("bosslook") != std::string::npos || s.account.find("wboss") != std::string::npos;
}

class GrowthFeature : public Feature {
public:
    explicit GrowthFeature(ItemsFeature* items) : mItems(items) {}
    const char* name() const override { return "growth screens"; }

    // The flag is set before the looks are written, so entering again does not hand them out a
    // second time or overwrite what the role has since moved into those cells.
    void onEnterGame(Session& session, Answers& out) override {
        ItemsFeature::RoleItems* r = mItems ? mItems->roleItems(session.role) : nullptr;
        if (!r || !bossAccount(session) || mLooksGiven.of(session.role)) return;
        mLooksGiven.of(session.role) = true;
        // Each row is position, item type and life in seconds; the worn look gets 172800, the two
        // in the depot 0.
        const int looks[][3] = {{kWorn, 17101, kLookLife}, {kDepotBegin, 17102, 0}, {kDepotBegin + 1, 17103, 0}};
        for (const auto& [pos, type, life] : looks) {
            app::NetItem n;
            n.position = pos;
            n.mTypeID = type;
            n.mNumber = 1;
            n.mCreateTime = int(std::time(nullptr));
            n.mLastTime = life;
            r->items[pos] = n;
            out.push_back(ItemsFeature::changeMessage(*r, pos));
        }
    }

    void addRequests(std::map<uint16_t, RequestFn>& out) override {
        // The earlier handler is copied out before its slot is overwritten; the new lambda holds
        // that copy by value, since a reference to the slot would make it call itself.
        RequestFn before = out.count(msg::cReqPushLuaTable) ? out[msg::cReqPushLuaTable] : RequestFn();
        out[msg::cReqPushLuaTable] = [this, before](Session& s, ByteArray& in) {
            // Reading moves the position in `in`, so the copy is taken first: the earlier handler
            // has to parse the message from its start.
            ByteArray copy = in;
            const std::string path = in.readString();
            const std::string text = in.readString();
            if (!in.isShort()) {
                const Value req = Value::fromJson(text).value_or(Value());
                // A missing or non-text actionid becomes an empty id, which no path here accepts,
                // so such a request goes on.
                const std::string id = req["actionid"].isString() ? req["actionid"].asString() : "";
                Answers own;
                if (path == kWingPath) own = wing(s, id, req);
                else if (path == kGuidePath) own = guideAnswer(id, req);
                else if (path == kBossPath && id == "reqFaBaoData") own = {notice("BOSS身份已激活")};
                // An empty list means "not mine", so a branch that has handled a request must
                // return at least one message, or the earlier handler runs as well.
                if (!own.empty()) return own;
            }
            return before ? before(s, copy) : Answers{};
        };
        RequestFn use = out.count(msg::cReqBagUseItem) ? out[msg::cReqBagUseItem] : RequestFn();
        out[msg::cReqBagUseItem] = [this, use](Session& s, ByteArray& in) {
            ByteArray copy = in;
            const int pos = in.readInt(), type = in.readInt();
            // The position alone decides here: within the depot range the request ends with putOn,
            // even when that refuses and answers nothing.
            if (!in.isShort() && pos >= kDepotBegin && pos < kDepotEnd) return putOn(s, pos, type);
            return use ? use(s, copy) : Answers{};
        };
        RequestFn undress = out.count(msg::cReqUndressItem) ? out[msg::cReqUndressItem] : RequestFn();
        out[msg::cReqUndressItem] = [this, undress](Session& s, ByteArray& in) {
            ByteArray copy = in;
            const int pos = in.readInt();
            if (!in.isShort() && pos == kWorn) return takeOff(s);
            return undress ? undress(s, copy) : Answers{};
        };
    }

private:
    // The attributes are computed for stage + 1 and the next ones for stage + 2. At the starting
    // stage 3 that gives 58, 0, 0, 37, 32 now and 70, 0, 0, 45, 39 next.
    static Value wingUpdate(const Wing& w, int material, bool action, bool nostuff) {
        auto attrs = [](int stage) {
            return Value(ValueList{12 * stage + 10, 0, 0, 8 * stage + 5, 7 * stage + 4});
        };
        return ValueMap{{"cmd", "update"},          {"wingLv", w.look},        {"levelName", w.stage},
                        {"isaction", action ? 1 : 0}, {"blessvalue", w.bless}, {"maxValue", kFullBless},
                        {"num_of_lingyu", material},  {"need_num_of_lingyu", kNeed}, {"wingAttr", attrs(w.stage + 1)},
                        {"nextAttr", attrs(w.stage + 2)}, {"nostuff", nostuff ? 1 : 0}, {"arrowTag", 0}};
    }

    // Counts bag cells alone, with the same test as takeMaterial; the two must agree, or an
    // attempt could pass the check and then find too little to take.
    int materialOf(ItemsFeature::RoleItems& r) const {
        int n = 0;
        for (const auto& [pos, item] : r.items)
            if (pos >= 0 && pos < ItemsFeature::kBagCells && item.mTypeID == kMaterial) n += item.mNumber;
        return n;
    }

    // Takes `count` material from the bag's stacks, the changed cells' messages to `out`.
    void takeMaterial(ItemsFeature::RoleItems& r, int count, Answers& out) {
        // The iterator moves on inside the body, because a stack that is used up is erased on the
        // way. Taking 3 from stacks of 2 and 5 erases the first and leaves 4 in the second.
        for (auto it = r.items.begin(); it != r.items.end() && count > 0;) {
            const int pos = it->first;
            if (pos < 0 || pos >= ItemsFeature::kBagCells || it->second.mTypeID != kMaterial) {
                ++it;
                continue;
            }
            const int take = std::min(count, it->second.mNumber);
            count -= take;
            it->second.mNumber -= take;
            it = it->second.mNumber <= 0 ? r.items.erase(it) : std::next(it);
            // Sent after the change and by the saved position, since the iterator already points
            // at the next cell.
            out.push_back(ItemsFeature::changeMessage(r, pos));
        }
    }

    // "panel" just shows the state; "upgrade" makes one attempt first. Both end with the same
    // update push, after the messages for changed cells.
    Answers wing(Session& s, const std::string& id, const Value& req) {
        ItemsFeature::RoleItems* r = mItems ? mItems->roleItems(s.role) : nullptr;
        if (!r || (id != "panel" && id != "upgrade")) return {};
        Wing& w = mWings.of(s.role);
        Answers out;
        bool action = false, nostuff = false;
        if (id == "upgrade") {
            const bool diamonds = req["param"].isBool() && req["param"].asBool();
            if (w.look >= kTopLook) {
                out.push_back(notice("翅膀已升至满阶"));
            } else if (materialOf(*r) >= kNeed || (diamonds && r->vcoin >= kDiamondPrice)) {
                // Material is used first and the two are not mixed: with 2 material and `param`
                // true the attempt costs 20 diamonds and the 2 stay.
                if (materialOf(*r) >= kNeed) takeMaterial(*r, kNeed, out);
                else r->vcoin -= kDiamondPrice;
                // From the starting 30 the bless goes 50, 70, 90, and the fourth paid attempt
                // reaches 110 and rises. After a rise it starts at 0, so the fifth attempt reaches
                // 100.
                if (w.bless + kBlessStep >= kFullBless) {
                    ++w.look;
                    ++w.stage;
                    w.bless = 0;
                    action = true;
                } else {
                    w.bless += kBlessStep;
                }
            }
            // Worked out after the payment, so it speaks of the next attempt: a bag of exactly 3
            // is now empty and sets it, unless diamonds may be used and suffice.
            nostuff = materialOf(*r) < kNeed && !(diamonds && r->vcoin >= kDiamondPrice);
        }
        out.push_back(scriptPushBody("PanelWing", wingUpdate(w, materialOf(*r), action, nostuff)));
        return out;
    }

    static Answers guideAnswer(const std::string& id, const Value& req) {
        const int tab = req["tab"].isNumber() ? req["tab"].asInt() : 0;
        // A bad tab or action returns nothing and so falls to the earlier handler, while a bad
        // route index below is answered with a notice.
        if (tab < 1 || tab > int(guide().size()) || (id != "fresh" && id != "operate")) return {};
        const GuideTab& g = guide()[size_t(tab - 1)];
        if (id == "fresh") {
            ValueList items(g.items.begin(), g.items.end()), rows;
            for (const Route& r : g.routes)
                rows.push_back(ValueMap{{"name", r.name}, {"operate", r.operate}, {"star", r.star}});
            return {scriptPushBody("PanelStrengthen", ValueMap{{"cmd", "fresh"}, {"item", items}, {"panelData", rows}})};
        }
        const int index = req["index"].isNumber() ? req["index"].asInt() : 0;
        if (index < 1 || index > int(g.routes.size())) return {notice("没有这条途径")};
        const Route& r = g.routes[size_t(index - 1)];
        if (*r.open) return {scriptPushBody("open", ValueMap{{"name", r.open}})};
        return {notice(r.notice)};
    }

    // A depot look goes on at -64; the look worn before takes its depot cell.
    Answers putOn(Session& s, int pos, int type) {
        ItemsFeature::RoleItems* r = mItems ? mItems->roleItems(s.role) : nullptr;
        auto it = r ? r->items.find(pos) : decltype(r->items.end()){};
        const app::ItemDef* d = ItemsFeature::definition(type);
        // `r` is tested first because the iterator means nothing without it. The type must match
        // what the cell holds, and the item must belong at -64, which an equip type of 32 gives
        // (32 * -2).
        if (!r || it == r->items.end() || it->second.mTypeID != type || !d || d->mEquipType * -2 != kWorn) return {};
        // Copied before the erase, which ends the iterator's life and frees the cell for the look
        // worn so far.
        app::NetItem look = it->second;
        r->items.erase(it);
        if (auto worn = r->items.find(kWorn); worn != r->items.end()) {
            app::NetItem back = worn->second;
            back.position = pos;
            r->items[pos] = back;
        }
        look.position = kWorn;
        r->items[kWorn] = look;
        return {ItemsFeature::changeMessage(*r, kWorn), ItemsFeature::changeMessage(*r, pos)};
    }

    // The worn look goes back to the first free depot cell.
    Answers takeOff(Session& s) {
        ItemsFeature::RoleItems* r = mItems ? mItems->roleItems(s.role) : nullptr;
        if (!r || !r->items.count(kWorn)) return {};
        int cell = kDepotBegin;
        while (cell < kDepotEnd && r->items.count(cell)) ++cell;
        // Nothing has moved yet at this point, so with all 100 cells taken the look simply stays
        // on.
        if (cell == kDepotEnd) return {notice("时装仓库已满")};
        app::NetItem look = r->items[kWorn];
        r->items.erase(kWorn);
        look.position = cell;
        r->items[cell] = look;
        return {ItemsFeature::changeMessage(*r, kWorn), ItemsFeature::changeMessage(*r, cell)};
    }

    // Borrowed, not owned, and null when there is no items feature; test it before use.
    ItemsFeature* mItems;
    RoleStore<Wing> mWings;
    RoleStore<bool> mLooksGiven;
};

}  // namespace

// Call it once the items feature is in the list; if several match, the last is taken.
std::unique_ptr<Feature> makeGrowthFeature(const std::vector<std::unique_ptr<Feature>>& before) {
    ItemsFeature* items = nullptr;
    for (const auto& f : before)
        if (auto* i = dynamic_cast<ItemsFeature*>(f.get())) items = i;
    return std::make_unique<GrowthFeature>(items);
}

}  // namespace devserver

/*
 * Shows the equipment the player can donate next to the contents of the guild depot, and sends the
 * donate, convert and destroy actions. Opening the page clears both filters, requests the depot,
 * fills the bag table from the client's own items and asks for the contribution. Depot entries
 * arrive later by event, are filtered by the flags in the shell's view, sorted, and stored in
 * depotItems, from which the cells draw. A filter tap flips its flag and requests the depot again,
 * so the new filter takes effect with the next answer. Bag changes and a successful conversion
 * rebuild the bag table only.
 */
#include "src/app/panels/social/guild/guild_page_depot.h"

#include <algorithm>
#include <numeric>

#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "src/app/bus/event_bus.h"
#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/kit/reply_router.h"
#include "src/app/panels/social/guild/guild_view.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UITableView.h"
#include "src/app/util_widget.h"
#include "src/app/world/game_items.h"

namespace app::guild_depot {

using guild_view::find;

namespace {

constexpr float kCellSize = 68;
constexpr char kBoxOff[] = "btn_checkbox_big", kBoxOn[] = "btn_checkbox_big_sel";
// Equipment type of an entry whose definition is not cached: after every real type.
constexpr int kUncachedEquipType = 1 << 30;

// Null without a client or while the definition is not cached, so each caller needs its own answer
// for null: the bag skips the item, the sort uses a substitute key and the question a general
// name.
const ItemDef* def(int typeID) { return NetClient ? NetClient->getItemDefByID(typeID) : nullptr; }

void setBoxLook(const plat::WidgetPtr& root, const char* name, bool on) {
    if (auto b = find<plat::Button>(root, name)) b->loadTextureNormal(on ? kBoxOn : kBoxOff, plat::TextureResType::PLIST);
}

// Besides redrawing the two boxes this requests the depot. The unfiltered answer is not kept, so
// switching a filter off needs the full list again.
void updateDepotCheckBox(PanelGuild& shell) {
    auto p = shell.page("depot");
    setBoxLook(p, "btn_only_career", shell.view().mDepotJob);
    setBoxLook(p, "btn_only_convertible", shell.view().mDepotConvertible);
    if (NetClient) NetClient->GuildReperotry();
}

void donate(int pos) {
    const NetItem* item = NetClient ? NetClient->getNetItem(pos) : nullptr;
    // The slot is read again at the tap, as it may have changed since the cell was drawn; an empty
    // slot or a type ID of 0 or less sends nothing.
    if (!item || item->mTypeID <= 0) return;
    guild::sendAction(guild::action::donateItem, {{"pos", pos}, {"typeID", item->mTypeID}});
}

void convert(const GuildDepotEntry& e) {
    guild::sendAction(guild::action::convertItem, {{"pos", e.pos}, {"typeID", e.typeID}});
}

void destroy(const GuildDepotEntry& e) {
    if (!AppBus) return;
    // The dialog's cancel slot carries the destroy: its button reads "确定" and stands left.
    plat::Callback cb = [e](const plat::ValueList&) {
        guild::sendAction(guild::action::destoryItem, {{"pos", e.pos}, {"typeID", e.typeID}});
        return plat::Value();
    };
    // The two captions are swapped against their slots to match: the confirm slot reads "取消" and
    // is given no callback, so the action is sent from the cancel slot alone.
    AppBus->dispatchEvent(EVENT_SHOW_TIPS, plat::ValueMap{{"str", "confirm"},
                                                          {"lblConfirm", destroyQuestion(e.typeID)},
                                                          {"btnConfirm", "取消"},
                                                          {"btnCancel", "确定"},
                                                          {"cancelCallBack", plat::Value(cb)}});
}

void setModel(const plat::WidgetPtr& root, const char* name) {
    // The model is an empty widget that only gives the cell its size; the content is put in by
    // UIItem::getItem when a cell is drawn.
    auto model = plat::Widget::create();
    model->setContentSize({kCellSize, kCellSize});
    if (auto table = find<UITableView>(root, name)) table->setModel(model);
}

// The settings that bag and depot cells share. A caller adds the item and its actions only for
// cells that have an entry; the others go to getItem with these settings alone.
UIItem::ItemCellParam cellOf(plat::Widget& copy) {
    UIItem::ItemCellParam p;
    p.parent = std::static_pointer_cast<plat::Widget>(copy.shared_from_this());
    p.tipsType = Const::TIPS_TYPE::GUILD;
    p.compare = true;
    return p;
}

// The member pointer lets one function serve both check boxes. The flag must change before
// updateDepotCheckBox, which draws the boxes from it.
void toggle(PanelGuild& shell, bool PanelGuild::View::*flag) {
    shell.view().*flag = !(shell.view().*flag);
    updateDepotCheckBox(shell);
}

}  // namespace

PanelGuild::Page page() { return {"PanelGuild_depot", initPageDepot, openPageDepot}; }

const std::vector<WidgetNeed>& widgets() {
    static const std::vector<WidgetNeed> w = [] {
        auto n = needs({"btn_only_career", "btn_only_convertible", "btn_guild_log", "lbl_my_donate", "imgz_wdbb",
                        "imgz_bhcc"});
        n.push_back({"list_bag", "UITableView"});
        n.push_back({"list_depot", "UITableView"});
        return n;
    }();
    return w;
}

plat::WidgetPtr initPageDepot(PanelGuild& shell) {
    auto p = shell.loadPage("depot");
    if (!p) return nullptr;
    shell.setPage("depot", p);
    shell.view().mDepotOwnJob = mainAvatarAttr(Const::net_job).asInt();
    setModel(p, "list_bag");
    setModel(p, "list_depot");
    std::weak_ptr<plat::Widget> alive = shell.view().xmlPanel;
    guild_view::onTap(find(p, "btn_only_career"), [&shell, alive] {
        if (!alive.expired()) toggle(shell, &PanelGuild::View::mDepotJob);
    });
    guild_view::onTap(find(p, "btn_only_convertible"), [&shell, alive] {
        if (!alive.expired()) toggle(shell, &PanelGuild::View::mDepotConvertible);
    });
    // Added without a check for an earlier line, since this runs at the page's build and not at
    // each showing.
    if (auto link = find(p, "btn_guild_log")) util::addUnderLine(link, plat::Color4B(0x1e, 0xd2, 0x5a, 255), 1);
    guild_view::onTap(find(p, "btn_guild_log"), [&shell, alive] {
        if (!alive.expired()) shell.showPanelPage("log");
    });
    if (AppBus)
        EventProxy(AppBus, p)
            .addEventListener(EVENT_GUILD_REPERTORY, [&shell, alive](const plat::Value& e) {
                if (!alive.expired()) updateGuildDepot(shell, e["data"]);
            })
            .addEventListener(EVENT_ITEM_CHANGE, [&shell, alive](const plat::Value& e) {
                // While another page is showing, the bag table may go stale; openPageDepot
                // rebuilds it on the next showing.
                if (alive.expired() || shell.view().mCurPageKey != "depot") return;
                const plat::Value& pos = e["pos"];
                if (pos.isNumber() && IsPosInBag(pos.asInt())) updateGuildBag(shell);
            });
    ReplyRouter(p, {guild::kReplyType})
        .on(guild::reply::contribute, [&shell, alive](const Reply& r) {
            const plat::Value& n = r.data["contribute"];
            if (alive.expired()) return;
            if (!n.isNumber()) return plat::log::debug("guild: contribute without a number");
            // Kept as a number because the price filter compares with it; the new value counts
            // from the next depot answer on.
            shell.view().myGuildPoint = n.asInt64();
            guild_view::setText(shell.page("depot"), "lbl_my_donate", "我的贡献值：" + std::to_string(n.asInt64()));
        })
        .on(guild::reply::converSucceed, [&shell, alive](const Reply&) {
            if (!alive.expired()) updateGuildBag(shell);
        });
    return p;
}

void openPageDepot(PanelGuild& shell) {
    // Cleared before updateDepotCheckBox, so the boxes are drawn unticked and the answer to its
    // request is shown unfiltered.
    shell.view().mDepotJob = shell.view().mDepotConvertible = false;
    updateDepotCheckBox(shell);
    updateGuildBag(shell);
    guild::sendAction(guild::action::myGuildDonate);
}

std::vector<int> donatablePositions() {
    std::vector<int> out;
    if (!NetClient) return out;
    // The scan covers the basic bag plus the added slots, from position 0 up to but not including
    // this end.
    const int end = Const::ITEM_BAG_SIZE + NetClient->mBagSlotAdd;
    for (int pos = 0; pos < end; ++pos) {
        const NetItem* item = NetClient->getNetItem(pos);
        if (!item) continue;
        const ItemDef* d = def(item->mTypeID);
        if (!d) continue;  // the lookup asked for it; it joins at the next rebuild
        // All four conditions must hold: equipment, a positive contribution, a required level of
        // at least kMinDonateLevel and no bind flag. A required level of 70 passes and 69 does
        // not.
        if (d->SubType == Const::ITEM_TYPE_EQUIP && d->mEquipContribute > 0 && d->mNeedParam >= kMinDonateLevel &&
            !(item->mItemFlags & Const::ITEM_FLAG_BIND))
            out.push_back(pos);
    }
    return out;
}

void updateGuildBag(PanelGuild& shell) {
    auto list = find<UITableView>(shell.page("depot"), "list_bag");
    if (!list) return;
    // The cell callback shares ownership of this list, so cells drawn after this function returns
    // still read the same positions. It uses nothing of the shell and needs no check that the
    // panel is alive.
    auto positions = std::make_shared<std::vector<int>>(donatablePositions());
    list->reloadData(Const::ITEM_BAG_MAX, [positions](plat::Widget& copy) {
        const int index = UITableView::itemIndexOf(copy);
        UIItem::ItemCellParam p = cellOf(copy);
        // The table has ITEM_BAG_MAX cells whatever the bag holds. With positions {2, 5, 9}, cell
        // 2 takes position 5, and cell 4 gets no position and no action.
        if (index >= 1 && index <= int(positions->size())) {
            const int pos = (*positions)[size_t(index - 1)];
            p.pos = pos;
            p.enmuItemType = 0;
            p.customCallFunc = p.doubleCall = [pos] { donate(pos); };
        }
        UIItem::getItem(p);
    }, false);
}

namespace {

struct SortKey {
    long long level;
    int job, equipType, gender;
};

// Builds the sort key from the definition. mNeedZsLevel outweighs the plain level: 2 with level 80
// gives 2080, ahead of 0 with level 100, which gives 100; the cast keeps the product from
// overflowing an int. Job 0 becomes 200 and gender 0 becomes 300, which puts them after the lower
// numbers instead of first. An entry without a cached definition gets level 0 and so falls behind
// those with a positive level.
SortKey keyOf(int typeID) {
    const ItemDef* d = def(typeID);
    if (!d) return {0, 200, kUncachedEquipType, 300};
    return {(long long)d->mNeedZsLevel * 1000 + d->mNeedParam, d->mJob == 0 ? 200 : d->mJob, d->mEquipType,
            d->mGender == 0 ? 300 : d->mGender};
}

// Higher levels come first, while job, equipment type and gender ascend. Equal keys answer false
// both ways, as std::stable_sort requires.
bool before(const SortKey& a, const SortKey& b) {
    if (a.level != b.level) return a.level > b.level;
    if (a.job != b.job) return a.job < b.job;
    if (a.equipType != b.equipType) return a.equipType < b.equipType;
    return a.gender < b.gender;
}

}  // namespace

std::vector<GuildDepotEntry> filterAndSort(const plat::Value& data, bool convertibleOnly, long long point,
                                           bool ownJobOnly, int ownJob) {
    std::vector<GuildDepotEntry> kept;
    if (!data.isList()) return kept;
    for (const plat::Value& v : data.asList()) {
        GuildDepotEntry e{v["pos"].asInt(), v["typeID"].asInt(), v["level"].asInt(),
                          v["zlevel"].asInt(), v["price"].asInt(), v["job"].asInt()};
        // A price equal to the contribution passes: with 500 points an entry at 500 stays and one
        // at 501 is dropped.
        if (convertibleOnly && e.price > point) continue;
        // Job 0 on an entry fits everyone, so it passes the job filter whatever the own job is.
        if (ownJobOnly && e.job != 0 && e.job != ownJob) continue;
        kept.push_back(e);
    }
    // One key lookup per entry, then one stable sort of the keys' order.
    std::vector<SortKey> keys;
    keys.reserve(kept.size());
    for (const auto& e : kept) keys.push_back(keyOf(e.typeID));
    // Indexes are sorted instead of entries, so keys[i] keeps belonging to kept[i]. Levels 70,
    // 2080 and 100 give the order 1, 2, 0. Entries with equal keys stay in the order of the
    // answer.
    std::vector<size_t> order(kept.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return before(keys[a], keys[b]); });
    std::vector<GuildDepotEntry> out;
    out.reserve(kept.size());
    for (size_t i : order) out.push_back(kept[i]);
    return out;
}

void updateGuildDepot(PanelGuild& shell, const plat::Value& data) {
    auto& v = shell.view();
    // Replaces the stored entries before the table is looked up. The filters are read here, when
    // the answer arrives, not when the request was sent.
    v.depotItems = filterAndSort(data, v.mDepotConvertible, v.myGuildPoint, v.mDepotJob, v.mDepotOwnJob);
    auto list = find<UITableView>(shell.page("depot"), "list_depot");
    if (!list) return;
    std::weak_ptr<plat::Widget> alive = v.xmlPanel;
    // The cell count is fixed, so a shorter list leaves plain cells at the end and entries past
    // the last cell stay in depotItems without being shown.
    list->reloadData(GUILD_DEPOT_LENGTH, [&shell, alive](plat::Widget& copy) {
        if (alive.expired()) return;
        const int index = UITableView::itemIndexOf(copy);
        const auto& items = shell.view().depotItems;
        UIItem::ItemCellParam p = cellOf(copy);
        if (index >= 1 && index <= int(items.size())) {
            // Copied, because the callbacks below outlive this draw and depotItems is replaced by
            // the next answer.
            const GuildDepotEntry e = items[size_t(index - 1)];
            p.typeId = e.typeID;
            p.mLevel = e.level;
            p.mZLevel = e.zlevel;
            p.enmuPos = 5;
            // The title is read as the cell is drawn, so a changed title shows at the next redraw.
            p.enmuItemType = guild::getMyGuildTitle() >= guild::GUILD_TITLE_TYPE_VICEADMIN ? 4 : 0;
            p.showBetter = true;
            p.customCallFunc = p.doubleCall = [e] { convert(e); };
            p.destoryCallFunc = [e] { destroy(e); };
        }
        UIItem::getItem(p);
    }, false);
}

std::string destroyQuestion(int typeID) {
    // Without a cached definition the question still reads as a whole sentence: "确定摧毁物品吗？".
    const ItemDef* d = def(typeID);
    return "确定摧毁" + (d ? d->mName : std::string(kDestroyFallbackName)) + "吗？";
}

}  // namespace app::guild_depot

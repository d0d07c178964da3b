/*
 * Runs the gem page: ten equipment cells, the six grooves of the selected piece, the gems in the
 * bag and a shop list. Selecting a cell sets mSelectedEquip, from which the groove positions are
 * worked out and which an insert request names as its target. Inserting, removing and buying only
 * send requests; the page redraws when item changes and server replies come back. Which cells are
 * open follows from openNeed and nSLevel, kept on the panel itself and not in mView->gem.
 */
#include "src/app/panels/avatar/page_gem.h"

#include "platform/core/log.h"
#include "platform/ui/stand_in_names.h"
#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/avatar/PanelAvatar.h"
#include "src/app/panels/avatar/equip_slots.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UITableView.h"
#include "src/app/world/game_item_use.h"

namespace app {

namespace avatar {

// A row's place is its groove number less one, so reordering the rows would move gems to other
// cells. The sixth groove lists three kinds, the others one. The table is static, so the returned
// reference stays valid.
const std::vector<Groove>& gemConf() {
    using namespace Const;
    static const std::vector<Groove> rows = {
        {GEM_ATTACK_OFFSET_POSITION, {GEM_TYPE_ATTACK}},
        {GEM_HP_OFFSET_POSITION, {GEM_TYPE_HP}},
        {GEM_MP_OFFSET_POSITION, {GEM_TYPE_MP}},
        {GEM_AC_OFFSET_POSITION, {GEM_TYPE_AC}},
        {GEM_MAC_OFFSET_POSITION, {GEM_TYPE_MAC}},
        {GEM_SPECIAL_OFFSET_POSITION, {GEM_TYPE_HOLY, GEM_TYPE_CRI_PROB, GEM_TYPE_CRI}},
    };
    return rows;
}

// Looks at the last two digits of the id alone: an id ending in 15 is top grade, one ending in 14
// is not.
bool topGradeGem(int typeId) { return typeId % 100 == 15; }

// Both bounds are excluded: neither ITEM_GEM_BEGIN nor ITEM_GEM_END is itself a gem.
bool isGemType(int typeId) { return typeId > Const::ITEM_GEM_BEGIN && typeId < Const::ITEM_GEM_END; }

}  // namespace avatar

namespace {

// Takes an index from 1 and does not check it, so callers must stay within 1 to kGemSlots.
int slotPos(int index) { return avatar::equipInfo()[index - 1].pos; }

// Both read as numbers; an entry that is missing or not numeric keeps the slot locked.
bool slotOpen(const plat::Value& openNeed, const plat::Value& tier, int index) {
    // The index counts from 1, so the last valid one equals the list's size. Reaching the need is
    // enough: a tier of 3 opens a slot that asks for 3.
    if (!openNeed.isList() || index > static_cast<int>(openNeed.size())) return false;
    auto need = avatar::numberOf(openNeed[index - 1]);
    auto have = avatar::numberOf(tier);
    return need && have && *have >= *need;
}

// Gives 0 for an empty position and also when there is no client; the callers read 0 as "no gem
// here".
int heldType(int pos) {
    const NetItem* item = NetClient ? NetClient->getNetItem(pos) : nullptr;
    return item ? item->mTypeID : 0;
}

}  // namespace

void PanelAvatar::initPageGem() {
    auto page = loadPage("gem", "PanelAvatar_gem");
    if (!page) return;
    auto& s = mView->gem;
    s.imgEquipSelected = avatar::find<plat::Widget>(page, "img_equip_selected");
    // The selection frame and the slot locks lie over the cells: without their art only
    // their rims draw, so the piece in each cell still reads.
    if (s.imgEquipSelected) s.imgEquipSelected->setProp(plat::kStandInGlow, plat::Value(true));
    for (int i = 1; i <= avatar::kGemSlots; ++i)
        if (auto lock = avatar::find<plat::Widget>(page, "equipLock_" + std::to_string(i)))
            lock->setProp(plat::kStandInGlow, plat::Value(true));
    s.fightNum = avatar::makeFightDigits(avatar::findNode(page, "Image_10"));
    avatar::setFightDigits(s.fightNum, avatar::fightPointFigure());
    // The markers are signs and not buttons; with touch off they take no taps themselves.
    for (int g = 1; g <= 5; ++g)
        if (auto marker = avatar::find<plat::Widget>(page, "btn_upgrade_" + std::to_string(g))) marker->setTouchEnabled(false);
    initGemUpgradeBox(page);
    updateEquips();
    updateBagList();
    // Also draws the groove cells, through updateGemInfo, so the page needs no separate call for
    // them.
    onSelectEquip(1);
    avatar::sendAction(avatar::kGemShopPath, "reqGemShop");
    avatar::sendAction(avatar::kGemStatePath, "reqGemOpenState");
    listen(page, EVENT_PUSH_PANEL_DATA, [this](const plat::Value& e) { onGemPanelData(e); });
    listen(page, EVENT_ITEM_CHANGE, [this](const plat::Value& e) { handleGemItemChange(e); });
}

void PanelAvatar::updateEquips() {
    auto page = pageRoot("gem");
    if (!page) return;
    for (int i = 1; i <= avatar::kGemSlots; ++i) {
        const std::string n = std::to_string(i);
        // Until a list with entries has arrived the locks stay as they are, rather than being set
        // from an empty answer.
        if (openNeed.isList() && openNeed.size() > 0)
            avatar::setVisible(page, "equipLock_" + n, !slotOpen(openNeed, nSLevel, i));
        auto cell = avatar::find<plat::Widget>(page, "equip_" + n);
        if (!cell) continue;
        UIItem::ItemCellParam p;
        p.parent = cell;
        p.pos = slotPos(i);
        p.mShowEquipFlag = true;
        p.iconType = Const::ICONTYPE::DEPOT;
        // Tests the slot at the time of the tap, so a newer openNeed or nSLevel counts at once.
        // While no list is known, a tap neither selects nor shows a notice.
        p.callBack = [this, i] {
            if (slotOpen(openNeed, nSLevel, i)) {
                onSelectEquip(i);
                return;
            }
            // Only a slot the list names with a number tells the player what it needs.
            auto need = openNeed.isList() && i <= static_cast<int>(openNeed.size()) ? avatar::numberOf(openNeed[i - 1])
                                                                                    : std::nullopt;
            if (need) avatar::notice("砚舟重数达到" + avatar::numText(*need) + "方可开启！");
        };
        p.doubleCall = [] {};
        UIItem::getItem(p);
    }
}

void PanelAvatar::onSelectEquip(int index) {
    auto page = pageRoot("gem");
    if (!page || index < 1 || index > avatar::kGemSlots) return;
    auto& s = mView->gem;
    s.curEquipIndex = index;
    // Must be set before updateGemInfo runs, which derives the groove positions from it.
    s.mSelectedEquip = slotPos(index);
    auto cell = avatar::findNode(page, "equip_" + std::to_string(index));
    if (s.imgEquipSelected && cell) {
        const plat::Vec2 at = cell->getPosition();
        // A position is relative to the parent, so the cell's figure fits the frame only when both
        // share one.
        if (s.imgEquipSelected->getParent() == cell->getParent()) s.imgEquipSelected->setPosition(at);
        s.imgEquipSelected->setVisible(true);
    }
    updateGemInfo();
}

void PanelAvatar::updateGemInfo() {
    auto page = pageRoot("gem");
    if (!page) return;
    const auto& conf = avatar::gemConf();
    for (size_t g = 0; g < conf.size(); ++g) {
        const int groove = static_cast<int>(g) + 1;
        // A gem's position is that of its piece less the groove's offset. If the piece sat at -4
        // and the offset were 1000, the gem would be at -1004.
        const int pos = mView->gem.mSelectedEquip - conf[g].offset;
        auto cell = avatar::find<plat::Widget>(page, "gem_" + std::to_string(groove));
        if (!cell) continue;
        auto marker = groove <= 5 ? avatar::find<plat::Widget>(page, "btn_upgrade_" + std::to_string(groove)) : nullptr;
        std::weak_ptr<plat::Widget> weakMarker = marker;
        // Reads the held gem afresh on each run: once below for the first draw, then from the
        // cell's updateFunc. The marker hides for an empty groove or a top grade gem. Groove 6 has
        // no marker, so the lock fails and nothing happens.
        auto redrawMarker = [weakMarker, pos] {
            auto m = weakMarker.lock();
            if (!m) return;
            const int type = heldType(pos);
            m->setVisible(type != 0 && !avatar::topGradeGem(type));
        };
        UIItem::ItemCellParam p;
        p.parent = cell;
        p.pos = pos;
        p.tipsType = Const::TIPS_TYPE::UPGRADE;
        p.enmuPos = 4;
        // The tip card's take-out button and the double tap both send this.
        p.customCallFunc = [pos] { avatar::sendAction(avatar::kGemShopPath, "undressGem", {{"gemPos", pos}}); };
        p.updateFunc = [redrawMarker](int) { redrawMarker(); };
        UIItem::getItem(p);
        redrawMarker();
    }
}

void PanelAvatar::updateBagList() {
    auto page = pageRoot("gem");
    auto list = avatar::find<UITableView>(page, "list_bag");
    if (!list) return;
    // Holds bag positions in display order. It must be renewed before the reload, since the rows
    // look their gem up in it.
    mView->gem.gemTable = getGemsAndSort();
    std::weak_ptr<AvatarView> weak = mView;
    // The row count is fixed at the bag's size, not the number of gems: with three gems, rows 1 to
    // 3 are filled and the rest are empty cells.
    list->reloadData(Const::ITEM_BAG_MAX, [this, weak](plat::Widget& copy) {
        auto v = weak.lock();
        const int index = UITableView::itemIndexOf(copy);
        auto container = avatar::find<plat::Widget>(copy.self(), "item_bg");
        if (!container) container = std::static_pointer_cast<plat::Widget>(copy.self());
        UIItem::ItemCellParam p;
        p.parent = container;
        p.tipsType = Const::TIPS_TYPE::GEM;
        if (v && index >= 1 && index <= static_cast<int>(v->gem.gemTable.size())) {
            const int gemPos = v->gem.gemTable[index - 1];
            p.pos = gemPos;
            // The gem's position is fixed when the row is filled, but the target piece is read at
            // the time of use, so selecting another piece needs no rebuild of this list.
            p.customCallFunc = [this, weak, gemPos] {
                auto live = weak.lock();
                if (!live || live != mView) return;
                avatar::sendAction(avatar::kGemShopPath, "insetGem",
                                   {{"equipPos", live->gem.mSelectedEquip}, {"gemPos", gemPos}});
            };
        }
        UIItem::getItem(p);
        if (!p.pos)
            if (auto cell = UIItem::cellOf(container)) UIItem::resetCell(*cell);
    });
}

// Checks both sides of the change. A gem that leaves is known only by its old type, as its
// position may now be empty; one that arrives is found by looking at the position. The new side
// counts for bag positions alone.
void PanelAvatar::handleGemItemChange(const plat::Value& event) {
    const bool wasGem = event["oldType"].isNumber() && avatar::isGemType(event["oldType"].asInt());
    bool nowGem = false;
    if (event["pos"].isNumber()) {
        const int pos = event["pos"].asInt();
        nowGem = pos >= 0 && pos < Const::ITEM_BAG_MAX && avatar::isGemType(heldType(pos));
    }
    if (wasGem || nowGem) updateBagList();
}

void PanelAvatar::onGemPanelData(const plat::Value& event) {
    if (event["type"].toString() != "PanelGem") return;
    plat::Value data = avatar::decodeObject(event, "gem page");
    if (!data.isMap()) return;
    const std::string id = data["actionid"].isString() ? data["actionid"].asString() : "";
    if (id == "updateGemOpenState") {
        // Both values are stored before updateEquips, which reads them. Anything but a list
        // becomes an empty one, which slotOpen treats as all slots locked.
        openNeed = data["openData"].isList() ? data["openData"] : plat::Value::list();
        nSLevel = data["nsLevel"];
        updateEquips();
    } else if (id == "updateGemShop") {
        plat::Value rows = plat::Value::list();
        if (data["gemShop"].isList())
            for (const auto& r : data["gemShop"].asList()) {
                if (rows.size() >= avatar::kMaxGemShopRows) break;
                if (r.isMap()) rows.push(r);
            }
        mView->gem.gemShopData = rows;
        rebuildGemShop();
    } else if (id == "updateUpgradeGem") {
        onGemUpgradeData(data);
    } else if (id == "upgradeSucceed") {
        // Runs the upgrade display again for the same position, so it follows the gem that is now
        // there. Position 0 means there is none to show.
        if (mView->gem.upgradeGemPos != 0) showGemUpgrade(mView->gem.upgradeGemPos);
    } else if (id != "updateGemBag" && id != "updateTipsValue") {
        plat::log::debug("gem page: reply " + id + " ignored");
    }
}

void PanelAvatar::rebuildGemShop() {
    auto list = avatar::find<UITableView>(pageRoot("gem"), "list_shop");
    if (!list) return;
    std::weak_ptr<AvatarView> weak = mView;
    list->reloadData(static_cast<int>(mView->gem.gemShopData.size()), [weak](plat::Widget& copy) {
        auto v = weak.lock();
        const int index = UITableView::itemIndexOf(copy);
        if (!v || index < 1 || index > static_cast<int>(v->gem.gemShopData.size())) return;
        const plat::Value row = v->gem.gemShopData[index - 1];
        auto self = copy.self();
        avatar::setText(self, "lbl_item_name", row["name"].isString() ? row["name"].asString() : "");
        avatar::setText(self, "lbl_item_price", avatar::numText(avatar::numberOf(row["vcoin"]).value_or(0)));
        if (auto bg = avatar::find<plat::Widget>(self, "item_bg")) {
            UIItem::ItemCellParam p;
            p.parent = bg;
            p.typeId = avatar::intOf(row["id"]);
            UIItem::getItem(p);
        }
        // Id, price and row number are copied into the press handler, so it does not depend on
        // gemShopData, which a later reply replaces.
        const int id = avatar::intOf(row["id"]);
        const double price = avatar::numberOf(row["vcoin"]).value_or(0);
        avatar::onPress(self, "btn_buy", [index, id, price] {
            // Handed over with the event and run later with the chosen count as its first
            // argument; without one, 0 is sent. Nothing is bought by the press itself.
            plat::Callback commit = [index](const plat::ValueList& args) {
                const int num = args.empty() ? 0 : avatar::intOf(args[0]);
                avatar::sendAction(avatar::kGemShopPath, "buyGem", {{"index", index}, {"num", num}});
                return plat::Value();
            };
            if (NetClient)
                NetClient->dispatchEvent(EVENT_SHOW_TIPS, plat::ValueMap{{"str", "quickBuy"},
                                                                         {"itemId", id},
                                                                         {"itemPrice", price},
                                                                         {"commitCallFunc", plat::Value(commit)}});
        });
    });
}

}  // namespace app

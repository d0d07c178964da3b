/*
 * Fills the warehouse and bag grids of one screen and turns taps into item requests. initView
 * loads the layout, hooks up the buttons and gives both tables their cell size; onPanelOpen then
 * draws each side through initList. Cells call showItemExchange on a double tap, and the buttons
 * call sortSide or getDepotAll. This class moves no item itself: requests go to NetClient, and
 * EVENT_FRESH_ITEM_PANEL redraws the side remembered in mSortType.
 */
#include "src/app/panels/items/PanelDepot.h"

#include "platform/ui/button.h"
#include "src/app/const.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/items/UITipsButtons.h"
#include "src/app/panels/kit/reply_router.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/world/game_items.h"

namespace app {

namespace {

using plat::Value;

template <class T>
std::shared_ptr<T> find(const plat::WidgetPtr& root, const char* name) {
    return root ? std::dynamic_pointer_cast<T>(root->findByName(name)) : nullptr;
}

struct SideInfo {
    const char* list;
    int begin;
    int capacity;
    int cells;
};

// Gives both sides one shape, so initList needs no branch of its own. `capacity` counts the usable
// cells and `cells` the drawn ones; they can differ only for the warehouse, whose last row is
// filled up. Without NetClient the extra slots count as 0.
SideInfo sideInfo(PanelDepot::Side side) {
    if (side == PanelDepot::DEPOT_SIDE) {
        const int cap = PanelDepot::depotCapacity();
        return {"listDepot", Const::ITEM_DEPOT_BEGIN, cap, PanelDepot::depotCells(cap)};
    }
    const int cap = Const::ITEM_BAG_SIZE + (NetClient ? NetClient->mBagSlotAdd : 0);
    return {"listBag", Const::ITEM_BAG_BEGIN, cap, cap};
}

}  // namespace

int PanelDepot::depotCapacity() { return Const::ITEM_DEPOT_SIZE + (NetClient ? NetClient->mDepotSlotAdd : 0); }

// Rounds up to whole rows: 42 gives 46 / 5 = 9 rows, so 45 cells, while 40 gives 44 / 5 = 8 rows
// and stays 40.
int PanelDepot::depotCells(int capacity) { return (capacity + kPerRow - 1) / kPerRow * kPerRow; }

plat::NodePtr PanelDepot::initView(const Value&) {
    // Until a sort button is pressed there is no side to redraw, so the refresh event below does
    // nothing.
    mSortType.reset();
    auto root = UILuaLoader::load("uilayout/PanelDepot.uif");
    if (!root || !bindScreen(root, "panel_depot")) return nullptr;
    mRoot = root;
    // "openDepotGeZi" is answered with the add-slot request; the screen itself does not change.
    ReplyRouter(root, {"PanelDepot"}).on("openDepotGeZi", [](const Reply&) {
        if (NetClient) NetClient->AddDepotSlot();
    });
    EventProxy events(AppBus, root);
    events.addEventListener(EVENT_FRESH_ITEM_PANEL, [this](const Value&) {
        if (mSortType) initList(*mSortType);
    });
    const std::pair<const char*, std::string> titles[] = {
        {"btnSortDepot", Const::str_tidy}, {"btnGetAll", Const::str_getall}, {"btnSortBag", Const::str_tidy}};
    for (const auto& [name, title] : titles)
        if (auto b = find<plat::Button>(root, name)) b->setTitleText(title);
    UIRedPoint::addUIPoint(find<plat::Widget>(root, "btnSortDepot"),
                           [this](plat::Widget*, UIRedPoint::TouchType) { sortSide(DEPOT_SIDE); });
    UIRedPoint::addUIPoint(find<plat::Widget>(root, "btnSortBag"),
                           [this](plat::Widget*, UIRedPoint::TouchType) { sortSide(BAG_SIDE); });
    UIRedPoint::addUIPoint(find<plat::Widget>(root, "btnGetAll"),
                           [this](plat::Widget*, UIRedPoint::TouchType) { getDepotAll(); });
    for (const char* list : {"listDepot", "listBag"}) {
        auto model = plat::Widget::create();
        model->setContentSize({kCellSize, kCellSize});
        if (auto table = find<UITableView>(root, list)) table->setModel(model);
    }
    return root;
}

bool PanelDepot::onPanelOpen(const Value&) {
    initList(DEPOT_SIDE);
    initList(BAG_SIDE);
    return true;
}

void PanelDepot::initList(Side side) {
    auto table = find<UITableView>(mRoot.lock(), sideInfo(side).list);
    if (!table) return;
    const SideInfo info = sideInfo(side);
    table->reloadData(info.cells, [this, info](plat::Widget& copy) {
        const int index = UITableView::itemIndexOf(copy);
        // Cells past the capacity only complete the last row.
        copy.setVisible(index <= info.capacity);
        if (index > info.capacity) return;
        // Cell indexes start at 1, so index 1 is info.begin itself and the last usable one is
        // info.begin + capacity - 1.
        const int pos = info.begin + index - 1;
        UIItem::ItemCellParam p;
        p.parent = std::static_pointer_cast<plat::Widget>(copy.shared_from_this());
        p.pos = pos;
        p.tipsType = Const::TIPS_TYPE::DEPOT;
        p.doubleCall = [this, pos] { showItemExchange(pos); };
        UIItem::getItem(p);
    }, false);
}

void PanelDepot::showItemExchange(int pos) {
    if (!NetClient || !NetClient->getNetItem(pos)) return;
    // The source decides the direction: a warehouse position goes to the bag, any other to the
    // warehouse. The lowest free cell is used, and one request ends the search.
    const bool toBag = IsPosInDepot(pos);
    const auto target = UITipsButtons::itemsChangeTab(toBag ? "bag" : "depot");
    for (int cell = target.begin; cell < target.begin + target.size; ++cell) {
        if (NetClient->getNetItem(cell)) continue;
        NetClient->ItemPositionExchange(pos, cell);
        return;
    }
    if (!toBag) NetClient->alertLocalMsg(target.name + "空间不足");
}

void PanelDepot::getDepotAll() {
    if (!NetClient) return;
    // The free count is read once and `count` is measured against it, so the loop does not depend
    // on when the bag is updated. With 3 free cells and 5 stored items, three requests go out and
    // the fourth item found stops the loop with the partial message; with exactly 3 items the loop
    // runs out and reports success.
    const int free = NetClient->getLeftBagNum();
    if (free <= 0) {
        NetClient->alertLocalMsg("背包已满无法提取！");
        return;
    }
    const int end = Const::ITEM_DEPOT_BEGIN + depotCapacity();
    int count = 0;
    for (int pos = Const::ITEM_DEPOT_BEGIN; pos < end; ++pos) {
        if (!NetClient->getNetItem(pos)) continue;
        if (count == free) {
            // The bag is full and the warehouse still holds this one.
            NetClient->alertLocalMsg("已成功提取" + std::to_string(count) + "个，背包已满无法继续提取！");
            return;
        }
        NetClient->UndressItem(pos);
        ++count;
    }
    NetClient->alertLocalMsg(count == 0 ? "仓库内没有物品可以提取！" : "已成功提取仓库内所有物品！");
}

void PanelDepot::sortSide(Side side) {
    // Remembered before the request goes out, so a refresh event that follows finds the side to
    // redraw.
    mSortType = side;
    if (NetClient) NetClient->SortItem(side);
}

}  // namespace app

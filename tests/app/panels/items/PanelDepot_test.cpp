/*
 * Checks the warehouse screen, which shows a warehouse grid and a bag grid side by side and moves
 * items between them. Warehouse positions start at 1000 and bag positions at 0, so a position
 * alone tells which side an item is on. The tests write the client's item map and slot counts
 * directly, then call the panel or tap its buttons and compare the requests and notices that
 * follow. Slot counts are changed after opening in places, so that a grid's new total reveals a
 * rebuild.
 */
#include "src/app/panels/items/PanelDepot.h"

#include "platform/ui/button.h"
#include "src/app/ui/UIItem.h"
#include "tests/app/panels/items/item_screens_fixture.h"

namespace itemscreens {
namespace {

using namespace app::Const;

class DepotScreen : public ItemScreens {
protected:
    void SetUp() override {
        ItemScreens::SetUp();
        cache({def(22, ITEM_TYPE_OTHER)});
    }
    std::shared_ptr<app::PanelDepot> depot() {
        return std::dynamic_pointer_cast<app::PanelDepot>(panels().module("panel_depot"));
    }
    std::shared_ptr<app::UITableView> grid(const char* name) {
        return std::dynamic_pointer_cast<app::UITableView>(find(name));
    }
    void openDepot() {
        open("panel_depot");
        step(2);
        ASSERT_TRUE(depot());
    }
    // Covers from up to but not including to, so fill(1000, 1040) takes the warehouse's 40 basic
    // slots.
    void fill(int from, int to) {
        for (int p = from; p < to; ++p) app::NetClient->mItems[p] = item(p, 22);
    }
};

TEST_F(DepotScreen, GridsOfWholeRows) {
    // 40 basic slots and 3 added make 43, rounded up to whole rows of 5, which gives 45 cells.
    app::NetClient->mDepotSlotAdd = 3;
    openDepot();
    auto d = grid("listDepot");
    EXPECT_EQ(d->total(), 45);
    EXPECT_EQ(d->celllen(), 5);
    EXPECT_EQ(grid("listBag")->total(), 150);
    // Scroll to the last row, where the two cells past the capacity hide.
    d->autoMoveToIndex(41);
    step(40);
    // Index 43 is the last real slot, position 1000 + 42. Index 44 exists only to complete the row
    // and must be hidden.
    auto last = d->getModelByIndex(43), extra = d->getModelByIndex(44);
    ASSERT_TRUE(last && extra);
    EXPECT_TRUE(last->isVisible());
    EXPECT_EQ(app::UIItem::cellOf(last)->binding.itemPos, 1042);
    EXPECT_FALSE(extra->isVisible());
    EXPECT_EQ(std::dynamic_pointer_cast<plat::Button>(find("btnGetAll"))->getTitleText(), str_getall);
}

TEST_F(DepotScreen, DoubleTapMovesToTheOtherSide) {
    // Bag cells 0 and 1 are taken, so the first free one is 2. In the warehouse only 1003 is
    // taken, which leaves 1000 as the first free cell.
    place({item(0, 22), item(1, 22), item(1003, 22)});
    openDepot();
    depot()->showItemExchange(1003);
    depot()->showItemExchange(1);
    depot()->showItemExchange(5);  // empty: nothing
    auto bodies = sent({msg::cReqItemPositionExchange, msg::cReqItemPositionExchange});
    ASSERT_EQ(bodies.size(), 2u);
    // The pair is source, then target: warehouse cell 1003 goes to bag cell 2, and below bag cell
    // 1 goes to warehouse cell 1000.
    EXPECT_EQ(ints(bodies[0], 2), (std::vector<int>{1003, 2}));
    EXPECT_EQ(ints(bodies[1], 2), (std::vector<int>{1, 1000}));
    // With all 40 slots full the same call must raise a notice and send no request.
    fill(1000, 1040);
    depot()->showItemExchange(1);
    sent({});
    EXPECT_EQ(alerts(), std::vector<std::string>{"仓库空间不足"});
}

TEST_F(DepotScreen, TakeAll) {
    struct Case {
        const char* name;
        int bagFree;
        std::vector<int> depot;
        std::vector<int> taken;
        std::string notice;
    };
    // Items are taken in rising position until the bag is full. With 3 free cells and 5 items,
    // 1000, 1002 and 1004 go and the notice counts 3. When the items exactly fill the free cells,
    // the notice says that all were taken.
    const Case cases[] = {
        {"three of five", 3, {1000, 1002, 1004, 1006, 1008}, {1000, 1002, 1004}, "已成功提取3个，背包已满无法继续提取！"},
        {"exactly the free slots", 2, {1001, 1041}, {1001, 1041}, "已成功提取仓库内所有物品！"},
        {"empty warehouse", 5, {}, {}, "仓库内没有物品可以提取！"},
        {"full bag", 0, {1000}, {}, "背包已满无法提取！"},
        {"extra cells", 10, {1039, 1041}, {1039, 1041}, "已成功提取仓库内所有物品！"},
    };
    openDepot();
    for (const auto& c : cases) {
        app::NetClient->mItems.clear();
        // Two added slots make the capacity 42, so 1041 is the last valid position and must be
        // taken as well.
        app::NetClient->mDepotSlotAdd = 2;
        fill(0, ITEM_BAG_SIZE - c.bagFree);
        for (int p : c.depot) app::NetClient->mItems[p] = item(p, 22);
        // Notices pile up over the rounds, so the count is kept here and only the newer ones are
        // compared.
        const size_t before = alerts().size();
        depot()->getDepotAll();
        // One request is expected for each item taken, and its first number is the warehouse
        // position.
        std::vector<uint16_t> ids(c.taken.size(), msg::cReqUndressItem);
        auto bodies = sent(ids);
        std::vector<int> taken;
        for (auto& b : bodies) taken.push_back(b.readInt());
        EXPECT_EQ(taken, c.taken) << c.name;
        auto now = alerts();
        EXPECT_EQ(std::vector<std::string>(now.begin() + long(before), now.end()), std::vector<std::string>{c.notice})
            << c.name;
    }
}

TEST_F(DepotScreen, TidyRebuildsTheTidiedSideOnEveryRefresh) {
    openDepot();
    // Before any tidy, a refresh with flag 1 leaves the sort type unset.
    app::NetClient->dispatchEvent(app::EVENT_FRESH_ITEM_PANEL, {{"flag", 1}});
    EXPECT_FALSE(depot()->sortType());
    ASSERT_TRUE(tap("btnSortDepot"));
    auto bodies = sent({msg::cReqSortItem});
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0].readInt(), 1);
    // The total becomes 45 only if the grid is built again, so it serves as the proof of a
    // rebuild.
    app::NetClient->mDepotSlotAdd = 5;  // grown since the open
    // After a tidy both flags must leave the tidied grid at its new size, unlike the bag screen,
    // which ignores flag 1.
    for (int flag : {1, 0}) {
        app::NetClient->dispatchEvent(app::EVENT_FRESH_ITEM_PANEL, {{"flag", flag}});
        EXPECT_EQ(grid("listDepot")->total(), 45) << flag;
        EXPECT_EQ(grid("listBag")->total(), 150) << flag;
    }
    // The same check for the other side: 150 cells grow to 155 once the bag has been tidied and
    // refreshed.
    app::NetClient->mBagSlotAdd = 5;
    ASSERT_TRUE(tap("btnSortBag"));
    app::NetClient->dispatchEvent(app::EVENT_FRESH_ITEM_PANEL, {{"flag", 1}});
    EXPECT_EQ(grid("listBag")->total(), 155);
    sent({msg::cReqSortItem});
}

TEST_F(DepotScreen, RepliesOfTheWarehouse) {
    openDepot();
    // The three replies together lead to a single slot request. The last one is valid JSON but a
    // plain string, so the handler must cope with data that has no fields.
    for (const char* data : {R"({"cmd":"openDepotGeZi"})", R"({"cmd":"startOpenGeZi"})", "\"text\""})
        app::NetClient->dispatchEvent(app::EVENT_PUSH_PANEL_DATA, {{"type", "PanelDepot"}, {"data", data}});
    sent({msg::cReqAddDepotSlot});
}

}  // namespace
}  // namespace itemscreens
